#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the telemetry panel is built: the speed it shows, refreshed from the level's
// truck every 0.2 s, and its cruise-control page.
class VehicleTelemetry : public Singleton<VehicleTelemetry> {
  public:
    static constexpr float kMilesPerKm = 0.621371f;

    float speed = 0.0f;  // km/h, or mph with the miles unit; 0..299
    bool useMiles = false;
    bool showsCruisePage = false;
    float timerCC = 0.0f;

    void Update() override;
    void SwitchToCruiseControl(bool on) { showsCruisePage = on; }
    // Takes the speed from the level's truck now.
    void RefreshSpeed();

  private:
    float refreshTimer_ = 0.0f;
};

}  // namespace game
