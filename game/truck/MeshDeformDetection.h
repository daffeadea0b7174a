#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until crash deformation is built: a glass or lamp crash sensor of the truck.
class MeshDeformDetection : public engine::Behaviour {
  public:
    bool isWindow = false;
};

}  // namespace game
