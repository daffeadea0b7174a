#pragma once

#include "engine/core/Core.h"

namespace game {

// Kinds of the action areas around the truck the driver can walk into.
enum class InteractableAreaType { TruckDoor = 0, FuelTank = 1, EngineBay = 2, Coupling = 3 };

// Minimal form until the on-foot player is built: an action area of the truck ("Triggers/Areas").
class InteractableArea : public engine::Behaviour {
  public:
    InteractableAreaType type = InteractableAreaType::TruckDoor;
};

}  // namespace game
