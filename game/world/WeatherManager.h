#pragma once

#include "game/core/Singleton.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the weather is built: the ambient values the truck reads, which stay as they
// are set. It says once that the weather does not change.
class WeatherManager : public Singleton<WeatherManager> {
  public:
    void Awake() override { StandIn::NotBuiltYet("WeatherManager", "the weather stays as it is"); }

    float temperature = 20.0f;  // °C, ambient
    float rainAmount = 0.0f;    // above 0 while it rains
    bool canReadTempForSettingWheels = true;
};

}  // namespace game
