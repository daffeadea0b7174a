#include "game/jobs/JobsRegistration.h"

#include <vector>

#include "game/jobs/InteractableZone.h"
#include "game/jobs/JobEvents.h"
#include "game/jobs/ParkZoneTemplate.h"
#include "game/jobs/ParkingMarkers.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/GPS.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

engine::EventHandle truckLoaded, trailerLoaded, delivered, worldCreated, cargoOnTruck, cargoOnTrailer;
bool registered = false;

// Every service-zone placeholder under `root`.
void PlaceServiceZones(engine::Transform& root) {
    std::vector<engine::Transform*> open{&root};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        InteractableZoneType type;
        if (InteractableZone::KindOfPlaceholder(t->gameObject()->name(), type)) {
            if (!t->gameObject()->GetComponent<InteractableZone>())
                InteractableZone::Build(*t->gameObject(), type);
            continue;
        }
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
}

}  // namespace

void RegisterJobs() {
    if (registered) return;
    registered = true;
    LevelManager::zoneFactory = [](bool loading) { return ParkZoneTemplate::Build(loading); };
    truckLoaded = VehicleLoader::OnTruckLoadedForGame +=
        [](const TruckSaveData&, Vehicle& truck) { ParkingMarkers::AddTo(*truck.gameObject()); };
    trailerLoaded = VehicleLoader::OnTrailerLoadedForGame +=
        [](const TrailerSaveData&, Trailer& trailer) { ParkingMarkers::AddTo(*trailer.gameObject()); };
    delivered = JobEvents::onLoadDelivered += [] {
        if (LevelManager* level = LevelManager::Existing()) level->CheckJobStatus();
    };
    // The navigator on the job turns from the loading zone to the client once the cargo is on.
    const auto retarget = [] {
        if (GPS* gps = GPS::OfLevelTruck()) gps->OnCargoLoaded();
    };
    cargoOnTruck = JobEvents::onTruckLoaded += retarget;
    cargoOnTrailer = JobEvents::onTrailerLoaded += retarget;
    worldCreated = GameMapManager::onWorldCreated += [] {
        const LevelManager* level = LevelManager::Existing();
        if (engine::Transform* map = level ? level->mapContainer.get() : nullptr) PlaceServiceZones(*map);
    };
}

void UnregisterJobs() {
    if (!registered) return;
    registered = false;
    LevelManager::zoneFactory = nullptr;
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded;
    JobEvents::onLoadDelivered -= delivered;
    GameMapManager::onWorldCreated -= worldCreated;
    JobEvents::onTruckLoaded -= cargoOnTruck;
    JobEvents::onTrailerLoaded -= cargoOnTrailer;
}

}  // namespace game
