#include "game/world/WorldRegistration.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "game/truck/Chasis.h"
#include "game/truck/Vehicle.h"
#include "game/world/ColliderMarkers.h"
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

constexpr int kIgnoreRaycastLayerIndex = 2;  // the layer of engine::Physics::kIgnoreRaycastLayer

// What the service zones see of the truck: a small trigger between its front and rear axles, so a
// zone counts the truck in when the truck's middle stands on it.
void AddZoneCheck(engine::GameObject& root, const Vehicle& truck) {
    float front = 0.0f, rear = 0.0f;
    for (const Axle& axle : truck.chasis.axles) {
        if (!axle.go) continue;
        const float z = root.transform()->InverseTransformPoint(axle.go->transform()->position()).z;
        front = std::max(front, z);
        rear = std::min(rear, z);
    }
    engine::GameObject* check = engine::GameObject::Create("TriggerCheckInteractableZone", root.transform());
    check->transform()->SetLocalPosition(engine::Vector3(0, 1.0f, (front + rear) * 0.5f));
    auto* box = check->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(engine::Vector3(1.0f, 1.0f, 1.0f));
    check->AddComponent<TriggerCheckInteractableZone>();
    // Out of the way of the taps on part points and of the ground rays.
    check->SetLayer(kIgnoreRaycastLayerIndex);
}

}  // namespace

void RegisterWorld() {
    // The map parts go into the catalogue on every call: a catalogue emptied since (a new start)
    // would otherwise lose them while the listeners stay hooked.
    MapPartTemplates::Register();
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle& truck, const TruckSpecs&) {
            if (engine::Transform* gps = root.transform()->Find("GPS"))
                gps->gameObject()->AddComponent<GPS>();
            UnderRoofDetection::AddTo(root);
            AddZoneCheck(root, truck);
        };
    roadPieceHandle = Chasis::onRoadPieceEntered +=
        [](Axle& axle, engine::Collider& ground) { RutaLightController::TakeInTruck(axle, ground); };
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
