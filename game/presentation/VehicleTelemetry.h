#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the telemetry panel is built: the page it shows (the speedometer, or the
// cruise-control page while cruise control holds) and its cruise timer; the speed on it is the level
// truck's own readout (SpeedReadout). It says once that nothing is drawn.
class VehicleTelemetry : public Singleton<VehicleTelemetry> {
  public:
    bool showsCruisePage = false;
    float timerCC = 0.0f;  // s

    void SwitchToCruiseControl(bool on);
    void ResetCruiseTimer() { timerCC = 0.0f; }
};

}  // namespace game
