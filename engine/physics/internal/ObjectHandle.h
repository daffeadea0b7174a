#pragma once

#include <cstdint>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

// What a Bullet collision object stands for; its user pointer points here. The broadphase filter,
// the queries and the contact reports read it.
struct ObjectHandle {
    enum Kind : uint8_t { kCollider, kBody };
    Kind kind = kCollider;
    bool trigger = false;          // reports overlaps, never collides
    bool dynamic = false;          // moved by the solver (a body that is not kinematic)
    uint32_t layerBits = 0;        // layers of its colliders
    uint32_t collidesWith = 0;     // layers its colliders collide with
    Rigidbody* body = nullptr;     // the body it belongs to (itself for kBody), or null when static
    Collider* collider = nullptr;  // for kCollider
};

}  // namespace engine::physics_detail
