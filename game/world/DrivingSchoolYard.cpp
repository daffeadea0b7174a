#include "game/world/DrivingSchoolYard.h"

#include "engine/core/Log.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/GameMapManager.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// A named place under the map, so that it moves with the floating origin.
void Place(LevelManager& level, const char* name, const engine::Vector3& position,
           const engine::Quaternion& rotation) {
    engine::GameObject* point = engine::GameObject::Create(name);
    point->transform()->SetPosition(position);
    point->transform()->SetRotation(rotation);
    if (engine::Transform* map = level.mapContainer.get()) point->transform()->SetParent(map, true);
}

// The first pump's zone of the first gas station: the world builder leaves it named as its placeholder.
engine::Transform* FirstPump() {
    GameMapManager* map = GameMapManager::Existing();
    if (!map) return nullptr;
    for (const engine::Ref<EdificioGame>& station : map->gasStations) {
        engine::Transform* zones = station ? station->transform()->Find("contenedor/zonas_interactivas") : nullptr;
        if (!zones) continue;
        for (engine::Transform* zone : zones->children())
            if (zone->gameObject()->name() == "zona_nafta") return zone;
    }
    return nullptr;
}

}  // namespace

void DrivingSchoolYard::AddLessonPoints(LevelManager& level) {
    if (engine::Transform* pump = FirstPump())
        Place(level, "SPSurtidorForTutorial", pump->position(), pump->rotation());
    else
        engine::Log::Warning("[DrivingSchoolYard] The school's map has no pump: lesson 4 keeps the zones where they are.");

    Vehicle* truck = level.currentVehicle.get();
    Trailer* trailer = level.currentTrailer.get();
    engine::Transform* plate = truck ? truck->transform()->Find("TriggerPlato") : nullptr;
    engine::Transform* pin = trailer && trailer->pernoCollider ? trailer->pernoCollider->transform() : nullptr;
    if (!plate || !pin) return;  // a lesson without a trailer needs no place in front of one
    // The truck turned as the trailer stands, its plate the gap ahead of the kingpin, on the ground.
    const engine::Quaternion rotation = trailer->transform()->rotation();
    const engine::Vector3 plateLocal = truck->transform()->InverseTransformPoint(plate->position());
    const engine::Vector3 forward = rotation * engine::Vector3::forward();
    engine::Vector3 at = pin->position() + forward * kCouplingGap - rotation * plateLocal;
    at.y = truck->transform()->position().y;
    Place(level, "SP_TruckForLesson5", at, rotation);
}

}  // namespace game
