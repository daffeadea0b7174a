#pragma once

#include <string>

#include "game/truck/PowertrainServices.h"

namespace game {

class Vehicle;

// The services the truck's parts ask for, as the truck provides them: its sound component, the HUD
// and telemetry news it raises (TruckHud), the player's message line (PlayerMessages, translated by
// the UI), its own speed readout, and the save of the live truck.
class TruckServices : public PowertrainServices {
  public:
    explicit TruckServices(Vehicle& vehicle) : vehicle_(vehicle) {}

    void PlayMissedClutchSound() override;
    void PlayMissedClutchSoundFailure() override;
    void PlaySwitchRelationAirSound() override;
    bool IsSwitchRelationAirPlaying() const override;
    void PlayCruiseControlBip() override;
    void SetGearboxButtons() override;
    void SwitchBrakeMode() override;
    void SwitchDriveMode() override;
    void EngageDiffLock() override;
    void ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale) override;
    float TelemetrySpeed() const override;
    bool TelemetryInMiles() const override;
    void SwitchTelemetryToCruiseControl(bool on) override;
    void ResetTelemetryCruiseTimer() override;
    void SaveLiveTruck() override;
    void StopEngineForRepair() override;
    void PutBackTornRadiator() override;
    void PutBackTornFanPulleyAndBelt() override;
    void ForgetCrashesOfRadiator() override;
    void ForgetCrashesOfEngineBay() override;
    void ForgetEngineBayMeshes() override;

  private:
    Vehicle& vehicle_;
};

}  // namespace game
