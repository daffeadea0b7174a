/*
 * Ties a collider component to a physics world and answers geometric queries on its own shape.
 * Enabling registers it with the world of its scene, disabling or destroying removes it, and
 * shape, trigger and parent changes in between are passed on only while a world is set. Queries
 * start in ShapePose, which flushes the world and then finds the shape's pose; without one, each
 * query has its own fallback. Materials resolve apart from this: own instance, then shared, then
 * default.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"

namespace engine {

using physics_detail::ColliderData;
using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {

// World pose of the collider's shape as the physics world has it, or false without a shape.
bool ShapePose(const Collider& c, const btCollisionShape*& shape, btTransform& pose) {
    const ColliderData& d = c.data();
    // Must come before the reads below, since pending world changes may alter shape, object and
    // attachment.
    if (d.world) d.world->Flush();
    shape = d.shape.get();
    if (!shape) return false;
    if (d.object) {
        pose = d.object->getWorldTransform();
        return true;
    }
    if (d.inCompound && d.attached && d.childIndex >= 0) {
        const auto& body = d.attached->data();
        // The child transform is relative to the body, so the body's pose multiplies from the
        // left.
        pose = body.body->getWorldTransform() * body.compound->getChildTransform(d.childIndex);
        return true;
    }
    return false;
}

// Works in the shape's local space. When inside is set, the returned point is p itself.
btVector3 ClosestOnShape(const btCollisionShape& shape, const btVector3& p, bool& inside) {
    inside = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                              btClamped(p.z(), -h.z(), h.z()));
            // Nothing was clamped, so p lies in or on the box. With half extents 1, (3, 0.5, 0)
            // gives (1, 0.5, 0).
            inside = q == p;
            return q;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            const float len = p.length();
            inside = len <= r;
            return inside ? p : p * (r / len);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int axis = cap.getUpAxis();
            btVector3 q(0, 0, 0);
            // Nearest point of the core segment, which excludes the caps; from there the capsule
            // behaves like a sphere.
            q[axis] = btClamped(p[axis], -cap.getHalfHeight(), cap.getHalfHeight());
            const btVector3 d = p - q;
            const float len = d.length();
            inside = len <= cap.getRadius();
            return inside ? p : q + d * (cap.getRadius() / len);
        }
        default:
            break;
    }
    if (!shape.isConvex()) {
        inside = true;  // no answer for concave shapes: the position itself
        return p;
    }
    // The point becomes a sphere of radius 0, which turns the query into a convex distance test.
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(&shape), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA.setIdentity();
    in.m_transformA.setOrigin(p);
    in.m_transformB.setIdentity();
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0) {
        inside = true;
        return p;
    }
    // Shape B sits at the identity, so this point is in the shape's local space.
    return out.m_pointInWorld;
}

// Adds the triangle index to the closest hit, as the base class does not record it.
class SingleRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int triangle = -1;
};

}  // namespace

Collider::Collider() : data_(std::make_unique<ColliderData>()) {
    SetWatcherBits(1u << static_cast<int>(Transform::Watcher::Physics));
}

Collider::~Collider() {
    if (data_->world) data_->world->RemoveCollider(this);
}

void Collider::OnEnable() {
    PhysicsWorld::For(gameObject()->scene()).AddCollider(this);
}

void Collider::OnDisable() {
    if (data_->world) data_->world->RemoveCollider(this);
}

void Collider::OnTransformParentChanged() {
    // A new parent can put the collider under another rigidbody; the rebinding is only requested
    // here, and attachedRigidbody() flushes it when asked.
    if (data_->world) data_->world->RequestRebind(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (data_->world) data_->world->ColliderChanged(this);
}

void Collider::ShapeChanged() {
    if (data_->world) data_->world->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (data_->world && data_->needsRebind) data_->world->Flush();
    return data_->attached;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    // An own instance would otherwise keep winning in effectiveMaterial().
    ownMaterial_.reset();
}

PhysicMaterial* Collider::material() {
    // The first call creates this collider's own instance, which effectiveMaterial() returns from
    // then on; use that method to read without creating one.
    if (!ownMaterial_) {
        ownMaterial_ =
            sharedMaterial_ ? sharedMaterial_->Instantiate() : PhysicMaterial::Default().Instantiate();
    }
    return ownMaterial_.get();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    // Null drops the own instance and uncovers the shared or default material.
    ownMaterial_ = std::move(material);
}

const PhysicMaterial& Collider::effectiveMaterial() const {
    if (ownMaterial_) return *ownMaterial_;
    if (sharedMaterial_) return *sharedMaterial_;
    return PhysicMaterial::Default();
}

std::unique_ptr<btCollisionShape> Collider::BuildShape(const Vector3&) const {
    return nullptr;
}

Bounds Collider::bounds() const {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapePose(*this, shape, pose)) return Bounds(transform()->position(), Vector3::zero());
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    return Bounds::MinMax(FromBt(mn), FromBt(mx));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    if (!ShapePose(*this, shape, pose)) return position;
    bool inside = false;
    const btVector3 local = ClosestOnShape(*shape, pose.inverse() * ToBt(position), inside);
    // An inside point is returned untouched, without rounding from the trip through local space.
    return inside ? position : FromBt(pose * local);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    // Written as !(maxDistance > 0) so that NaN is refused too.
    if (!ShapePose(*this, shape, pose) || !physics_detail::IsFinite(ray.origin) ||
        !physics_detail::IsFinite(ray.direction) || !(maxDistance > 0)) {
        return false;
    }
    // An infinite length would make the end point infinite or NaN.
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * length);
    SingleRayCallback cb(from, to);
    // ShapePose succeeded, so there is either an own object or an attached body to read from.
    btCollisionObject* owner = data_->object ? data_->object.get() : data_->attached->data().body.get();
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), owner, shape, pose, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // A fraction of the cast length: 0.25 of 40 gives 10, in units of ray.direction's length.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = data_->attached;
    // A hit on a body's collider reports the body's transform, not the collider's.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : transform();
    hit.triangleIndex = shape->isConcave() ? cb.triangle : -1;
    return true;
}

}  // namespace engine
