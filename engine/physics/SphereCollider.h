#pragma once

#include "engine/physics/PrimitiveCollider.h"

namespace engine {

// A sphere: centre in local space and radius in metres (scaled by the largest axis of the object).
class SphereCollider : public PrimitiveCollider {
  public:
    float radius() const { return radius_; }
    // Refused (error logged) when negative or not finite.
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
