#include "game/truck/TruckServices.h"

#include "game/core/PlayerManager.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/truck/Vehicle.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/LiveMessageManager.h"
#include "game/ui/Traductor.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// The truck's messages in English, for a language pack that does not have them yet.
const char* BuiltInText(std::string_view id) {
    static const std::pair<std::string_view, const char*> texts[] = {
        {"fuel_out", "<b>Alert</b> \nThe fuel tank is empty."},
        {"battery_drained", "<b>Alert</b> \nThe battery is too weak to start the engine."},
        {"tire_blew_overpress", "<b>Alert</b> \nA tire blew out due to overpressure."},
        {"tire_blew_overheat", "<b>Alert</b> \nA tire exploded due to overheating."},
        {"tire_possible_puncture", "<b>Alert</b> \nPossible tire puncture."},
        {"tire_damaged_offroad", "<b>Alert</b> \nIt looks like you damaged a tire by driving off-road."},
        {"tire_caution_offroad", "<b>Alert</b> \nDriving off the road can damage your tires."},
        {"clutch_faulty",
         "<b>Alert</b> \nFaulty clutch. It needs repair. If you can\u2019t reach a workshop, request "
         "tow-truck "
         "service."},
        {"transmission_fault", "<b>Warning</b> \nTransmission fault. Gear popped out."},
    };
    for (const auto& [key, text] : texts) {
        if (key == id) return text;
    }
    return nullptr;
}

}  // namespace

void TruckServices::PlayMissedClutchSound() {
    if (VehicleSound* sound = vehicle_.vehicleSound.get()) sound->PlayMissedClutchSound();
}

void TruckServices::PlayMissedClutchSoundFailure() {
    if (VehicleSound* sound = vehicle_.vehicleSound.get()) sound->PlayMissedClutchSoundFailure();
}

void TruckServices::PlaySwitchRelationAirSound() {
    if (VehicleSound* sound = vehicle_.vehicleSound.get()) sound->PlaySwitchRelationAirSound();
}

bool TruckServices::IsSwitchRelationAirPlaying() const {
    const VehicleSound* sound = vehicle_.vehicleSound.get();
    return sound && sound->IsSwitchRelationAirPlaying();
}

void TruckServices::PlayCruiseControlBip() {
    if (VehicleSound* sound = vehicle_.vehicleSound.get()) sound->PlayCruiseControlBip();
}

void TruckServices::SetGearboxButtons() {
    if (CanvasManager* hud = vehicle_.canvasManager.get()) hud->SetGearboxButtons();
}

void TruckServices::SwitchBrakeMode() {
    if (CanvasManager* hud = vehicle_.canvasManager.get()) hud->SwitchBrakeMode();
}

void TruckServices::SwitchDriveMode() {
    if (CanvasManager* hud = vehicle_.canvasManager.get()) hud->SwitchDriveMode();
}

void TruckServices::EngageDiffLock() {
    if (CanvasManager* hud = vehicle_.canvasManager.get()) hud->EngageDiffLock();
}

std::string TruckServices::Text(std::string_view textId) {
    const std::string id(textId);
    std::string text = Traductor::Instance()->Translate(id);
    if (!text.empty()) return text;
    const char* builtIn = BuiltInText(textId);
    return builtIn ? builtIn : id;
}

void TruckServices::ShowLiveMessage(std::string_view textId, int seconds, LiveMessageIcon icon, float scale) {
    LiveMessageManager::Instance()->Custom(Text(textId), seconds, icon, scale);
}

float TruckServices::TelemetrySpeed() const {
    const VehicleTelemetry* panel = vehicle_.vehicleTelemetry.get();
    return panel ? panel->speed : 0.0f;
}

bool TruckServices::TelemetryInMiles() const {
    const VehicleTelemetry* panel = vehicle_.vehicleTelemetry.get();
    return panel && panel->useMiles;
}

void TruckServices::SwitchTelemetryToCruiseControl(bool on) {
    if (VehicleTelemetry* panel = vehicle_.vehicleTelemetry.get()) panel->SwitchToCruiseControl(on);
}

void TruckServices::ResetTelemetryCruiseTimer() {
    if (VehicleTelemetry* panel = vehicle_.vehicleTelemetry.get()) panel->timerCC = 0.0f;
}

void TruckServices::SaveLiveTruck() {
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    if (PlayerManager* players = PlayerManager::Instance()) players->SaveProfile();
}

}  // namespace game
