// The map's service zones during a lesson: all hidden when the level is ready, the lesson's own shown,
// and the truck put where a lesson starts.

#include "engine/core/Scene.h"
#include "game/jobs/InteractableZone.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

engine::Transform* MapContainer() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->mapContainer.get() : nullptr;
}

}  // namespace

void UITutorial2::DisableAllInteractableZones() {
    interactableZones.clear();
    engine::Transform* map = MapContainer();
    if (!map) return;
    // Only the zones shown now: a zone hidden already stays out of the collection.
    for (InteractableZone* zone : map->GetComponentsInChildren<InteractableZone>(false)) {
        interactableZones.emplace_back(zone);
        zone->gameObject()->SetActive(false);
    }
}

void UITutorial2::EnableAllInteractableZones() {
    for (const engine::Ref<InteractableZone>& zone : interactableZones)
        if (zone) zone->gameObject()->SetActive(true);
}

void UITutorial2::ActivateOnlyOneSurtidorZones() {
    surtidorTutorial = nullptr;
    for (const engine::Ref<InteractableZone>& zone : interactableZones)
        if (zone && zone->zoneData.type == InteractableZoneType::Surtidor) {
            surtidorTutorial = zone;
            break;
        }
    InteractableZone* pump = surtidorTutorial.get();
    if (!pump) {
        engine::Log::Warning("[UITutorial2] The school's map has no fuel pump zone.");
        return;
    }
    if (engine::GameObject* spot = engine::GameObject::Find("SPSurtidorForTutorial")) {
        pump->transform()->SetPosition(spot->transform()->position());
        pump->transform()->SetRotation(spot->transform()->rotation());
    }
    pump->gameObject()->SetActive(true);
}

void UITutorial2::ActivateOnlyJobZones() {
    engine::Transform* map = MapContainer();
    if (!map) return;
    // The job's zones are placed by the level, not collected as service zones: shown by their kind.
    for (auto* zone : map->GetComponentsInChildren<InteractableZoneParkCarga>(true)) zone->gameObject()->SetActive(true);
    for (auto* zone : map->GetComponentsInChildren<InteractableZoneParkDescarga>(true))
        zone->gameObject()->SetActive(true);
}

void UITutorial2::MoveTruckToZoneTut5() {
    LevelManager* level = LevelManager::Existing();
    Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    engine::GameObject* spot = engine::GameObject::Find("SP_TruckForLesson5");
    if (!truck || !spot) {
        engine::Log::Warning("[UITutorial2] No place for the truck of lesson 5: it starts at the home.");
        return;
    }
    truck->Teleport(spot->transform()->position(), spot->transform()->rotation());
}

}  // namespace game
