#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// How two materials' values meet at a contact. When the two sides differ, the later one in this list
// wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface properties of a collider: a shared asset, or a collider's own copy (see Collider::material).
class PhysicMaterial : public Object {
  public:
    explicit PhysicMaterial(std::string name = "Default");
    // A copy named "<name> (Instance)", as a collider makes of its shared material.
    std::shared_ptr<PhysicMaterial> Instantiate() const;

    float dynamicFriction() const { return dynamicFriction_; }  // sliding, 0..1 and above
    void SetDynamicFriction(float value);
    float staticFriction() const { return staticFriction_; }  // at rest
    void SetStaticFriction(float value);
    float bounciness() const { return bounciness_; }  // 0 no bounce .. 1 no energy lost
    void SetBounciness(float value);
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicMaterialCombine c) { frictionCombine_ = c; }
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicMaterialCombine c) { bounceCombine_ = c; }

    // The value two touching surfaces use.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

    // The material of colliders that have none.
    static const PhysicMaterial& Default();

  private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

}  // namespace engine
