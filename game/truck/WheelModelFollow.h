#pragma once

namespace engine {
class WheelCollider;
}

namespace game {

// Moves a wheel's model holder (the collider's first child) to the collider's simulated wheel: the
// holder's height follows the wheel's at most 4 m/s, its rotation is the wheel's (steer and spin).
struct WheelModelFollow {
    // False when the collider has no child to move.
    static bool Apply(engine::WheelCollider& collider, float dt);
};

}  // namespace game
