#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box: centre and full size in the object's local space.
class BoxCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    // Refused (error logged) when a component is negative or not finite.
    void SetSize(const Vector3& size);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

  private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
