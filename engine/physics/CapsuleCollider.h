#pragma once

#include "engine/physics/PrimitiveCollider.h"

namespace engine {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height includes both caps.
class CapsuleCollider : public PrimitiveCollider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // refused when negative or not finite
    float height() const { return height_; }
    void SetHeight(float height);  // refused when negative or not finite
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
