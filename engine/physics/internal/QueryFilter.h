/*
 * Decides what a physics query may see and names the collider behind a hit. PassObject is the
 * coarse test on a whole Bullet object, ColliderOfHit then turns the touched object into a
 * collider, and PassCollider tests that collider's own layer and trigger flag.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ObjectHandle.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine::physics_detail {

// Which objects and colliders a query may see.
struct QueryFilter {
    uint32_t mask = 0xFFFFFFFFu;
    bool triggers = true;
    const Rigidbody* ignoreBody = nullptr;

    bool PassObject(const btCollisionObject* object) const {
        auto* h = static_cast<const ObjectHandle*>(object->getUserPointer());
        if (!h) return false;
        if (ignoreBody && h->body == ignoreBody) return false;
        if ((h->layerBits & mask) == 0) return false;
        // A body passes here whatever its trigger flag; PassCollider settles that for the child
        // that was hit.
        return h->kind == ObjectHandle::kBody || triggers || !h->trigger;
    }
    bool PassCollider(const Collider* c) const {
        return c && (LayerMask::Bit(c->data().layer) & mask) != 0 && (triggers || !c->isTrigger());
    }
};

// The collider of an object that a query touched: for a body, the compound child by index.
inline Collider* ColliderOfHit(const btCollisionObject* object, int childIndex) {
    auto* h = static_cast<const ObjectHandle*>(object->getUserPointer());
    if (!h) return nullptr;
    if (h->kind == ObjectHandle::kCollider) return h->collider;
    const auto& children = h->body->data().byChildIndex;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
    // An index out of range still names a lone child; with none or several the answer is null,
    // which PassCollider refuses.
    return children.size() == 1 ? children[0] : nullptr;
}

}  // namespace engine::physics_detail
