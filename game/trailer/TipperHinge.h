#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSettings.h"

namespace game {

// A hinge turning its object about a local axis through the object's origin: the tipper body, its
// tail door, the tilting cab. A driven hinge (the body, the cab) follows its spring's target angle
// (the spring is far stiffer than what it carries is heavy); a hanging hinge (the tail door) swings
// to keep its object plumb within its limits. They are moved with the truck's body rather than as
// bodies of their own, so they follow the truck wherever it is placed or teleported.
class TipperHinge : public engine::Behaviour {
  public:
    engine::Vector3 axis = engine::Vector3::left();  // local; positive angles raise the front
    bool hangs = false;                              // the tail door: swings free within its limits
    float swingRate = 6.0f;                          // 1/s, how fast a hanging hinge settles

    const engine::JointSpring& spring() const { return spring_; }
    void SetSpring(const engine::JointSpring& s) { spring_ = s; }
    const engine::JointLimits& limits() const { return limits_; }
    void SetLimits(const engine::JointLimits& l) { limits_ = l; }
    // Current angle from the rest pose, degrees.
    float angle() const { return angle_; }

    // Keeps `t` at its present pose on the hinged object as it turns, without making it a child: the
    // truck's cargo holder stays the truck's own child, where the truck reads its place.
    void Carry(engine::Transform& t);

    void Awake() override;
    void FixedUpdate() override;

  private:
    struct Carried {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 localPosition;     // m, on the hinged object
        engine::Quaternion localRotation;  // on the hinged object
    };
    std::vector<Carried> carried_;
    float carriedAngle_ = 0.0f;  // degrees, the angle the carried objects were last placed at

    engine::JointSpring spring_;
    engine::JointLimits limits_{0.0f, 0.0f, 0.0f};
    engine::Quaternion rest_;
    float angle_ = 0.0f;
    float appliedAngle_ = -1.0e9f;  // degrees last set on the transform
};

}  // namespace game
