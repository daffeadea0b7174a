#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point;         // world position on the other collider's surface
    Vector3 normal;        // world, pointing from the other collider towards this one
    float separation = 0;  // metres; negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, or null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    Vector3 impulse;           // N·s, total applied to this side during the step
    Vector3 relativeVelocity;  // m/s, the other side's velocity minus this side's, before the step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[i]; }
};

}  // namespace engine
