#pragma once

#include "engine/core/Core.h"
#include "engine/math/Random.h"

namespace game {

// A windmill's rotor: it starts at a random angle and turns at its own random pace, so the mills
// of a farm never move in step.
class MolinoRotacion : public engine::Behaviour {
  public:
    engine::Vector3 axisSpeed;  // degrees per second about the rotor's own axes
    float initRotation = 0.0f;  // degrees

    void Start() override {
        initRotation = float(engine::Random::Range(0, 180));
        transform()->SetLocalEulerAngles(engine::Vector3(0, 0, initRotation));
        axisSpeed = engine::Vector3(0, 0, float(engine::Random::Range(20, 30)));
    }
    void FixedUpdate() override {
        transform()->Rotate(axisSpeed * engine::Time::deltaTime(), engine::Space::Self);
    }
};

}  // namespace game
