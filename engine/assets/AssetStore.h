#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLocation.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/AsyncOperationHandle.h"

namespace engine {

// The loaded assets, one per location id, with the operations that hold each of them. Internal to
// the asset module: the game goes through AssetLoader and Resources.
class AssetStore {
  public:
    // Which of a key's locations answers a request, and how to decode it when it is a data file.
    struct Choice {
        const AssetLocation* location = nullptr;
        detail::DataDecoder decodeData = nullptr;
        explicit operator bool() const { return location != nullptr; }
    };
    // The first location whose asset is (or will load as) the requested type; when none is,
    // `whyNot` lists the kinds that were found.
    static Choice Choose(const std::vector<AssetLocation>& locations, const detail::AssetType& type,
                         std::string* whyNot = nullptr);

    // The loaded asset of the chosen location, loading it now when needed. On failure `error`
    // (untagged) names the key and the file, and the asset is the loader's empty one (or null).
    struct Acquired {
        std::shared_ptr<Object> asset;
        std::string error;
    };
    static Acquired Acquire(const Choice& choice);

    // Reference counting: an operation holds a loaded asset until it lets go; the asset is freed
    // when the last holder lets go, unless it is pinned or was loaded from resources.
    static void Hold(const std::string& id, const std::shared_ptr<detail::AsyncOperationState>& holder);
    static void LetGo(const std::string& id, const detail::AsyncOperationState* holder);
    // Drops the newest reference to the asset, taking it out of the operation that held it; false
    // when no load holds it.
    static bool ReleaseOne(const Object* asset);
    // References taken and not released, including those of handles dropped without a release.
    static int HolderCount(const std::string& id);
    static bool IsLoaded(const std::string& id);

    // Assets made in code stay loaded until unpinned.
    static void Pin(const std::string& id, std::shared_ptr<Object> asset);
    static void Unpin(const std::string& id);
    // Loaded by Resources::Load: no holders; the sweep frees it when nothing refers to it.
    static void MarkResource(const std::string& id);

    // Frees every loaded asset that no operation holds and no Ref points to; returns how many.
    static int Sweep();
    static void Clear();
};

}  // namespace engine
