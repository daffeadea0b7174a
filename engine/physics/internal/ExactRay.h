#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Bullet casts rays at convex shapes iteratively, which on a large box can be centimetres off (and a
// wheel on such ground jitters). Boxes and spheres are answered exactly here instead.
struct ExactRayResult {
    bool handled = false;  // the shape is a box or a sphere
    bool hit = false;
    float fraction = 1;
    btVector3 normal{0, 1, 0};
};

ExactRayResult ExactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                            const btVector3& to);

// The same for a collision object with a shape of its own (not a compound).
ExactRayResult ExactRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to);

}  // namespace engine::physics_detail
