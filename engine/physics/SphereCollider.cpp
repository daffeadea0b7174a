#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (!physics_detail::IsFinite(center)) {
        Log::Errorf("[SphereCollider] '{}': the centre must be finite.", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!physics_detail::IsFinite(radius) || radius < 0) {
        Log::Errorf("[SphereCollider] '{}': the radius must be finite and not negative, got {}.", name(),
                    radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
