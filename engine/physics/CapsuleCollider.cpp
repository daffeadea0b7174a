/*
 * Validates capsule settings and turns them into a Bullet capsule along the chosen axis; each
 * accepted setter reports the change through ShapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptLength(radius, "the radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!AcceptLength(height, "the height")) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Errorf("[CapsuleCollider] '{}': the direction is 0, 1 or 2, got {}.", name(), axis);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    const float along = scale[direction_];
    // The larger of the two cross scales sets the radius, since a capsule's section must stay
    // round.
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float r = radius_ * across;
    // Bullet's height leaves out the caps: height 2 and radius 0.5 give 1. A squat capsule clamps
    // to 0, a sphere.
    const float cylinder = std::max(0.0f, height_ * along - 2.0f * r);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
