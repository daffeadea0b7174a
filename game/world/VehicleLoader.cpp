#include "game/world/VehicleLoader.h"

#include "game/truck/TruckLoader.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

Vehicle* VehicleLoader::LoadTruckForGame(const std::shared_ptr<TruckSaveData>& truckData,
                                         const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    Vehicle* vehicle =
        TruckLoader::Load(truckData, position, rotation, [&](engine::GameObject& go, Vehicle& truck) {
            LevelManager* level = LevelManager::Instance();
            level->currentVehicleGo = &go;
            level->currentVehicle = &truck;
            level->currentVehicleData = truckData;
        });
    if (vehicle) OnTruckLoadedForGame.Invoke(*truckData, *vehicle);
    return vehicle;
}

}  // namespace game
