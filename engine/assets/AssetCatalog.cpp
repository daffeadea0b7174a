/*
 * Answers which assets a key or label stands for, from one process-wide state: a locator for
 * registrations made in code, one locator per scanned folder and a table of loaders by kind. The
 * first query or registration of a key fills in the built-in loaders and the default folders.
 * Lookups ask the code locator first and then the folders in the order they were added, so an
 * earlier source comes first in the results. Objects registered in code are also pinned in
 * AssetStore, and each path that removes such a key has to unpin it too.
 */
#include "engine/assets/AssetCatalog.h"

#include <map>

#include "HvPaths.h"
#include "engine/assets/AssetFolderScanner.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

struct CatalogState {
    bool initialized = false;
    ResourceLocator code{"code"};
    std::vector<ResourceLocator> folders;
    std::map<std::string, AssetCatalog::LoaderEntry, std::less<>> loaders;
};

CatalogState& S() {
    static CatalogState state;
    return state;
}

// Turns the file's bytes into a string as they are, with no change of encoding or line ends. Both
// failures still hand back an empty TextAsset under the key, so the caller has an object to read.
AssetLoadResult LoadText(const AssetLocation& location) {
    auto empty = [&] { return std::make_shared<TextAsset>(location.key, std::string()); };
    if (!Files::FileExists(location.path)) return AssetLoadResult::Failed("the file does not exist", empty());
    auto bytes = Files::ReadAllBytes(location.path);
    if (!bytes) return AssetLoadResult::Failed("the file cannot be read", empty());
    return AssetLoadResult::Loaded(
        std::make_shared<TextAsset>(location.key, std::string(bytes->begin(), bytes->end())));
}

AssetLoadResult LoadTemplate(const AssetLocation& location) {
    // Only checks that a builder exists; nothing is built until the TemplateAsset is instantiated.
    // The failure carries no empty asset, unlike LoadText.
    if (!Templates::Exists(location.key)) {
        return AssetLoadResult::Failed("no template builder is registered under that name");
    }
    return AssetLoadResult::Loaded(std::make_shared<TemplateAsset>(location.key));
}

void RegisterBuiltInLoaders() {
    AssetCatalog::RegisterLoader<TextAsset>(std::string(AssetKind::Text), LoadText);
    AssetCatalog::RegisterLoader<TemplateAsset>(std::string(AssetKind::Template), LoadTemplate);
}

// A key and kind already answered by an earlier folder is hidden in the new one: say so once.
void WarnHiddenKeys(const ResourceLocator& added) {
    for (const auto& location : added.locations()) {
        for (const auto& earlier : S().folders) {
            std::vector<AssetLocation> found;
            earlier.Locate(location.key, found);
            // Locate also matches labels, so the key is compared again here. Kind and data type
            // must agree as well: a texture 'hero' does not hide a sprite 'hero'.
            const bool hidden = std::any_of(found.begin(), found.end(), [&](const AssetLocation& l) {
                return l.key == location.key && l.kind == location.kind && l.dataType == location.dataType;
            });
            if (hidden) {
                Log::Warningf("[AssetLoader] Key '{}' ({}) of '{}' is hidden by the one in '{}'",
                              location.key, location.kind, added.locatorId(), earlier.locatorId());
                break;
            }
        }
    }
}

}  // namespace

void AssetCatalog::EnsureInitialized() {
    if (S().initialized) return;
    // Set before the work below, because AddFolder calls EnsureInitialized again and would
    // otherwise recurse without end.
    S().initialized = true;
    RegisterBuiltInLoaders();
    AddDefaultFolders();
}

// Does not initialise the catalogue, so registering a loader sets off no folder scan.
void AssetCatalog::RegisterLoaderFor(std::string kind, Loader loader, detail::TypeThrower thrower) {
    S().loaders[std::move(kind)] = LoaderEntry{std::move(loader), thrower};
}

void AssetCatalog::UnregisterLoader(std::string_view kind) {
    auto it = S().loaders.find(kind);
    if (it != S().loaders.end()) S().loaders.erase(it);
}

bool AssetCatalog::HasLoader(std::string_view kind) {
    return FindLoader(kind) != nullptr;
}

// The pointer leads into the loader table: it stays good until that kind is unregistered, and a
// new registration of the kind changes the entry behind it.
const AssetCatalog::LoaderEntry* AssetCatalog::FindLoader(std::string_view kind) {
    EnsureInitialized();
    auto it = S().loaders.find(kind);
    return it == S().loaders.end() ? nullptr : &it->second;
}

