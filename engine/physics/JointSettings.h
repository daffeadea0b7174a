#pragma once

#include <limits>

namespace engine {

// A spring pulling towards a target: spring in N/m (or N·m/rad), damper in N·s/m (or N·m·s/rad).
// For a wheel's suspension, targetPosition is the rest point along the travel (0 fully extended,
// 1 fully compressed); for a hinge it is an angle in degrees.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};

// A hinge motor: target speed in degrees per second, reached with at most force (N·m).
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;
};

// Hinge angle limits in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
};

// A configurable joint's limit: metres for linear limits, degrees for angular ones.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
};

// Softness of a limit: 0 spring means a hard limit.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;
};

// A drive of a configurable joint axis towards its target position and velocity.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::max();
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

}  // namespace engine
