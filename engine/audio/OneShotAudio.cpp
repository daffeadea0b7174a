/*
 * Plays a clip on a temporary object that is set to be destroyed once the clip should be over. The
 * returned source goes with that object, so callers must not keep the pointer beyond it.
 */
#include "engine/audio/OneShotAudio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource* OneShotAudio::PlayAt(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  const Settings& settings) {
    if (!clip || clip->empty()) return nullptr;
    GameObject* holder = GameObject::Create(kObjectName);
    holder->transform()->SetPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(settings.group);
    source->SetPitch(settings.pitch);
    source->SetVolume(settings.volume);
    source->SetSpatialBlend(settings.spatialBlend);
    source->SetLoop(false);
    source->SetClip(clip);
    source->Play();
    // The floor keeps a pitch of 0 from dividing by zero: a 2 s clip is kept 1.25 s at pitch 2,
    // and 200.25 s at pitch 0.
    const float pitch = std::max(source->pitch(), 0.01f);
    Object::Destroy(holder, clip->length() / pitch + kMarginSeconds);
    return source;
}

OneShotAudio::Settings OneShotAudio::Like(const AudioSource& source, float pitch) {
    return {source.outputAudioMixerGroup(), pitch, source.volume(), source.spatialBlend()};
}

}  // namespace engine
