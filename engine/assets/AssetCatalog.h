#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLocation.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceLocator.h"
#include "engine/core/Templates.h"

namespace engine {

// What a kind's loader gives back: the asset, or an error with, where the loader can make one, an
// empty asset of its class so that the caller still gets something harmless to use.
struct AssetLoadResult {
    std::shared_ptr<Object> asset;
    std::string error;

    static AssetLoadResult Loaded(std::shared_ptr<Object> asset) { return {std::move(asset), {}}; }
    static AssetLoadResult Failed(std::string error, std::shared_ptr<Object> emptyAsset = nullptr) {
        return {std::move(emptyAsset), std::move(error)};
    }
};

// The keys and labels the game can load by address: the assets folders (the source tree's and the
// build's generated one, see engine/assets/README.md for their layout) and what code registers.
// Decoding of kinds that belong to other modules (pictures, sounds) is plugged in with
// RegisterLoader, so that this module depends on none of them.
class AssetCatalog {
  public:
    using Loader = std::function<AssetLoadResult(const AssetLocation& location)>;

    // Decodes the files of `kind` into TAsset objects (or subclasses of it). Replaces an earlier loader.
    //     AssetCatalog::RegisterLoader<Texture2D>("texture", [](const AssetLocation& l) { ... });
    template <typename TAsset>
    static void RegisterLoader(std::string kind, Loader loader) {
        RegisterLoaderFor(std::move(kind), std::move(loader), &detail::ThrowPointerOf<TAsset>);
    }
    static void UnregisterLoader(std::string_view kind);
    static bool HasLoader(std::string_view kind);

    // A template whose builder is registered with Templates under the same name; InstantiateAsync(key)
    // and LoadAssetAsync<TemplateAsset>(key) then find it.
    static void RegisterTemplate(std::string key, std::vector<std::string> labels = {});
    static void RegisterTemplate(std::string key, Templates::Builder builder,
                                 std::vector<std::string> labels = {});
    // An asset made in code (a procedural texture or sprite), loadable by key like a file. The
    // catalogue keeps it until Unregister; releasing handles to it never frees it.
    static void RegisterObject(std::string key, std::shared_ptr<Object> asset,
                               std::vector<std::string> labels = {});
    // Removes a key registered in code.
    static void Unregister(std::string_view key);

    // Scans an assets folder now. Folders are asked in the order they were added, after the keys
    // registered in code; a key found in an earlier folder hides the same key and kind in a later one.
    static void AddFolder(const std::string& root);
    // The source tree's assets folder, then the build's generated one. Added on first use unless
    // Reset() ran.
    static void AddDefaultFolders();
    // Scans every folder again (after a tool wrote new files).
    static void Refresh();
    static std::vector<std::string> folders();

    // The sources in the order they are asked: the registrations made in code, then each folder.
    static std::vector<const ResourceLocator*> locators();
    // The locations of a key or label from every source that has any, in source order.
    static std::vector<AssetLocation> Locate(std::string_view keyOrLabel);
    static bool KeyExists(std::string_view keyOrLabel);

    // An empty catalogue without the default folders (for tests). Registered loaders stay; the
    // built-in ones are restored.
    static void Reset();
    // Empty as the program found it: the default folders are added again on first use.
    static void Restart();

    struct LoaderEntry {
        Loader load;
        detail::TypeThrower thrower = nullptr;
    };
    static const LoaderEntry* FindLoader(std::string_view kind);

  private:
    static void RegisterLoaderFor(std::string kind, Loader loader, detail::TypeThrower thrower);
    static void EnsureInitialized();
};

}  // namespace engine
