/*
 * Switches action areas on and off. Build gives an object its area, ground marker and trigger box,
 * and Start fills in a missing collider reference or marker before setting the first state.
 * Between OnEnable and OnDisable the area listens to driver, service window and trailer events,
 * which either switch it off or send it through Reevaluate. That method asks the services port
 * about wheels, zone and trailer, and decides by area type. Collider and marker are switched
 * together.
 */
#include "game/control/InteractableArea.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/FirstPersonController.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> MarkerMaterial() {
    auto material = engine::Material::Create("Lit", "Action Area Marker");
    const engine::Color amber(1.0f, 0.72f, 0.15f);
    material->SetColor(amber);
    material->EnableKeyword("_EMISSION");
    // The glow is the same amber scaled to 80%, that is red 0.8, green 0.576 and blue 0.12, so it
    // keeps the hue of the base colour.
    material->SetColor("_EmissionColor", amber * 0.8f);
    return material;
}

}  // namespace

engine::GameObject* InteractableArea::DefaultMarker(engine::Transform* parent) {
    // A low glowing disc on the ground, wide enough to be seen from the driver's eyes.
    engine::GameObject* marker = engine::GameObject::Create("Helper", parent);
    // Just above the ground, so it is not lost in it.
    marker->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.02f, 0.0f));
    marker->AddComponent<engine::MeshFilter>(
        engine::MeshBuilder::Cylinder(0.45f, 0.03f, 28, -1.0f, true, "AreaMarker"));
    auto* renderer = marker->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(MarkerMaterial());
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    return marker;
}

InteractableArea* InteractableArea::Build(engine::GameObject* go, InteractableAreaType type,
                                         const engine::Vector3& size) {
    InteractableArea* area = go->GetComponent<InteractableArea>();
    // An area already on the object keeps its own type; the argument counts only for one added
    // here.
    if (!area) {
        area = go->AddComponent<InteractableArea>();
        area->type = type;
    }
    if (!area->helper) area->helper = DefaultMarker(go->transform());
    // A collider already present is left as it is, trigger flag included, so size matters only
    // when the box is made below.
    if (go->GetComponent<engine::Collider>()) return area;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    // Raising the centre by half the height puts the bottom of the box at the object's origin:
    // with size.y 2 the centre lies at 1 and the box spans 0 to 2.
    box->SetCenter(engine::Vector3(0, size.y * 0.5f, 0));
    return area;
}

void InteractableArea::Start() {
    if (!col) col = GetComponent<engine::Collider>();
    // A marker that is already set, as after Build, wins; next comes the helperPrefab factory, and
    // last the default disc.
    if (!helper) helper = helperPrefab ? helperPrefab(transform()) : DefaultMarker(transform());
    if (isFirstPersonActive) {
        Reevaluate();
    } else {
        Deactivate();
    }
}

void InteractableArea::OnEnable() {
    // The events are static and the lambdas capture this, so the handles are kept for OnDisable to
    // remove; a handler left registered could run on a destroyed area.
    enterTruck_ = FirstPersonController::onEnterTruck += [this] {
        isFirstPersonActive = false;
        Deactivate();
    };
    exitTruck_ = FirstPersonController::onExitTruck += [this] {
        isFirstPersonActive = true;
        Reevaluate();
    };
    windowOpen_ = OnFootServices::onServiceWindowOpen += [this] { Deactivate(); };
    windowClose_ = OnFootServices::onServiceWindowClose += [this] { Reevaluate(); };
    // Trailer news counts only on foot. What changes during driving is picked up when exitTruck_
    // evaluates the area again.
    startUnhook_ = OnFootServices::onTrailerStartUnhook += [this] {
        if (isFirstPersonActive) Reevaluate();
    };
    hook_ = OnFootServices::onTrailerHook += [this] {
        if (isFirstPersonActive) Reevaluate();
    };
}

void InteractableArea::OnDisable() {
    FirstPersonController::onEnterTruck -= enterTruck_;
    FirstPersonController::onExitTruck -= exitTruck_;
    OnFootServices::onServiceWindowOpen -= windowOpen_;
    OnFootServices::onServiceWindowClose -= windowClose_;
    OnFootServices::onTrailerStartUnhook -= startUnhook_;
    OnFootServices::onTrailerHook -= hook_;
}

void InteractableArea::Deactivate() {
    if (engine::Collider* c = col.get()) c->SetEnabled(false);
    if (engine::GameObject* h = helper.get()) h->SetActive(false);
}

void InteractableArea::Activate() {
    if (engine::Collider* c = col.get()) c->SetEnabled(true);
    if (engine::GameObject* h = helper.get()) h->SetActive(true);
}

void InteractableArea::Reevaluate() {
    OnFootServices::Port* services = OnFootServices::port();
    // With fewer than three wheels down the area is off whatever its type, and currentTruckZone
    // keeps its previous value. Without a port this check is skipped.
    if (services && services->TruckWheelsGrounded() < kMinWheelsGrounded) {
        Deactivate();
        return;
    }
    currentTruckZone = services ? services->TruckZone() : TruckServiceZone::None;
    Deactivate();
    // Without a port the zone is None, so Capot and TruckDoor areas still come on while the fuel
    // and trailer areas stay off.
    bool on = false;
    switch (type) {
        case InteractableAreaType::EngancheTrailer:
            on = services && services->JobHasTrailer() && services->TrailerCoupled();
            break;
        case InteractableAreaType::Malacate:
            on = services && services->LevelHasTrailer() && !services->TrailerCoupled();
            break;
        case InteractableAreaType::Capot:
            on = currentTruckZone == TruckServiceZone::None ||
                 currentTruckZone == TruckServiceZone::Surtidor ||
                 currentTruckZone == TruckServiceZone::Inflador;
            break;
        case InteractableAreaType::TruckDoor:
            on = currentTruckZone != TruckServiceZone::MenuDiagnosis;
            break;
        case InteractableAreaType::FuelTank:
            on = currentTruckZone == TruckServiceZone::Surtidor;
            break;
    }
    if (on) Activate();
}

}  // namespace game
