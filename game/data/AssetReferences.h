#pragma once

// Fields of the data assets that name content loaded by address. Each kind is its own type so
// that the catalogue can tell pictures from models and sounds; in the JSON files all three are the
// key text.

#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A picture (sprite).
class AssetReferenceSprite : public engine::AssetReference {
  public:
    using AssetReference::AssetReference;
    // Starts loading the sprite; waiting, taking the sprite and releasing the handle are the caller's.
    engine::AsyncOperationHandle<engine::Object> LoadAsync() const;
};

// A model: a template of an object tree.
class AssetReferenceGameObject : public engine::AssetReference {
  public:
    using AssetReference::AssetReference;
    // Builds the model under `parent` in the parent's space (or with no parent) and waits for it.
    // The instance stays tracked by the loader: AssetLoader::ReleaseInstance destroys it.
    engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
    // Builds the model at a world pose with no parent and waits for it.
    engine::GameObject* Instantiate(const engine::Vector3& position,
                                    const engine::Quaternion& rotation) const;
};

// An audio clip, which keeps the clip while it is loaded.
class AssetReferenceAudioClip : public engine::AssetReference {
  public:
    using AssetReference::AssetReference;

    // Loads the clip by address and waits for it; an unset reference, or one loaded already, is
    // skipped. A failed load is logged by the loader and leaves no clip.
    void Load() const;
    // Gives the clip back to the loader; nothing when none is held.
    void Unload() const;
    engine::AudioClip* clip() const;
    // The held clip, shared: a source that keeps it playing outlives an unload.
    std::shared_ptr<engine::AudioClip> sharedClip() const;
    bool isLoaded() const { return handle_.IsValid(); }

  private:
    mutable engine::AsyncOperationHandle<engine::AudioClip> handle_;
};

}  // namespace game
