#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Vehicle;
class MeshDeformDetection;

// Minimal form until the bodywork is built: the aerodynamic drag, the body damage read from the
// record, and the window sensors the truck hands it.
class Bodywork {
  public:
    float cx = 0.6f;              // drag coefficient
    float frontalSurface = 8.5f;  // m²
    float totalDamage = 0.0f;     // percent points
    std::vector<engine::Ref<MeshDeformDetection>> windowsMeshes;

    void Setup(Vehicle& vehicle);
    // A force against the motion along the body's forward axis, growing with the cube of the speed.
    void ApplyAerodynamicsForces(engine::Rigidbody& rb, float forwardVelocity) const;
    void ProcessCrashDamage();
};

}  // namespace game
