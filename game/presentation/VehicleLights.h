#pragma once

#include "engine/core/Core.h"
#include "game/presentation/LightStatus.h"

namespace game {

class Vehicle;

// Minimal form until the lamps are built: the lamp states, reported to the truck's battery as they
// change, and the set-up calls; it says once that no lamp lights.
class VehicleLights : public engine::Behaviour {
  public:
    LightStatus mainStatus = LightStatus::Off;
    LightStatus fogFrontStatus = LightStatus::Off;
    LightStatus fogRearStatus = LightStatus::Off;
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

  private:
    static void NotBuilt();
    // The lamps' draw on the truck's battery.
    void ReportLoads();

    engine::Ref<Vehicle> vehicle_;
};

}  // namespace game
