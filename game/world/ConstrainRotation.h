#pragma once

#include "engine/core/Core.h"

namespace game {

// Keeps an object upright whatever its parent does (a sign on a swinging chain, a flag pole).
class ConstrainRotation : public engine::Behaviour {
  public:
    engine::Vector3 fixedRotation;  // world Euler angles, degrees

    void FixedUpdate() override { transform()->SetEulerAngles(fixedRotation); }
};

}  // namespace game
