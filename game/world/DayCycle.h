#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the day cycle is built: the hour and how strong the sun's shadows are.
class DayCycle : public Singleton<DayCycle> {
  public:
    float currentTime = 13.0f;      // hour of the day, 0..24
    float shadowsIntensity = 1.0f;  // 0 when no shadows should be drawn
};

}  // namespace game
