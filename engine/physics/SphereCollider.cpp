/*
 * Keeps a checked radius and builds the Bullet sphere from it, calling ShapeChanged after an
 * accepted change.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!AcceptLength(radius, "the radius")) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    // Radius 0.5 under scale (1, 3, 2) gives a sphere of radius 1.5.
    return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
