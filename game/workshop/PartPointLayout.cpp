#include "game/workshop/PartPointLayout.h"

#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelPieces.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"

namespace game {

namespace {

using engine::Transform;
using engine::Vector3;

constexpr int kIgnoreRaycastLayerIndex = 2;  // the layer of engine::Physics::kIgnoreRaycastLayer

Transform* FindDeep(engine::GameObject& root, std::string_view name) {
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

// A point's place in the root's space, from a named piece and an offset; the root's own origin when
// the piece is missing (a model without it simply shows the point there).
Vector3 Near(engine::GameObject& root, std::string_view piece, const Vector3& offset) {
    Transform* t = FindDeep(root, piece);
    const Vector3 at = t ? root.transform()->InverseTransformPoint(t->position()) : Vector3::zero();
    return at + offset;
}

Transform* Anchor(engine::GameObject& root, const char* name, const Vector3& at) {
    return engine::ModelPieces::Child(name, root.transform(), at)->transform();
}

Transform* TemplatePoints(engine::GameObject& root) {
    Transform* triggers = root.transform()->Find("Triggers");
    if (!triggers) triggers = engine::ModelPieces::Child("Triggers", root.transform())->transform();
    return engine::ModelPieces::Child("Objects", triggers)->transform();
}

void TemplatePoint(Transform* objects, PointPartSelectorType type, const Vector3& at, const char* name) {
    // Made hidden, like every point: a vehicle whose selector never collects them carries no stray
    // triggers for the rays that place it on the ground.
    PointPartSelector::Create(objects, type, at, name);
}

// The truck's selector with its anchors, placed from the model's named pieces.
void AddTruckSelector(engine::GameObject& root, const std::vector<Axle>& axles) {
    auto* selector = root.AddComponent<VehiclePartSelector>();
    // The engine sits under the cab, reached at the front: its points stand low before the front
    // bumper, where they are seen and tapped with the cab down, its flap open or the cab tilted
    // forward over them.
    const Vector3 engineAt = Near(root, "HoodBay", Vector3(0.0f, -0.8f, 0.5f));
    selector->enginePoint = Anchor(root, "PartPointEngine", engineAt);
    selector->limiterPoint = Anchor(root, "PartPointLimiter", engineAt + Vector3(0.8f, 0.0f, 0.0f));
    // Apart enough that the stage's larger markers never cover each other.
    selector->penteTurbinaPoint = Anchor(root, "PartPointTurbo", engineAt + Vector3(-0.8f, 0.0f, 0.0f));
    // Behind the engine under the cab, where it always stood.
    const Vector3 underCab = Near(root, "OilFill", Vector3(0.85f, 0.25f, -0.35f));
    selector->gearboxPoint = Anchor(root, "PartPointGearbox", underCab + Vector3(0.0f, -0.75f, -1.6f));
    selector->fuelTankPoint = Anchor(root, "PartPointFuel", Near(root, "FuelTankL", Vector3(-0.35f, 0.35f, 0)));
    selector->batteryPoint = Anchor(root, "PartPointBattery", Near(root, "FuelTankR", Vector3(0.35f, 0.35f, 0)));
    for (const Axle& axle : axles) {
        if (!axle.hasTraction || !axle.go) continue;
        const Vector3 at = root.transform()->InverseTransformPoint(axle.go->transform()->position());
        selector->differentialPoint = Anchor(root, "PartPointDifferential", at + Vector3(0, 0.35f, 0));
        break;
    }
}

}  // namespace

void PartPointLayout::DecorateTruck(engine::GameObject& root, Vehicle& truck) {
    AddTruckSelector(root, truck.chasis.axles);

    Transform* objects = TemplatePoints(root);
    TemplatePoint(objects, PointPartSelectorType::LubricantBoca, Near(root, "OilFill", Vector3(0, 0, 0.12f)),
                  PointPartSelector::kTemplateName);
    TemplatePoint(objects, PointPartSelectorType::RefrigerationBoca,
                  Near(root, "CoolantFill", Vector3(0, 0, 0.12f)), PointPartSelector::kTemplateName);
    const Vector3 cap = Near(root, "FuelTankL", Vector3(-0.3f, 0.3f, 0.35f));
    TemplatePoint(objects, PointPartSelectorType::FuelBoca, cap, PointPartSelector::kTemplateName);
    // The tank the walker presses and holds to pour: a little larger than the tank itself.
    engine::GameObject* filler =
        engine::ModelPieces::Child(kFuelTankTrigger, objects, Near(root, "FuelTankL", Vector3::zero()));
    // Out of the default rays (ground placement, the camera's checks); the walker's press sees it.
    filler->SetLayer(kIgnoreRaycastLayerIndex);
    auto* box = filler->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(0.7f, 0.7f, 1.4f));
    // Only while a pour is offered: a trigger on the truck's body is seen by its own contacts.
    box->SetEnabled(false);
    if (Transform* plate = FindDeep(root, "PlatoEngancheRoot")) {
        const Vector3 at = root.transform()->InverseTransformPoint(plate->position());
        // The release handle on the driver's side of the fifth wheel.
        TemplatePoint(objects, PointPartSelectorType::BarraEnganche, at + Vector3(-0.7f, -0.05f, 0.1f),
                      "ManijaPlatoTrigger");
    }
}

void PartPointLayout::DecorateStageTruck(engine::GameObject& root, const std::vector<Axle>& axles) {
    AddTruckSelector(root, axles);
}

void PartPointLayout::DecorateStageTrailer(engine::GameObject& root) {
    root.AddComponent<VehiclePartSelector>();
}

void PartPointLayout::DecorateTrailer(engine::GameObject& root) {
    Transform* lever = FindDeep(root, "PalancaMalacate");
    if (!lever) return;
    Transform* objects = TemplatePoints(root);
    const Vector3 at = root.transform()->InverseTransformPoint(lever->position());
    // Beside the lever as the driver at the crank sees it (facing the trailer's right side): raise on
    // his right, towards the front, and lower on his left, as the lessons' help names them.
    TemplatePoint(objects, PointPartSelectorType::MalacateMas, at + Vector3(0.45f, 0, 0.35f), "MalacateMas");
    TemplatePoint(objects, PointPartSelectorType::MalacateMenos, at + Vector3(0.45f, 0, -0.35f), "MalacateMenos");
}

}  // namespace game
