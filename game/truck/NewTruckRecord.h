#pragma once

#include <memory>

#include "game/data/TruckSaveData.h"

namespace game {

class TruckSpecs;

// A new truck of the player's, ready to drive off: the generator's new truck in the model's own
// paint, with its tank filled and its air up. The test ground and the starter rig spawn it.
class NewTruckRecord {
  public:
    static std::shared_ptr<TruckSaveData> FromFactory(const TruckSpecs& specs);
};

}  // namespace game
