#pragma once

#include "engine/core/Core.h"

namespace game {

class IAVehicle;

// The traffic's own vehicles, made in code from the shared palette: a car, a van, a bus and a truck
// with a semi-trailer, each in several colours, on wheel colliders, with head, brake, tail and turn
// lamps.
class AIFleetBuilder {
  public:
    enum class Kind { Car, Van, Bus, Truck };

    // The kind and colour of the pool's `index`-th vehicle: mostly cars, some vans, trucks and buses.
    static Kind KindFor(int index);
    static IAVehicle* Build(engine::Transform* parent, Kind kind, int colour);
    static IAVehicle* BuildForPool(engine::Transform* parent, int index);
};

}  // namespace game
