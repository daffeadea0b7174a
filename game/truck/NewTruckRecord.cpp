#include "game/truck/NewTruckRecord.h"

#include "game/core/VehicleGenerator.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/Brake.h"

namespace game {

std::shared_ptr<TruckSaveData> NewTruckRecord::FromFactory(const TruckSpecs& specs) {
    std::shared_ptr<TruckSaveData> truck = VehicleGenerator::GenerateNewTruck(specs);
    truck->isOwned = true;
    // In the model's own paint, as the looks and the skins expect of the test ground's trucks.
    truck->bodyData->isBodyTinted = false;
    truck->bodyData->bodyTintColor = engine::Color();
    truck->chasisData->fuelLeft = float(specs.fuelCapacity);
    const float fullTank = Brake().airTanksMaxPressure;
    truck->brakeData->airPressTank1 = truck->brakeData->airPressTank2 = fullTank;
    return truck;
}

}  // namespace game
