/*
 * Tracks which service zone the truck stands in and announces its entries and exits. A
 * placeholder's name goes through KindOfPlaceholder to a kind, Build turns the kind into a
 * trigger, a floor mark and a copy of the kind's shared data, and from then on the trigger
 * callbacks do the work. The current zone is one static reference shared by all zones, so a zone
 * clears it only while it still points to itself.
 */
#include "game/jobs/InteractableZone.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/jobs/ZoneLooks.h"
#include "game/world/ColliderMarkers.h"

namespace game {

// The records are built once, on the first call, and shared by later callers. The three flags
// stand in the order specs, status, levels, so the pump opens only the fluid levels and the
// inflator only the part status.
const InteractableZoneData& InteractableZoneData::Of(InteractableZoneType type) {
    static const InteractableZoneData diagnosis{InteractableZoneType::MenuDiagnosis, {}, true, true, true};
    // The pump serves the tank and the filler caps under the hood.
    static const InteractableZoneData pump{InteractableZoneType::Surtidor,
                                           {"Fuel", "FuelBoca", "RefrigerationBoca", "LubricantBoca"},
                                           false,
                                           false,
                                           true};
    static const InteractableZoneData workshop{InteractableZoneType::Taller,
                                               {"Engine", "Limiter", "Battery", "Gearbox", "Differential",
                                                "PenteTurbina", "Axle", "Rim", "Tyre", "RimTrailer", "TyreTrailer",
                                                "Body", "BodyTrailer", "Lights", "Paint"},
                                               true,
                                               true,
                                               true};
    static const InteractableZoneData inflator{
        InteractableZoneType::Inflador, {"Tyre", "TyreTrailer"}, false, true, false};
    // A value without a case of its own gets the diagnosis data, which serves no part points.
    switch (type) {
        case InteractableZoneType::Surtidor:
            return pump;
        case InteractableZoneType::Taller:
            return workshop;
        case InteractableZoneType::Inflador:
            return inflator;
        case InteractableZoneType::MenuDiagnosis:
        default:
            return diagnosis;
    }
}

void InteractableZone::Awake() {
    if (!mr) mr = GetComponentInChildren<engine::Renderer>(true);
}

void InteractableZone::OnDestroy() {
    // Another zone may hold the reference by now, and its claim must survive this one's
    // destruction.
    if (truckZone_.get() == this) truckZone_ = nullptr;
}

void InteractableZone::ShowFloorMark(bool show) {
    if (engine::Renderer* mark = mr.get()) mark->SetEnabled(show);
}

void InteractableZone::OnTriggerEnter(engine::Collider& other) {
    if (Carries<TriggerCheckInteractableZone>(&other)) {
        ShowFloorMark(false);
        // Set before the event, so a listener that calls TruckZone already gets this zone.
        truckZone_ = this;
        OnEnterZone.Invoke(this);
    }
    if (Carries<SecureIACollision>(&other)) ShowFloorMark(false);
}

void InteractableZone::OnTriggerExit(engine::Collider& other) {
    if (Carries<TriggerCheckInteractableZone>(&other)) {
        ShowFloorMark(true);
        // With overlapping zones the truck can enter A, enter B and then leave A: B stays the
        // current zone, while the exit event for A is still sent.
        if (truckZone_.get() == this) truckZone_ = nullptr;
        OnExitZone.Invoke(this);
    }
    if (Carries<SecureIACollision>(&other)) ShowFloorMark(true);
}

InteractableZone* InteractableZone::TruckZone() {
    return truckZone_.get();
}

// On false `type` keeps its old value, so the result has to be tested before the kind is used.
bool InteractableZone::KindOfPlaceholder(std::string_view name, InteractableZoneType& type) {
    if (name == "zona_nafta")
        type = InteractableZoneType::Surtidor;
    else if (name == "zona_taller")
        type = InteractableZoneType::Taller;
    else if (name == "zona_aire")
        type = InteractableZoneType::Inflador;
    else
        return false;
    return true;
}

InteractableZone* InteractableZone::Build(engine::GameObject& placeholder, InteractableZoneType type) {
    // Floor sizes of the kinds, m: a pump lane, a workshop bay, an inflator spot.
    const float width = type == InteractableZoneType::Taller ? 6.0f : 4.5f;
    const float length = type == InteractableZoneType::Taller ? 12.0f : 8.0f;
    engine::Transform* root = placeholder.transform();
    engine::Renderer* mark =
        ZoneLooks::Paint("FloorMark", root, engine::Vector3::zero(), width, length, ZoneLooks::kServicePaint);
    auto* trigger = placeholder.AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(engine::Vector3(width, 3.0f, length));
    // A centre at 1.5 m with a height of 3 m makes the box reach from the placeholder's own level
    // up to 3 m.
    trigger->SetCenter(engine::Vector3(0, 1.5f, 0));
    auto* zone = placeholder.AddComponent<InteractableZone>();
    zone->mr = mark;
    // Until this assignment the zone carries the default data, which is of the diagnosis kind.
    zone->zoneData = InteractableZoneData::Of(type);
    return zone;
}

}  // namespace game
