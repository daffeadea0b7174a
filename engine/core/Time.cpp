/*
 * Changes the fixed step and time scale after checking them, and puts every clock and setting back
 * to its start value.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative, infinite and NaN steps are refused and the old one stays.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Errorf("[Time] Refused fixed time step {}", seconds);
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    // Unlike a step, a scale of zero passes.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Errorf("[Time] Refused time scale {}", scale);
        return;
    }
    timeScale_ = scale;
}

void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = realtime_ = levelLoadTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
