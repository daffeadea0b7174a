/*
 * Moves `setpoint` along x with the horizontal axis and lets `pid` drive `actual` after it.
 */
#include "game/core/PIDTest.h"

#include "engine/input/Input.h"

namespace game {

void PIDTest::Update() {
    if (!actual || !setpoint) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* target = setpoint->transform();
    engine::Transform* follower = actual->transform();
    target->Translate(engine::Vector3(engine::Input::GetAxis("Horizontal") * dt * speed, 0, 0),
                      engine::Space::World);
    // Read after the target has moved; the output is used directly as this frame's displacement.
    const float output = pid.Update(target->position().x, follower->position().x, dt);
    follower->Translate(engine::Vector3(output, 0, 0), engine::Space::World);
}

}  // namespace game
