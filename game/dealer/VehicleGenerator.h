#pragma once

#include <memory>

#include "game/data/TruckSaveData.h"

namespace game {

class TruckSpecs;

// Minimal form until the dealer is built: the record of a new truck straight from the factory, with
// the model's stock parts, full tanks and tyres, and every axle at its middle height.
class VehicleGenerator {
  public:
    static std::shared_ptr<TruckSaveData> GenerateNewTruck(const TruckSpecs& specs);
};

}  // namespace game
