#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;

// A sound that plays out on an object of its own, so it outlives whatever started it (a closed
// panel, a hidden prop); the object goes once the clip has played.
class OneShotAudio {
  public:
    struct Settings {
        std::shared_ptr<AudioMixerGroup> group;
        float pitch = 1.0f;         // playback speed, as on a source
        float volume = 1.0f;        // 0..1
        float spatialBlend = 0.0f;  // 0 straight to the speakers, 1 fully positioned
    };
    // The playing source, or null for no clip.
    static AudioSource* PlayAt(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                               const Settings& settings);
    // Settings that mix like `source`, at `pitch`.
    static Settings Like(const AudioSource& source, float pitch);

    static constexpr const char* kObjectName = "OneShotAudio";
    static constexpr float kMarginSeconds = 0.25f;  // kept past the clip's end
};

}  // namespace engine
