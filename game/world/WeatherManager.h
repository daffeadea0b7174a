#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the weather is built: the ambient values the truck reads.
class WeatherManager : public Singleton<WeatherManager> {
  public:
    float temperature = 20.0f;  // °C, ambient
    float rainAmount = 0.0f;    // above 0 while it rains
    bool canReadTempForSettingWheels = true;
};

}  // namespace game
