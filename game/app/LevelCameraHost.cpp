/*
 * Answers the camera and on-foot code's questions about the running level and carries out their
 * requests on the truck, trailer, panels and sound. One host object serves both ports, and it also
 * passes coupling events on to the on-foot side. Truck and trailer are looked up on every call
 * instead of being stored, so a replaced vehicle is picked up at once. Where the truck, trailer or
 * level a call needs is absent, queries answer null, false, zero or None and actions do nothing.
 */
#include "game/app/LevelCameraHost.h"

#include "game/core/PlayerManager.h"
#include "game/jobs/InteractableZone.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/workshop/PanelCapot.h"
#include "game/workshop/PanelInflador.h"
#include "game/workshop/PanelSurtidor.h"
#include "game/workshop/PanelTaller.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"

namespace game {

namespace {

// Built on first use and the same object from then on, so Register and Unregister pass matching
// addresses.
LevelCameraHost& Host() {
    static LevelCameraHost host;
    return host;
}

// Null covers both no level and a level without a trailer, which lets callers make a single test.
Trailer* LevelTrailer() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentTrailer.get() : nullptr;
}

engine::EventHandle startUnhookHandle, hookHandle;

}  // namespace

// The same object is set twice because it implements both port interfaces. The handle tests keep a
// repeated call from forwarding a coupling event twice.
void LevelCameraHost::Register() {
    CameraHost::SetPort(&Host());
    OnFootServices::SetPort(&Host());
    // The action areas and the on-foot panel follow the coupling.
    if (!startUnhookHandle)
        startUnhookHandle = CoupledTrailer::onTrailerStartUnhook += [] { OnFootServices::onTrailerStartUnhook.Invoke(); };
    if (!hookHandle) hookHandle = CoupledTrailer::onHook += [] { OnFootServices::onTrailerHook.Invoke(); };
}

