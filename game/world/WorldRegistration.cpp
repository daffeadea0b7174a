#include "game/world/WorldRegistration.h"

#include "game/truck/Chasis.h"
#include "game/truck/TruckTemplates.h"
#include "game/world/FogBootstrap.h"
#include "game/world/GPS.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/RutaLightController.h"
#include "game/world/UnderRoofDetection.h"

namespace game {

namespace {

engine::EventHandle truckBuiltHandle;
engine::EventHandle roadPieceHandle;

}  // namespace

void RegisterWorld() {
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle&, const TruckSpecs&) {
            if (engine::Transform* gps = root.transform()->Find("GPS"))
                gps->gameObject()->AddComponent<GPS>();
            UnderRoofDetection::AddTo(root);
        };
    roadPieceHandle = Chasis::onRoadPieceEntered +=
        [](Axle& axle, engine::Collider& ground) { RutaLightController::TakeInTruck(axle, ground); };
    MapPartTemplates::Register();
    FogBootstrap::Install();
}

void UnregisterWorld() {
    if (!truckBuiltHandle) return;
    TruckTemplates::onTruckBuilt -= truckBuiltHandle;
    Chasis::onRoadPieceEntered -= roadPieceHandle;
    MapPartTemplates::Unregister();
    FogBootstrap::Uninstall();
}

}  // namespace game
