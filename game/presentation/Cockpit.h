#pragma once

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

// Minimal form until the cab instruments are built: the calls the truck makes on its cockpit.
class Cockpit {
  public:
    Dashboard dashboard;
    bool isOCOn = false;
    int ocScreen = 0;
    bool isDashboardActive = true;

    void Setup(Vehicle&) {}
    void Process() {}
    void TurnOnOC() { isOCOn = true; }
    void OCNextScreen() { ++ocScreen; }
    void TurnStereoOn(bool on) { dashboard.isStereoOn = on; }
    void SetDashboardActive(bool active) { isDashboardActive = active; }
    void StartMirrorsRender() {}
};

}  // namespace game
