#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Base of the box, sphere and capsule: a shape placed at a centre in the object's local space.
class PrimitiveCollider : public Collider {
  public:
    const Vector3& center() const { return center_; }
    // Refused (error logged) when not finite.
    void SetCenter(const Vector3& center);

  protected:
    Vector3 shapeCenter() const override { return center_; }
    // A length of the shape: finite and not negative, else an error naming it is logged.
    bool AcceptLength(float value, const char* what) const;

  private:
    Vector3 center_ = Vector3::zero();
};

}  // namespace engine
