#pragma once

#include "engine/core/Core.h"

namespace game {

// A prop that spins about the world axes (fans, signs, toys on a roof).
class Rotate : public engine::Behaviour {
  public:
    engine::Vector3 axisSpeed;  // degrees per second about world x, y, z

    void FixedUpdate() override {
        transform()->Rotate(axisSpeed * engine::Time::deltaTime(), engine::Space::World);
    }
};

}  // namespace game
