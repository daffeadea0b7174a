#pragma once

#include <memory>

#include "game/data/TruckSaveData.h"

namespace game {

class TruckSpecs;

// The record of a new truck straight from the factory: the model's stock parts, full tanks and
// tyres, and every axle at its middle height. The dealer sells trucks with it; the test ground
// spawns them with it.
class NewTruckRecord {
  public:
    static std::shared_ptr<TruckSaveData> FromFactory(const TruckSpecs& specs);
};

}  // namespace game
