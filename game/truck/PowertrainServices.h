#pragma once

// What the powertrain asks of the rest of the truck and the level: the truck's sounds, the driving
// HUD and its live message line, the telemetry panel, and the save of the live truck. The truck
// implements it (TruckServices); every call has a silent default so a part runs without any of them.

#include <string_view>

#include "game/core/PlayerMessages.h"

namespace game {

class PowertrainServices {
  public:
    virtual ~PowertrainServices() = default;

    // Truck sound.
    // Starts the missed-shift grind; it lasts while GearBox::isMissedClutchSwitch stays true.
    virtual void PlayMissedClutchSound() {}
    // The grind of a gear popping out: one second.
    virtual void PlayMissedClutchSoundFailure() {}
    // The air valve (range switch, park brake, compressor relief).
    virtual void PlaySwitchRelationAirSound() {}
    virtual bool IsSwitchRelationAirPlaying() const { return false; }
    virtual void PlayCruiseControlBip() {}

    // Driving HUD.
    virtual void SetGearboxButtons() {}
    virtual void SwitchBrakeMode() {}
    virtual void SwitchDriveMode() {}
    virtual void EngageDiffLock() {}
    // The live message line: the current language's text of `textId` for `seconds` whole seconds,
    // with `icon` at `scale` times its size.
    virtual void ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale) {
        (void)textId;
        (void)seconds;
        (void)icon;
        (void)scale;
    }

    // Telemetry panel.
    // The speed the panel shows: km/h, or mph with the miles unit.
    virtual float TelemetrySpeed() const { return 0.0f; }
    virtual bool TelemetryInMiles() const { return false; }
    // True shows the cruise page, false the speedometer page.
    virtual void SwitchTelemetryToCruiseControl(bool on) { (void)on; }
    virtual void ResetTelemetryCruiseTimer() {}

    // Copies the live truck (and trailer) into their save records and saves the profile.
    virtual void SaveLiveTruck() {}

    // The body, for the engine-bay repairs.
    // The engine stops (or the contact goes off) through the truck's own key sequence.
    virtual void StopEngineForRepair() {}
    // Puts the torn-off radiator (`radiator`) or the fan, pulley and belt (the others) back.
    virtual void PutBackTornRadiator() {}
    virtual void PutBackTornFanPulleyAndBelt() {}
    // Clears the radiator or the engine-bay mark of every stored crash and drops the crashes that
    // affect nothing any more.
    virtual void ForgetCrashesOfRadiator() {}
    virtual void ForgetCrashesOfEngineBay() {}
    // The engine bay's dented pieces leave the truck's list of deformable meshes.
    virtual void ForgetEngineBayMeshes() {}

    // The silent implementation.
    static PowertrainServices& None() {
        static PowertrainServices none;
        return none;
    }
};

}  // namespace game