// The event forwarding stops before the ports are cleared, in the reverse of Register's order.
void LevelCameraHost::Unregister() {
    if (startUnhookHandle) CoupledTrailer::onTrailerStartUnhook -= startUnhookHandle;
    if (hookHandle) CoupledTrailer::onHook -= hookHandle;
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

// Either sign is enough: with the automatic selector on Reverse this is true even while
// isInReverse is still false.
bool LevelCameraHost::IsTruckReversing() {
    const Vehicle* truck = TruckWorld::LevelTruck();
    return truck &&
           (truck->gearBox.isInReverse || truck->gearBox.autoSelection == AutoGearBoxSelection::Reverse);
}

// Needs both the job's choice and a trailer present in the level. If the job names a trailer that
// the level does not hold yet, JobHasTrailer is true, but LevelHasTrailer and this are false; a
// trailer in the level without a job choice also gives false here.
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

// The search goes up through the parents, so a hit on a child part of a map object counts as the
// map object.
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

// The cockpit is searched for below the truck's root; a truck without one is left alone.
void LevelCameraHost::SetDashboardActive(bool active) {
    Vehicle* truck = TruckWorld::LevelTruck();
    if (Cockpit* cockpit = truck ? truck->GetComponentInChildren<Cockpit>(true) : nullptr)
        cockpit->SetDashboardActive(active);
}

bool LevelCameraHost::IsFullScreenOpen() {
    const UIManager* hub = UIManager::Existing();
    return hub && hub->isFullScreen;
}

// A load in progress counts like a pause. Without a canvas the answer is false, so callers carry
// on as in normal play.
bool LevelCameraHost::IsPausedOrFading() {
    const CanvasManager* canvas = CanvasManager::Existing();
    return canvas && (canvas->isPaused || canvas->isHandleLoad);
}

// Zero means either no truck or a truck with no wheel on the ground; a caller that must tell them
// apart can test TruckRoot.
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

// Stricter than LevelHasTrailer: a trailer standing unhooked in the level gives false. The camera
// port's IsTrailerCoupled returns this same answer.
bool LevelCameraHost::TrailerCoupled() {
    const Trailer* trailer = LevelTrailer();
    return trailer && trailer->isHooked;
}

// Opening goes through Ensure, where ClosePanel uses Existing and skips a panel that is not there.
// A new OnFootPanel value needs a case in both switches, or it is silently ignored.
void LevelCameraHost::OpenPanel(OnFootPanel panel) {
    switch (panel) {
        case OnFootPanel::Capot:
            PanelCapot::Ensure()->Open();
            break;
        case OnFootPanel::Surtidor:
            PanelSurtidor::Ensure()->Open();
            break;
        case OnFootPanel::Inflador:
            PanelInflador::Ensure()->Open();
            break;
        case OnFootPanel::Taller:
            PanelTaller::Ensure()->Open();
            break;
    }
}

void LevelCameraHost::ClosePanel(OnFootPanel panel) {
    // Only a panel that was built has anything to close.
    switch (panel) {
        case OnFootPanel::Capot:
            if (PanelCapot* capot = PanelCapot::Existing()) capot->Close();
            break;
        case OnFootPanel::Surtidor:
            if (PanelSurtidor* pump = PanelSurtidor::Existing()) pump->Close();
            break;
        case OnFootPanel::Inflador:
            if (PanelInflador* inflator = PanelInflador::Existing()) inflator->Close();
            break;
        case OnFootPanel::Taller:
            if (PanelTaller* workshop = PanelTaller::Existing()) workshop->Close();
            break;
    }
}

void LevelCameraHost::DeselectCurrentPartPoint() {
    if (PointPartSelector* point = PointPartSelector::Current()) point->Deselect();
}

void LevelCameraHost::HideTruckPartPoints(bool andDeselect) {
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(andDeselect);
}

// Translates the on-foot port's own enum into the workshop's, so the control layer need not know
// the workshop's type. The points belong to the level truck's selector; without one nothing is
// shown.
void LevelCameraHost::ShowPartPoints(OnFootPartPoint kind) {
    VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck();
    if (!selector) return;
    switch (kind) {
        case OnFootPartPoint::BarraEnganche:
            selector->ShowPoints(PointPartSelectorType::BarraEnganche);
            break;
        case OnFootPartPoint::MalacateMas:
            selector->ShowPoints(PointPartSelectorType::MalacateMas);
            break;
        case OnFootPartPoint::MalacateMenos:
            selector->ShowPoints(PointPartSelectorType::MalacateMenos);
            break;
    }
}

void LevelCameraHost::CloseHood() {
    Vehicle* truck = TruckWorld::LevelTruck();
    if (VehicleVisuals* visuals = truck ? truck->GetComponent<VehicleVisuals>() : nullptr)
        visuals->CloseHood();
}

// Starts the release on the trailer itself; the lever's sound is a separate call,
// MoveCouplingLever.
void LevelCameraHost::UnhookTrailer() {
    if (Trailer* trailer = LevelTrailer()) trailer->UnHookTrailer();
}

void LevelCameraHost::MoveCouplingLever() {
    // The fifth wheel's release: the lever's clack.
    Vehicle* truck = TruckWorld::LevelTruck();
    // Plays the sound and leaves the coupling state as it is.
    if (VehicleSound* sound = truck ? truck->GetComponent<VehicleSound>() : nullptr) sound->PlayPalancaEnganche();
}

// The lever's angle is ignored; the direction alone drives the legs. They are told to move before
// the visuals are looked up, so a trailer without TrailerVisuals still gets the leg command and
// merely shows no turning crank.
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

void LevelCameraHost::SetKingpinCamera(bool on) {
    if (Trailer* trailer = LevelTrailer()) trailer->EnablePernoCam(on);
}

// Reports the service zone the truck is in, translated from the world's enum to the port's. No
// zone gives None.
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
    // A zone type the switch does not name ends here, so to the on-foot panel it looks the same as
    // no zone at all.
    return TruckServiceZone::None;
}

}  // namespace game
