/*
 * Finds or makes named audio sources, turns tyre slip into four volumes and drives four sources
 * with them. SlipVolumes returns its values in the order asphalt, shoulder, terrain, rim, and
 * MixSlips pairs volumes with sources by index, so the caller's source array must keep that order.
 * Nothing is remembered between calls.
 */
#include "game/presentation/SoundSources.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"

namespace game {

engine::AudioSource* SoundSources::Named(engine::Transform& container, const char* name,
                                         engine::Transform* anchor, const char* group, float minDistance,
                                         float maxDistance) {
    engine::Transform* t = container.Find(name);
    if (!t) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(anchor ? anchor : &container, false);
        t = go->transform();
    }
    auto* source = t->gameObject()->GetComponent<engine::AudioSource>();
    // A source already on the child is returned untouched; the distances and the group apply only
    // to one added here.
    if (!source) {
        source = t->gameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(minDistance);
        source->SetMaxDistance(maxDistance);
        source->SetOutputAudioMixerGroup(SoundManager::Group(group));
    }
    return source;
}

std::array<float, 4> SoundSources::SlipVolumes(const SlipWindow& w, float asphalt, float shoulder,
                                               float terrain, float rim, float kmh) {
    using engine::Mathf;
    const float s = Mathf::InverseLerp(w.minSpeed, w.maxSpeed, kmh);
    // With the default window, 45 km/h makes s 0.5, so asphalt slip 0.5 counts as 0.75 and gives
    // about 0.67. Shoulder slip 0.1 at 40 km/h gives 0.8 * 0.5 = 0.4.
    const float bySpeed = Mathf::Clamp01(kmh / 80.0f);
    return {
        Mathf::InverseLerp(w.minSlip, w.maxSlip, asphalt * (1.0f + (w.maxMultiplierBySpeed - 1.0f) * s)),
        0.8f * Mathf::Clamp01(shoulder * bySpeed / 0.1f),
        0.7f * Mathf::Clamp01(terrain * bySpeed / 0.1f),
        Mathf::InverseLerp(w.minSlip / 5.0f, w.maxSlip / 5.0f, rim),
    };
}

void SoundSources::MixSlips(const std::array<engine::AudioSource*, 4>& sources,
                            const std::array<float, 4>& volumes, bool mute) {
    for (size_t i = 0; i < sources.size(); ++i) {
        engine::AudioSource* slip = sources[i];
        if (!slip) continue;
        slip->SetVolume(volumes[i]);
        if (volumes[i] > 0.0f && !mute) {
            SoundClips::PlayIfSilent(slip);
        } else {
            SoundClips::StopIfPlaying(slip);
        }
    }
}

}  // namespace game
