#pragma once

#include "engine/physics/PrimitiveCollider.h"

namespace engine {

// A box: centre and full size in the object's local space.
class BoxCollider : public PrimitiveCollider {
  public:
    const Vector3& size() const { return size_; }
    // Refused (error logged) when a component is negative or not finite.
    void SetSize(const Vector3& size);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
