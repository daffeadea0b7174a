/*
 * Forwards requests from the truck's parts to whoever can carry them out. Sounds go to the
 * vehicle's sound component, display changes go out as TruckHud events, messages go to
 * PlayerMessages, and the repair calls change the vehicle's own state. The class keeps nothing but
 * a reference to the vehicle, which must outlive it.
 */
#include "game/truck/TruckServices.h"

#include <algorithm>

#include "game/core/PlayerManager.h"
#include "game/truck/TruckHud.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

void TruckServices::PlayMissedClutchSound() {
    // The component is fetched anew on each call and may be missing; then the request does
    // nothing.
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
    // Without a sound component the answer is false, so a caller waiting for the air sound to end
    // is not held up.
    return sound && sound->IsSwitchRelationAirPlaying();
}

void TruckServices::PlayCruiseControlBip() {
    if (TruckSounds* sound = vehicle_.vehicleSound.get()) sound->PlayCruiseControlBip();
}

void TruckServices::SetGearboxButtons() {
    // The event names the control but carries no new value. Listeners have to read it from the
    // vehicle, so the truck's state must be changed before this call.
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
    // Raised before SaveProfile so that listeners get their turn before the profile is written. It
    // goes out even when there is no PlayerManager.
    Vehicle::onLiveTruckSaveRequested.Invoke(vehicle_);
    if (PlayerManager* players = PlayerManager::Instance()) players->SaveProfile();
}

void TruckServices::StopEngineForRepair() {
    // A running engine is stopped with 0, a contact that is merely on with 1, and with both off
    // nothing happens. The work runs as a coroutine, so it may not be finished when this returns.
    if (vehicle_.engine.isOn)
        vehicle_.StartCoroutine(vehicle_.TurnContactOff(0));
    else if (vehicle_.engine.isContactOn)
        vehicle_.StartCoroutine(vehicle_.TurnContactOff(1));
}

void TruckServices::PutBackTornRadiator() {
    Bodywork::PutBack(vehicle_.bodywork.detachedPart.radiator);
}

void TruckServices::PutBackTornFanPulleyAndBelt() {
    // Taken by reference, so that PutBack works on the vehicle's own entries and not on copies.
    DetachedParts& torn = vehicle_.bodywork.detachedPart;
    Bodywork::PutBack(torn.fan);
    Bodywork::PutBack(torn.polea);
    Bodywork::PutBack(torn.correaPolyV);
}

void TruckServices::ForgetCrashesOfRadiator() {
    // Only the radiator flag is cleared; a crash that also hit the engine keeps that mark. The
    // clean-up call comes after the loop so that it sees the new flags.
    for (auto& crash : vehicle_.crashData)
        if (crash) crash->affectsRadiator = false;
    vehicle_.EmptyUnusedCrashData();
}

void TruckServices::ForgetCrashesOfEngineBay() {
    for (auto& crash : vehicle_.crashData)
        if (crash) crash->affectsEngine = false;
    vehicle_.EmptyUnusedCrashData();
}

void TruckServices::ForgetEngineBayMeshes() {
    // The bay's meshes are found through the engine's current part list, so call this while that
    // list still holds the old parts. Only the vehicle's list shrinks; the engine's list stays as
    // it is.
    const auto& bay = vehicle_.engine.deformableParts;
    std::erase_if(vehicle_.deformableMeshes, [&](const engine::Ref<DeformableMesh>& mesh) {
        return std::find(bay.begin(), bay.end(), mesh) != bay.end();
    });
}

}  // namespace game
