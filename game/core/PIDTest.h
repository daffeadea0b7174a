#pragma once

#include "engine/core/Core.h"
#include "game/core/PID.h"

namespace game {

// A test-scene rig for the PID controller: the horizontal axis moves `setpoint`, the controller
// moves `actual` after it.
class PIDTest : public engine::Behaviour {
  public:
    PID pid{1.0f, 0.0f, 0.0f};
    float speed = 1.0f;
    engine::Ref<engine::GameObject> actual;
    engine::Ref<engine::GameObject> setpoint;

    void Update() override;
};

}  // namespace game
