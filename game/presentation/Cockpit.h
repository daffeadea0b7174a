#pragma once

#include "engine/core/Core.h"
#include "game/presentation/CabDashboard.h"
#include "game/presentation/DigitalData.h"

namespace game {

class Mirrors;
class Vehicle;
class VehicleLights;
class VehicleSound;

struct Dashboard {
    float dashboardLight = 1.0f;  // backlight of the dials, light units
    float testigosLight = 1.0f;   // backlight of the warning lamps, light units
    bool isStereoOn = false;
    bool isStereoApagadoManual = false;  // switched off by hand
    DigitalData digitalData;
};

// The cab's instruments: the dials, warning lamps and backlight fed from the truck every physics
// step, the two blink rhythms the lamps follow, and the state the ignition changes (the trip computer
// wakes, the display boots, the stereo stops with the key; the stereo is reported to the battery).
class Cockpit : public engine::Behaviour {
  public:
    static constexpr float kLogoSeconds = 3.0f;        // s the boot logo stays before the first screen
    static constexpr float kStereoMinTension = 14.0f;  // V the stereo needs

    Dashboard dashboard;
    bool isDashboardActive = true;
    // The two blink rhythms the warning lamps and the indicators of truck and trailer follow.
    bool blinkOn = true;
    bool blink2On = true;
    float blinkSpeed = 2.0f;   // phases per second of the warning lamps' blink
    float blink2Speed = 2.5f;  // phases per second of the indicators' blink
    CabDashboard instruments;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;
    void ProcessBlinker(float dt);
    // The dashboard's power to the stereo: on with the key, off by hand or below 14 V.
    void ProcessStereoPower(const Vehicle& vehicle);
    // The warning lamps' buzzer and beeper through the truck's sound, only while a warning holds.
    void ProcessAlarmSounds(Vehicle& vehicle);

    // The onboard-computer display's screens.
    void TurnOnOC();
    void TurnOffOC();
    void OCNextScreen();
    void OCSetScreenNumber(int n);
    void ResetOCEvents();
    // The stereo's switch: acts only above 14 V; switching on also clears the off-by-hand flag.
    void TurnStereoOn(bool on);
    // The power flag itself, whatever the tension, and what the battery feeds: a playing stereo
    // not switched off by hand.
    void SetStereoPower(bool on);
    void SetDashboardActive(bool active) { isDashboardActive = active; }
    // Restarts the mirrors' rate-limited drawing at their current rate.
    void StartMirrorsRender();
    // The mirrors' rates and view distance from the graphics settings (as they stand, or as they
    // are authored without settings), the rate of the current view taken at once.
    void SetMirrors();

  private:
    void OnContactOn();
    void LinkLampsToScreens();
    engine::Routine BootDisplay();

    // The truck's parts read each step, looked up once (again only while missing).
    template <typename T>
    T* Part(engine::Ref<T>& cached);

    engine::Ref<Vehicle> vehicle_;
    engine::Ref<Mirrors> mirrors_;
    engine::Ref<VehicleLights> lights_;
    engine::Ref<VehicleSound> sound_;
    engine::EventHandle graphicsChanged_;
    engine::EventHandle contactOn_;
    engine::EventHandle contactOff_;
    float blinkSumFloat_ = 0.0f;   // phases so far
    float blink2SumFloat_ = 0.0f;  // phases so far
};

}  // namespace game
