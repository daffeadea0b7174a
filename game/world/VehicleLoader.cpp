/*
 * Hands a saved truck or trailer to its loader and ties the result to the level. The short
 * overloads pass a waiting place and no rotation to the full ones. There, a callback given to the
 * loader writes the object, component and record into LevelManager, and once the loader has
 * returned a vehicle the matching static event is raised. Listeners of that event can therefore
 * already read the level's current truck or trailer.
 */
#include "game/world/VehicleLoader.h"

#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLoader.h"
#include "game/truck/TruckLoader.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

Vehicle* VehicleLoader::LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData) {
    return LoadTruckForGame(truckData, TruckWaitingPlace(), engine::Quaternion::identity());
}

Vehicle* VehicleLoader::LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData,
                                         const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    // A null record ends here without a log line or an event.
    if (!truckData) return nullptr;
    engine::Log::Info("[VehicleLoader] Cargando " + truckData->truckSpecsId);
    Vehicle* vehicle =
        TruckLoader::Load(truckData, position, rotation, [&](engine::GameObject& go, Vehicle& truck) {
            // The lambda borrows truckData by reference, so it is valid only while this call runs.
            LevelManager* level = LevelManager::Instance();
            level->currentVehicleGo = &go;
            level->currentVehicle = &truck;
            level->currentVehicleData = truckData;
        });
    if (vehicle) OnTruckLoadedForGame.Invoke(*truckData, *vehicle);
    return vehicle;
}

Trailer* VehicleLoader::LoadTrailerForGame(const std::shared_ptr<TrailerSaveData>& trailerData) {
    // A waiting trailer hangs at 300 m and a waiting truck at 200 m, which keeps 100 m of height
    // between them.
    return LoadTrailerForGame(trailerData, TrailerWaitingPlace(), engine::Quaternion::identity());
}

Trailer* VehicleLoader::LoadTrailerForGame(const std::shared_ptr<TrailerSaveData>& trailerData,
                                           const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
    if (!trailerData) return nullptr;
    engine::Log::Info("[VehicleLoader] Cargando " + trailerData->trailerSpecsId);
    Trailer* trailer =
        TrailerLoader::Load(trailerData, position, rotation, [&](engine::GameObject& go, Trailer& t) {
            LevelManager* level = LevelManager::Instance();
            level->currentTrailerGo = &go;
            level->currentTrailer = &t;
            level->currentTrailerData = trailerData;
        });
    if (trailer) OnTrailerLoadedForGame.Invoke(*trailerData, *trailer);
    return trailer;
}

}  // namespace game
