#pragma once

#include "engine/core/Core.h"

namespace game {

class ScenographyVehicle;

// Builds a parked scenery truck, with or without a semi-trailer, under a map part: plain painted
// boxes and wheels, kinematic bodies with their wheel colliders off, and a blob shadow each.
class ParkedRigBuilder {
  public:
    static ScenographyVehicle* Build(engine::Transform* parent, const engine::Vector3& at, float yaw,
                                     bool withTrailer, int seed);
};

}  // namespace game
