#include "game/app/LevelCameraHost.h"

#include "game/core/PlayerManager.h"
#include "game/core/StandIn.h"
#include "game/jobs/InteractableZone.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

namespace {

LevelCameraHost& Host() {
    static LevelCameraHost host;
    return host;
}

Trailer* LevelTrailer() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentTrailer.get() : nullptr;
}

void NotBuilt(std::string_view what) {
    StandIn::NotBuiltYet("OnFootServices", what);
}

}  // namespace

void LevelCameraHost::Register() {
    CameraHost::SetPort(&Host());
    OnFootServices::SetPort(&Host());
}

void LevelCameraHost::Unregister() {
    OnFootServices::ClearPort(&Host());
    CameraHost::ClearPort(&Host());
}

engine::Transform* LevelCameraHost::TruckRoot() {
    Vehicle* truck = TruckWorld::LevelTruck();
    return truck ? truck->transform() : nullptr;
}

engine::Transform* LevelCameraHost::FirstPersonSpawn() {
    Vehicle* truck = TruckWorld::LevelTruck();
    return truck ? truck->firstPersonSpawn.get() : nullptr;
}

engine::Transform* LevelCameraHost::CameraTarget() {
    Vehicle* truck = TruckWorld::LevelTruck();
    return truck ? truck->GetCameraTarget() : nullptr;
}

bool LevelCameraHost::IsTruckReversing() {
    const Vehicle* truck = TruckWorld::LevelTruck();
    return truck &&
           (truck->gearBox.isInReverse || truck->gearBox.autoSelection == AutoGearBoxSelection::Reverse);
}

bool LevelCameraHost::HasTrailer() {
    const LevelManager* level = LevelManager::Existing();
    const bool selected = level && level->currentJobData && level->currentJobData->HasTrailerSelected();
    return selected && LevelTrailer();
}

void LevelCameraHost::SetTrailerCastsShadows(bool cast) {
    if (Trailer* trailer = LevelTrailer()) trailer->SetCastingShadows(cast);
}

void LevelCameraHost::SetTruckProjectedShadow(bool on) {
    if (Vehicle* truck = TruckWorld::LevelTruck()) truck->SetProjectorState(on);
}

bool LevelCameraHost::IsMapObject(const engine::Transform& hit) {
    return hit.gameObject()->GetComponentInParent<VelkorObjectGame>(true) != nullptr;
}

void LevelCameraHost::CopyLiveVehiclesToRecords() {
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
}

void LevelCameraHost::SetInsideCabAudio(float volumeDb) {
    SoundManager::Instance()->SetInsideCabineAudio(volumeDb);
}

void LevelCameraHost::SetOutsideCabAudio(float volumeDb, float cutoffHz) {
    SoundManager::Instance()->SetOutsideCabineAudio(volumeDb, cutoffHz);
}

void LevelCameraHost::SetDashboardActive(bool active) {
    Vehicle* truck = TruckWorld::LevelTruck();
    if (Cockpit* cockpit = truck ? truck->GetComponentInChildren<Cockpit>(true) : nullptr)
        cockpit->SetDashboardActive(active);
}

bool LevelCameraHost::IsFullScreenOpen() {
    const UIManager* hub = UIManager::Existing();
    return hub && hub->isFullScreen;
}

bool LevelCameraHost::IsPausedOrFading() {
    const CanvasManager* canvas = CanvasManager::Existing();
    return canvas && (canvas->isPaused || canvas->isHandleLoad);
}

int LevelCameraHost::TruckWheelsGrounded() {
    const Vehicle* truck = TruckWorld::LevelTruck();
    return truck ? truck->chasis.wheelsGrounded : 0;
}

bool LevelCameraHost::JobHasTrailer() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentJobData && level->currentJobData->HasTrailerSelected();
}

bool LevelCameraHost::LevelHasTrailer() {
    return LevelTrailer() != nullptr;
}

bool LevelCameraHost::TrailerCoupled() {
    const Trailer* trailer = LevelTrailer();
    return trailer && trailer->isHooked;
}

void LevelCameraHost::OpenPanel(OnFootPanel) {
    NotBuilt("the service panels do not open on foot");
}

void LevelCameraHost::ClosePanel(OnFootPanel) {
    NotBuilt("the service panels do not open on foot");
}

void LevelCameraHost::HideTruckPartPoints(bool) {
    NotBuilt("no part points are shown on foot");
}

void LevelCameraHost::ShowPartPoints(OnFootPartPoint) {
    NotBuilt("no part points are shown on foot");
}

void LevelCameraHost::CloseHood() {
    Vehicle* truck = TruckWorld::LevelTruck();
    if (VehicleVisuals* visuals = truck ? truck->GetComponent<VehicleVisuals>() : nullptr)
        visuals->CloseHood();
}

void LevelCameraHost::UnhookTrailer() {
    if (Trailer* trailer = LevelTrailer()) trailer->UnHookTrailer();
}

void LevelCameraHost::MoveCouplingLever() {
    NotBuilt("the coupling lever does not move");
}

void LevelCameraHost::CrankLegs(bool up, float) {
    Trailer* trailer = LevelTrailer();
    if (!trailer) return;
    trailer->LegsRise(up);
    if (TrailerVisuals* looks = trailer->GetComponent<TrailerVisuals>()) looks->RotatePalancaMalacate(up);
}

void LevelCameraHost::ShowCrankLever(bool show) {
    if (Trailer* trailer = LevelTrailer())
        if (TrailerVisuals* looks = trailer->GetComponent<TrailerVisuals>()) looks->ShowPalancaMalacate(show);
}

void LevelCameraHost::SetKingpinCamera(bool) {
    NotBuilt("the kingpin camera is not built");
}

TruckServiceZone LevelCameraHost::TruckZone() {
    const InteractableZone* zone = InteractableZone::TruckZone();
    if (!zone) return TruckServiceZone::None;
    switch (zone->zoneData.type) {
        case InteractableZoneType::Surtidor:
            return TruckServiceZone::Surtidor;
        case InteractableZoneType::Taller:
            return TruckServiceZone::Taller;
        case InteractableZoneType::Inflador:
            return TruckServiceZone::Inflador;
        case InteractableZoneType::MenuDiagnosis:
            return TruckServiceZone::MenuDiagnosis;
    }
    return TruckServiceZone::None;
}

}  // namespace game
