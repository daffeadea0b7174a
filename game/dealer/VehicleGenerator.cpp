/*
 * Hands the specs to NewTruckRecord::FromFactory and returns its record unchanged.
 */
#include "game/dealer/VehicleGenerator.h"

#include "game/truck/NewTruckRecord.h"

namespace game {

std::shared_ptr<TruckSaveData> VehicleGenerator::GenerateNewTruck(const TruckSpecs& specs) {
    return NewTruckRecord::FromFactory(specs);
}

}  // namespace game
