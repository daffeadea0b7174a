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
    // A hinge at rest leaves its object alone: a moved transform dirties everything it carries.
    if (angle_ != appliedAngle_) {
        appliedAngle_ = angle_;
        transform()->SetLocalRotation(rest_ * engine::Quaternion::AngleAxis(angle_, axis));
    }
    // Carried objects move only when the angle does: a holder under the truck's body that moved
    // would rebuild the body's shape.
    if (angle_ == carriedAngle_) return;
    carriedAngle_ = angle_;
    const engine::Transform* hinged = transform();
    for (const Carried& c : carried_) {
        engine::Transform* t = c.transform.get();
        if (!t) continue;
        t->SetPositionAndRotation(hinged->TransformPoint(c.localPosition),
                                  hinged->rotation() * c.localRotation);
    }
}

void TipperHinge::Carry(engine::Transform& t) {
    const engine::Transform* hinged = transform();
    carried_.push_back({&t, hinged->InverseTransformPoint(t.position()),
                        engine::Quaternion::Inverse(hinged->rotation()) * t.rotation()});
    carriedAngle_ = angle_;
}

}  // namespace game
