#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetLocation.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Loading by address. A load completes over the next frames (a bounded number per frame, at the
// start of the frame) or at once with WaitForCompletion. Every load that succeeds takes a
// reference to its asset; Release gives it back, and the asset is freed when the last reference
// goes (its Refs then read null). Loads of a key that is already loaded share the asset.
// Everything runs on the main thread.
class AssetLoader {
  public:
    // The asset of a key (or the first of a label) that is a T.
    template <typename T>
    static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
        static_assert(!std::is_same_v<T, GameObject>,
                      "a template loads as TemplateAsset; InstantiateAsync builds it");
        return AsyncOperationHandle<T>(StartLoad(key, detail::AssetTypeOf<T>()));
    }
    template <typename T>
    static AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
        return LoadAssetAsync<T>(reference.runtimeKey());
    }

    // Every asset of a label (or key) that is a T, in catalogue order. Assets that fail to load are
    // logged and left out (or given as their empty asset); the load fails only when none loads.
    template <typename T>
    static AsyncOperationHandle<std::vector<T*>> LoadAssetsAsync(std::string_view label) {
        return AsyncOperationHandle<std::vector<T*>>(StartLabelLoad(label, detail::AssetTypeOf<T>()));
    }

    // Builds an instance of the template `key`: under `parent` with its local pose, or at a world pose.
    // The instance stays tracked: ReleaseInstance (or Release of the handle) destroys it.
    static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key,
                                                             Transform* parent = nullptr,
                                                             bool worldPositionStays = false);
    static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, const Vector3& position,
                                                             const Quaternion& rotation,
                                                             Transform* parent = nullptr);
    static AsyncOperationHandle<GameObject> InstantiateAsync(const AssetReference& reference,
                                                             Transform* parent = nullptr) {
        return InstantiateAsync(reference.runtimeKey(), parent);
    }

    // The locations of a key or label; succeeds (with an empty list) when there are none.
    static AsyncOperationHandle<std::vector<AssetLocation>> LoadResourceLocationsAsync(
        std::string_view keyOrLabel);
    static std::vector<AssetLocation> GetLocations(std::string_view keyOrLabel);
    // True when any source of the catalogue has a location for the key or label.
    static bool KeyExists(std::string_view keyOrLabel);

    // Gives back what the operation holds. Releasing twice, or a handle never loaded, only warns.
    template <typename TResult>
    static void Release(const AsyncOperationHandle<TResult>& handle) {
        ReleaseOperation(handle.state());
    }
    // Gives back one reference to a loaded asset (for code that kept the asset, not its handle).
    static void Release(const Object* asset);
    // Destroys an instance made by InstantiateAsync and gives back its template; false (and nothing
    // destroyed) for an object that was not made so.
    static bool ReleaseInstance(GameObject* instance);

    // Frees what nothing holds any more: assets whose handles were all dropped without a release and
    // that no Ref points to, unreferenced assets loaded from resources, and the templates of
    // instances destroyed by other means. Returns the number of assets freed.
    static int ReleaseUnused();

    // References taken on the key's assets and not given back.
    static int ReferenceCount(std::string_view key);
    static bool IsLoaded(std::string_view key);
    // Operations waiting for a frame.
    static int pendingCount();
    // How many assets the frame hook loads per frame (at least 1).
    static void SetMaxLoadsPerFrame(int count);
    static int maxLoadsPerFrame();

    // Drops every operation and loaded asset and empties the catalogue (for tests); loaders stay.
    static void Reset();
    // The same, but the catalogue is as the program found it: its default folders come back on
    // first use.
    static void Restart();

    // The FrameStart hook that finishes queued operations; engine::RegisterModules adds it.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();

  private:
    using State = detail::AsyncOperationState;
    static std::shared_ptr<State> StartLoad(std::string_view key, const detail::AssetType& type);
    static std::shared_ptr<State> StartLabelLoad(std::string_view label, const detail::AssetType& type);
    static void ReleaseOperation(const std::shared_ptr<State>& state);
};

}  // namespace engine
