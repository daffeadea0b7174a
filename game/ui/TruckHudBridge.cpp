/*
 * Subscribes to the truck's three HUD events and turns each into a call on CanvasManager, so the
 * truck code needs no knowledge of the HUD. The handles are kept at file level so that the same
 * subscriptions can be removed later.
 */
#include "game/ui/TruckHudBridge.h"

#include "game/truck/TruckHud.h"
#include "game/ui/hud/CanvasManager.h"

namespace game {

namespace {

// This handle also marks the whole set as registered: both functions test it alone, so the three
// subscriptions must be added and removed together.
engine::EventHandle refreshHandle;
engine::EventHandle externalControlHandle;
engine::EventHandle nextScreenHandle;

void Refresh(TruckHud::Control control) {
    // The HUD is fetched for each event instead of being captured at registration, so no pointer
    // to it is kept between events.
    CanvasManager* hud = CanvasManager::Instance();
    switch (control) {
        case TruckHud::Control::EngineSwitch:
            hud->EngineSwitch();
            break;
        case TruckHud::Control::GearboxButtons:
            hud->SetGearboxButtons();
            break;
        case TruckHud::Control::BrakeMode:
            hud->SwitchBrakeMode();
            break;
        case TruckHud::Control::DriveMode:
            hud->SwitchDriveMode();
            break;
        case TruckHud::Control::DiffLock:
            hud->EngageDiffLock();
            break;
    }
}

}  // namespace

void RegisterTruckHud() {
    if (refreshHandle) return;
    refreshHandle = TruckHud::onRefresh +=
        [](const Vehicle&, TruckHud::Control control) { Refresh(control); };
    externalControlHandle = TruckHud::onExternalEngineControlActive += [](const Vehicle&, bool active) {
        CanvasManager::Instance()->SetExternalEngineControlActive(active);
    };
    nextScreenHandle = TruckHud::onTripComputerNextScreen +=
        [](const Vehicle&) { CanvasManager::Instance()->OCNextScreen(); };
}

void UnregisterTruckHud() {
    if (!refreshHandle) return;
    TruckHud::onRefresh -= refreshHandle;
    TruckHud::onExternalEngineControlActive -= externalControlHandle;
    TruckHud::onTripComputerNextScreen -= nextScreenHandle;
}

}  // namespace game
