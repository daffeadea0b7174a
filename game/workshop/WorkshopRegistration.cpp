#include "game/workshop/WorkshopRegistration.h"

#include "game/truck/TruckTemplates.h"
#include "game/workshop/VehiclePartSelector.h"

namespace game {

namespace {

engine::EventHandle truckBuiltHandle;

}  // namespace

void RegisterWorkshop() {
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle&, const TruckSpecs&) {
            root.AddComponent<VehiclePartSelector>();
        };
}

void UnregisterWorkshop() {
    if (truckBuiltHandle) TruckTemplates::onTruckBuilt -= truckBuiltHandle;
}

}  // namespace game
