#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere: centre in local space and radius in metres (scaled by the largest axis of the object).
class SphereCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    // Refused (error logged) when negative or not finite.
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

  private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace engine
