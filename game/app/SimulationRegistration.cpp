#include "game/app/SimulationRegistration.h"

#include "game/presentation/PresentationRegistration.h"
#include "game/trailer/TrailerRegistration.h"
#include "game/ui/TruckHudBridge.h"
#include "game/workshop/WorkshopRegistration.h"
#include "game/world/WorldRegistration.h"

namespace game {

void RegisterSimulationListeners() {
    RegisterTrailer();
    RegisterWorld();
    RegisterPresentation();
    RegisterWorkshop();
    RegisterTruckHud();
}

void UnregisterSimulationListeners() {
    UnregisterTruckHud();
    UnregisterWorkshop();
    UnregisterPresentation();
    UnregisterWorld();
    UnregisterTrailer();
}

}  // namespace game