void AssetCatalog::RegisterTemplate(std::string key, std::vector<std::string> labels) {
    EnsureInitialized();
    // Removes only the template under this key, so registering again replaces it while an object
    // of the same key stays.
    S().code.Remove(key, AssetKind::Template);
    S().code.Add(
        {.key = std::move(key), .kind = std::string(AssetKind::Template), .labels = std::move(labels)});
}

void AssetCatalog::RegisterTemplate(std::string key, Templates::Builder builder,
                                    std::vector<std::string> labels) {
    // The key is copied here and moved only in the next call; the other order would register the
    // builder under a moved-from name.
    Templates::Register(key, std::move(builder));
    RegisterTemplate(std::move(key), std::move(labels));
}

void AssetCatalog::RegisterObject(std::string key, std::shared_ptr<Object> asset,
                                  std::vector<std::string> labels) {
    EnsureInitialized();
    if (!asset) {
        Log::Errorf("[AssetLoader] RegisterObject('{}') was given no object; ignored", key);
        return;
    }
    // Has to come before the key is moved into the location below.
    if (asset->name().empty()) asset->SetName(key);
    AssetLocation location{
        .key = std::move(key), .kind = std::string(AssetKind::Object), .labels = std::move(labels)};
    // Unpinning first lets a key be registered again with another object. The location is moved
    // into the locator last, since its id and key are needed until then.
    AssetStore::Unpin(location.id());
    AssetStore::Pin(location.id(), std::move(asset));
    S().code.Remove(location.key, AssetKind::Object);
    S().code.Add(std::move(location));
}

void AssetCatalog::Unregister(std::string_view key) {
    std::vector<AssetLocation> found;
    S().code.Locate(key, found);
    for (const auto& location : found) {
        // A label can find other assets, so only an object whose own key matches loses its pin.
        if (location.key == key && location.kind == AssetKind::Object) AssetStore::Unpin(location.id());
    }
    S().code.Remove(key);
}

void AssetCatalog::AddFolder(const std::string& root) {
    EnsureInitialized();
    // A folder already in the catalogue would list every one of its assets twice.
    for (const auto& folder : S().folders) {
        if (folder.locatorId() == root) return;
    }
    ResourceLocator scanned = AssetFolderScanner::Scan(root);
    // Must run before the push below, or every key of the new folder would be found in the folder
    // itself and reported as hidden.
    WarnHiddenKeys(scanned);
    S().folders.push_back(std::move(scanned));
}

void AssetCatalog::AddDefaultFolders() {
#ifdef HV_SOURCE_ASSETS_DIR
    AddFolder(HV_SOURCE_ASSETS_DIR);
#endif
#ifdef HV_BUILD_ASSETS_DIR
    AddFolder(HV_BUILD_ASSETS_DIR);
#endif
}

void AssetCatalog::Refresh() {
    // Copies the roots first, as clearing the list destroys the locators that hold them. The order
    // of the folders, and so which one wins, is kept.
    std::vector<std::string> roots = folders();
    S().folders.clear();
    for (const auto& root : roots) AddFolder(root);
}

std::vector<std::string> AssetCatalog::folders() {
    EnsureInitialized();
    std::vector<std::string> roots;
    for (const auto& folder : S().folders) roots.push_back(folder.locatorId());
    return roots;
}

// The pointers refer to the live state: adding a folder, Refresh or Reset can leave them dangling,
// so use them at once and do not store them.
std::vector<const ResourceLocator*> AssetCatalog::locators() {
    EnsureInitialized();
    std::vector<const ResourceLocator*> out{&S().code};
    for (const auto& folder : S().folders) out.push_back(&folder);
    return out;
}

std::vector<AssetLocation> AssetCatalog::Locate(std::string_view keyOrLabel) {
    std::vector<AssetLocation> out;
    for (const ResourceLocator* locator : locators()) locator->Locate(keyOrLabel, out);
    return out;
}

bool AssetCatalog::KeyExists(std::string_view keyOrLabel) {
    for (const ResourceLocator* locator : locators()) {
        if (locator->Contains(keyOrLabel)) return true;
    }
    return false;
}

void AssetCatalog::Reset() {
    CatalogState& s = S();
    // Pins are released while the locations are still listed; after Clear their ids would be lost.
    for (const auto& location : s.code.locations()) {
        if (location.kind == AssetKind::Object) AssetStore::Unpin(location.id());
    }
    s.code.Clear();
    s.folders.clear();
    // Counts as initialised, so the next query does not bring the default folders back.
    s.initialized = true;
    // Loaders are what the linked modules can decode, not catalogue content: they stay.
    RegisterBuiltInLoaders();
}

void AssetCatalog::Restart() {
    Reset();
    // Undoes the flag Reset has just set, so that the next use adds the default folders.
    S().initialized = false;
}

}  // namespace engine
