#pragma once

#include "engine/core/Core.h"

namespace game {

class Vehicle;

// The digital display of the dashboard.
struct DigitalData {
    bool firstSreenIsLogo = false;  // the display starts with a logo
    bool isBootFinish = false;
};

struct Dashboard {
    bool isStereoOn = false;
    bool isStereoApagadoManual = false;  // switched off by hand
    DigitalData digitalData;
};

// Minimal form until the cab instruments are built: the state the truck's ignition changes. It
// follows its truck's contact (the trip computer wakes, the display boots, the stereo stops with the
// key) and reports the stereo to the battery; it says once that nothing is shown.
class Cockpit : public engine::Behaviour {
  public:
    static constexpr float kLogoSeconds = 3.0f;  // s the boot logo stays before the first screen

    Dashboard dashboard;
    bool isOCOn = false;
    int ocScreen = 0;
    bool isDashboardActive = true;

    void Awake() override;
    void OnDestroy() override;

    void TurnOnOC();
    void OCNextScreen() { ++ocScreen; }
    // Also what the battery feeds: a playing stereo not switched off by hand.
    void TurnStereoOn(bool on);
    void SetDashboardActive(bool active) { isDashboardActive = active; }
    void StartMirrorsRender() { NotBuilt(); }

  private:
    static void NotBuilt();
    void OnContactOn();
    engine::Routine BootDisplay();

    engine::Ref<Vehicle> vehicle_;
    engine::EventHandle contactOn_;
    engine::EventHandle contactOff_;
};

}  // namespace game
