#include "game/data/AssetReferences.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace game {

engine::AsyncOperationHandle<engine::Object> AssetReferenceSprite::LoadAsync() const {
    return engine::AssetLoader::LoadAssetAsync<engine::Sprite>(*this);
}

engine::GameObject* AssetReferenceGameObject::Instantiate(engine::Transform* parent) const {
    return engine::AssetLoader::InstantiateAsync(*this, parent).WaitForCompletion();
}

engine::GameObject* AssetReferenceGameObject::Instantiate(const engine::Vector3& position,
                                                          const engine::Quaternion& rotation) const {
    return engine::AssetLoader::InstantiateAsync(runtimeKey(), position, rotation).WaitForCompletion();
}

void AssetReferenceAudioClip::Load() const {
    if (!RuntimeKeyIsValid() || handle_.IsValid()) return;
    handle_ = engine::AssetLoader::LoadAssetAsync<engine::AudioClip>(*this);
    handle_.WaitForCompletion();
    if (handle_.status() != engine::AsyncOperationStatus::Succeeded) Unload();
}

engine::AudioClip* AssetReferenceAudioClip::clip() const {
    return handle_.IsValid() ? handle_.result() : nullptr;
}

std::shared_ptr<engine::AudioClip> AssetReferenceAudioClip::sharedClip() const {
    if (!handle_.IsValid() || !handle_.state() || handle_.state()->assets.empty()) return nullptr;
    return std::dynamic_pointer_cast<engine::AudioClip>(handle_.state()->assets.front());
}

void AssetReferenceAudioClip::Unload() const {
    if (!handle_.IsValid()) return;
    engine::AssetLoader::Release(handle_);
    handle_ = {};
}

}  // namespace game
