#pragma once

#include <array>

#include "engine/core/Core.h"
#include "game/presentation/LightStatus.h"

namespace game {

class Vehicle;

// Minimal form until the lamps are built: the lamp states and their switching, the on/off state of
// each lamp channel (the indicators blink in it), reported to the truck's battery as they change,
// and the set-up calls; it says once that no lamp lights.
class VehicleLights : public engine::Behaviour {
  public:
    // Positions in `channels`.
    static constexpr int kLeftIndicators = 7;
    static constexpr int kRightIndicators = 8;
    static constexpr int kChannelCount = 10;
    // Half a blink period of the indicators, s.
    static constexpr float kBlinkHalfPeriod = 0.4f;
    // Below this battery voltage (V) nothing blinks.
    static constexpr float kBlinkMinTension = 7.0f;

    struct Channel {
        bool isOn = false;
    };

    LightStatus mainStatus = LightStatus::Off;
    LightStatus beaconStatus = LightStatus::Off;  // Off, TurnLeft, TurnRight or Beacon
    LightStatus fogFrontStatus = LightStatus::Off;
    LightStatus fogRearStatus = LightStatus::Off;
    LightStatus cabinInternalStatus = LightStatus::Off;
    std::array<Channel, kChannelCount> channels{};
    bool realTimeLightsSetUp = false;
    bool channelsCopied = false;

    void Awake() override;
    void Start() override;

    void SetMainStatus(LightStatus status);
    void SetFogFrontStatus(LightStatus status);
    void SetFogRearStatus(LightStatus status);
    void DelayedSetup();
    void GetChannelsSettingsCopy() { channelsCopied = true; }
    void RestoreInitChannelsData() { NotBuilt(); }

    // The driver's switches.
    void MainLightsSwitch();
    void SliderLightSwitch(LightStatus ls);
    void ResetMainLights();
    // Left, right or hazard: pressing the active one turns it off.
    void TurnLightChangeState(LightStatus ls);
    // 0: the front fog lamps; the rear request (1) changes nothing.
    void FogLightSwitch(int value);
    void CabinInternalLightSwitch();

    // The indicators follow the blink phase each physics step.
    void FixedUpdate() override;
    bool BlinkPhaseOn() const;

  private:
    static void NotBuilt();
    // The lamps' draw on the truck's battery.
    void ReportLoads();
    void SetMainChannels(LightStatus ls);

    engine::Ref<Vehicle> vehicle_;
};

}  // namespace game
