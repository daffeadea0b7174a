#pragma once

#include <deque>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace game {

// A developer overlay with the frame rate of the last frame and the mean over the last 30 frames,
// refreshed once a second of game time.
class FPSCounterOverlay : public engine::Behaviour {
  public:
    static constexpr size_t kFramesKept = 30;

    engine::Ref<engine::Text> console3;
    std::deque<float> frameTimes;
    float lastSecondTime = 0;
    float last30SecondsTime = 0;
    int frameCount = 0;

    void Start() override;
    void Update() override;
};

}  // namespace game
