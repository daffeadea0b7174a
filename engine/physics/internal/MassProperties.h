#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

// One collider of a body: its shape and pose in the body root's frame.
struct MassPart {
    const btCollisionShape* shape;
    btTransform pose;
};

struct MassResult {
    btTransform frame;  // centre of mass and principal axes in the root's frame
    btVector3 inertia;  // principal moments, kg·m²
};

// Mass spread over the parts by volume; the inertia about the centre of mass adds each part's offset
// (Bullet's compound shape leaves that term out).
MassResult ComputeMassProperties(const std::vector<MassPart>& parts, float mass, bool customCenter,
                                 const btVector3& center);

// Volume of a shape in m³ (the box around it for shapes without a formula).
float ShapeVolume(const btCollisionShape& shape);

}  // namespace engine::physics_detail
