#include "game/trailer/TipperHinge.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

void TipperHinge::Awake() {
    rest_ = transform()->localRotation();
}

void TipperHinge::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    float target = spring_.targetPosition;
    if (hangs) {
        // Plumb: undo the parent's tilt about the hinge's axis.
        const engine::Transform* parent = transform()->parent();
        const engine::Vector3 worldAxis = parent ? parent->TransformDirection(axis) : axis;
        const engine::Vector3 up = parent ? parent->up() : engine::Vector3::up();
        const engine::Vector3 plumbUp =
            engine::Vector3::ProjectOnPlane(engine::Vector3::up(), worldAxis).normalized();
        const float tilt =
            engine::Vector3::SignedAngle(plumbUp, engine::Vector3::ProjectOnPlane(up, worldAxis), worldAxis);
        target = std::clamp(-tilt, std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
        angle_ += (target - angle_) * engine::Mathf::Clamp01(dt * swingRate);
    } else {
        angle_ = target;
    }
    transform()->SetLocalRotation(rest_ * engine::Quaternion::AngleAxis(angle_, axis));
}

}  // namespace game
