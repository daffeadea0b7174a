/*
 * Keeps the times of the latest frames in a sliding window and, once per second of game time,
 * writes the current frame's rate and the window's mean rate to the text, if there is one.
 */
#include "game/core/FPSCounterOverlay.h"

#include <numeric>

#include <fmt/format.h>

namespace game {

void FPSCounterOverlay::Start() {
    lastSecondTime = engine::Time::time();
    last30SecondsTime = engine::Time::time();
}

void FPSCounterOverlay::Update() {
    const float frameTime = engine::Time::deltaTime();
    frameTimes.push_back(frameTime);
    ++frameCount;
    while (frameTimes.size() > kFramesKept) frameTimes.pop_front();

    const float now = engine::Time::time();
    if (now - lastSecondTime >= 1.0f) {
        // The mean is taken over times, not rates: frames of 0.01 s and 0.03 s average 0.02 s,
        // shown as 50. The push above means the window is not empty here.
        const float mean = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0f) /
                           static_cast<float>(frameTimes.size());
        if (console3)
            console3->SetText(fmt::format("FPS Last Secs: {:.0f}\nFPS Prom Last 30 Secs: {:.0f}",
                                          1.0f / frameTime, 1.0f / mean));
        lastSecondTime = now;
    }
    if (now - last30SecondsTime >= 30.0f) last30SecondsTime = now;
}

}  // namespace game
