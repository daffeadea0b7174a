/*
 * Holds two mirrored call lists that attach and detach the upper layers' listeners. A registration
 * added to one list needs its counterpart at the mirrored place in the other, or the teardown
 * order no longer matches.
 */
#include "game/app/SimulationRegistration.h"

#include "game/app/LevelCameraHost.h"
#include "game/dealer/DealerRegistration.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/trailer/TrailerRegistration.h"
#include "game/ui/TruckHudBridge.h"
#include "game/ui/jobs/JobsUiRegistration.h"
#include "game/workshop/WorkshopRegistration.h"
#include "game/world/WorldRegistration.h"

namespace game {

void RegisterSimulationListeners() {
    RegisterTrailer();
    RegisterWorld();
    RegisterPresentation();
    RegisterDealer();
    RegisterWorkshop();
    RegisterTruckHud();
    RegisterJobsUi();
    LevelCameraHost::Register();
}

void UnregisterSimulationListeners() {
    // Registered last, so it goes first, while the other layers are still registered.
    LevelCameraHost::Unregister();
    UnregisterJobsUi();
    UnregisterTruckHud();
    UnregisterWorkshop();
    UnregisterDealer();
    UnregisterPresentation();
    UnregisterWorld();
    UnregisterTrailer();
}

}  // namespace game
