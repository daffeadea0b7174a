#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace physics_detail {
struct ColliderData;
class PhysicsWorld;
}  // namespace physics_detail

// Base of every collider. A collider belongs to the nearest Rigidbody on its object or above it (one
// body, one compound shape); without one it is static. Triggers report overlaps instead of colliding.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    // The shared material (an asset), or null for the default one.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // The collider's own material: made on first use as a copy of the shared one, named
    // "<name> (Instance)", and used from then on.
    PhysicMaterial* material();
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    // What contacts use: the own copy, else the shared material, else the default.
    const PhysicMaterial& effectiveMaterial() const;

    // World-space box around the collider; empty (at the object's position) while disabled.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when inside). Boxes, spheres,
    // capsules and convex meshes only; other shapes return position.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }
    // A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    physics_detail::ColliderData& data() const { return *data_; }

  protected:
    // The collision shape at the given world scale, centred on the collider's centre; null when the
    // collider has no shape of its own (wheels) or cannot build one.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const;
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }
    // Whether the shape may belong to a body that the solver moves.
    virtual bool allowedOnDynamicBody() const { return true; }
    // Rebuilds the shape before the next step or query.
    void ShapeChanged();

  private:
    friend class physics_detail::PhysicsWorld;
    friend class Rigidbody;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    std::shared_ptr<PhysicMaterial> ownMaterial_;
    std::unique_ptr<physics_detail::ColliderData> data_;
};

}  // namespace engine
