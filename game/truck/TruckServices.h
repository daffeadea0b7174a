#pragma once

#include <string>

#include "game/truck/PowertrainServices.h"

namespace game {

class Vehicle;

// The level's services as the truck's parts ask for them: the truck's sounds, the driving HUD and
// its message line (texts from the current language), the telemetry panel, and the save of the live
// truck into the profile.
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

    // The current language's text of a message id (the id itself when no pack has it).
    static std::string Text(std::string_view textId);

  private:
    Vehicle& vehicle_;
};

}  // namespace game
