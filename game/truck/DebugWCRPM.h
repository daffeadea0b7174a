#pragma once

#include "engine/core/Core.h"
#include "engine/physics/WheelCollider.h"

namespace game {

// A developer probe on a wheel collider's object: the wheel's speed each physics step, to watch.
class DebugWCRPM : public engine::Behaviour {
  public:
    engine::Ref<engine::WheelCollider> wc;
    float rpm = 0.0f;  // rpm, last reading

    void Start() override { wc = GetComponent<engine::WheelCollider>(); }
    void FixedUpdate() override {
        if (const engine::WheelCollider* wheel = wc.get()) rpm = wheel->rpm();
    }
};

}  // namespace game
