#pragma once

// What a hold-to-charge action pours lives with the on-foot services that announce it; fuel, oil
// and coolant are paid in money, premium fuel in premium money.
#include "game/control/PropActionType.h"

namespace game {

// The fluid a level gauge shows.
enum class FluidType { Fuel = 0, Lubricant = 1, Coolant = 2 };

}  // namespace game
