#include "game/truck/TruckServices.h"

#include "game/core/PlayerManager.h"
#include "game/truck/TruckHud.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

void TruckServices::PlayMissedClutchSound() {
    if (TruckSounds* sound = vehicle_.vehicleSound.get()) sound->PlayMissedClutchSound();
}

void TruckServices::PlayMissedClutchSoundFailure() {
    if (TruckSounds* sound = vehicle_.vehicleSound.get()) sound->PlayMissedClutchSoundFailure();
}

void TruckServices::PlaySwitchRelationAirSound() {
    if (TruckSounds* sound = vehicle_.vehicleSound.get()) sound->PlaySwitchRelationAirSound();
}

bool TruckServices::IsSwitchRelationAirPlaying() const {
    const TruckSounds* sound = vehicle_.vehicleSound.get();
    return sound && sound->IsSwitchRelationAirPlaying();
}

void TruckServices::PlayCruiseControlBip() {
    if (TruckSounds* sound = vehicle_.vehicleSound.get()) sound->PlayCruiseControlBip();
}

void TruckServices::SetGearboxButtons() {
    TruckHud::onRefresh.Invoke(vehicle_, TruckHud::Control::GearboxButtons);
}

void TruckServices::SwitchBrakeMode() {
    TruckHud::onRefresh.Invoke(vehicle_, TruckHud::Control::BrakeMode);
}

void TruckServices::SwitchDriveMode() {
    TruckHud::onRefresh.Invoke(vehicle_, TruckHud::Control::DriveMode);
}

void TruckServices::EngageDiffLock() {
    TruckHud::onRefresh.Invoke(vehicle_, TruckHud::Control::DiffLock);
}

void TruckServices::ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale) {
    PlayerMessages::ShowLiveMessage(textId, seconds, icon, scale);
}

float TruckServices::TelemetrySpeed() const {
    return vehicle_.speedReadout.speed;
}

bool TruckServices::TelemetryInMiles() const {
    return vehicle_.speedReadout.useMiles;
}

void TruckServices::SwitchTelemetryToCruiseControl(bool on) {
    TruckHud::onCruisePageShown.Invoke(vehicle_, on);
}

void TruckServices::ResetTelemetryCruiseTimer() {
    TruckHud::onCruiseTimerReset.Invoke(vehicle_);
}

void TruckServices::SaveLiveTruck() {
    Vehicle::onLiveTruckSaveRequested.Invoke(vehicle_);
    if (PlayerManager* players = PlayerManager::Instance()) players->SaveProfile();
}

}  // namespace game
