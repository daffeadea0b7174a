#pragma once

#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the day cycle is built: the hour and how strong the sun's shadows are, which
// stay as they are set. It says once that the day does not go by.
class DayCycle : public Singleton<DayCycle> {
  public:
    void Awake() override { StandIn::NotBuiltYet("DayCycle", "the hour and the shadows stay as they are"); }

    float currentTime = 13.0f;      // hour of the day, 0..24
    float shadowsIntensity = 1.0f;  // 0 when no shadows should be drawn
};

}  // namespace game
