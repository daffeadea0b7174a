#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace game {

// What the truck's and the trailer's sound share: their named sources and the tyre-slip mix.
class SoundSources {
  public:
    // The audio source on the child `name` of `container`; when the model has none, one is made under
    // `anchor` (the container when null), positional, heard from `minDistance` to `maxDistance` m
    // through the mixer group `group`.
    static engine::AudioSource* Named(engine::Transform& container, const char* name,
                                      engine::Transform* anchor, const char* group, float minDistance,
                                      float maxDistance);

    // The slip window of the asphalt and bare-rim sounds, and the speed window (km/h) over which the
    // asphalt slip is boosted up to `maxMultiplierBySpeed`.
    struct SlipWindow {
        float minSlip = 0.25f, maxSlip = 1.0f;
        float minSpeed = 10.0f, maxSpeed = 80.0f;
        float maxMultiplierBySpeed = 2.0f;
    };
    // Volumes of the slip on asphalt, shoulder, terrain and bare rim at `kmh`.
    static std::array<float, 4> SlipVolumes(const SlipWindow& window, float asphalt, float shoulder,
                                            float terrain, float rim, float kmh);
    // Each source gets its volume and sounds while it is above 0 (and not muted).
    static void MixSlips(const std::array<engine::AudioSource*, 4>& sources,
                         const std::array<float, 4>& volumes, bool mute);
};

}  // namespace game
