#pragma once

#include <limits>

#include "engine/math/Vector3.h"
#include "engine/physics/JointSettings.h"

namespace engine {
class ConfigurableJoint;
class GameObject;
}  // namespace engine

namespace game {

// What the trailer model sets on its coupling joint, kept so that a joint the physics removed when it
// broke can be built again as it came with the model.
struct CouplingJointSettings {
    engine::Vector3 anchor;                                      // m, the kingpin in the trailer's space
    engine::Vector3 axis = engine::Vector3::right();             // pitch
    engine::Vector3 secondaryAxis = engine::Vector3::up();       // yaw
    float breakForce = std::numeric_limits<float>::infinity();   // N
    float breakTorque = std::numeric_limits<float>::infinity();  // N·m
    engine::SoftJointLimit lowAngularXLimit{-15.0f, 0.0f};       // degrees
    engine::SoftJointLimit highAngularXLimit{15.0f, 0.0f};
    engine::SoftJointLimit angularYLimit{80.0f, 0.0f};
    engine::SoftJointLimit angularZLimit{5.0f, 0.0f};
    engine::SoftJointLimitSpring angularXLimitSpring;
    engine::SoftJointLimitSpring angularYZLimitSpring;

    // Reads them from a joint.
    static CouplingJointSettings Of(const engine::ConfigurableJoint& joint);
    // A new joint on `go` with these settings, every axis free and no connected body.
    engine::ConfigurableJoint* Build(engine::GameObject& go) const;
};

}  // namespace game
