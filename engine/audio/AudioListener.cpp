/*
 * Registers the listener with AudioEngine while it is enabled; the master volume is static, and
 * setting NaN leaves it unchanged.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() {
    AudioEngine::Register(this);
}

void AudioListener::OnDisable() {
    AudioEngine::Unregister(this);
}

}  // namespace engine
