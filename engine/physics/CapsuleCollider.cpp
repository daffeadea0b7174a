#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (!physics_detail::IsFinite(center)) {
        Log::Errorf("[CapsuleCollider] '{}': the centre must be finite.", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!physics_detail::IsFinite(radius) || radius < 0) {
        Log::Errorf("[CapsuleCollider] '{}': the radius must be finite and not negative, got {}.", name(),
                    radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!physics_detail::IsFinite(height) || height < 0) {
        Log::Errorf("[CapsuleCollider] '{}': the height must be finite and not negative, got {}.", name(),
                    height);
        return;
    }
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
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float r = radius_ * across;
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
