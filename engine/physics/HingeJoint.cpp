/*
 * Models a hinge as a six-axis joint with everything locked except angular X, index 3. Setters
 * check and store limits, spring and motor in degrees and then call SettingsChanged; DescribeAxes
 * converts them to radians. The angle and velocity getters go the other way, reading the live
 * Bullet constraint and bodies and returning degrees.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}

// Equal min and max are accepted. The values are stored even while useLimits_ is off.
void HingeJoint::SetLimits(const JointLimits& l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max) || l.min > l.max) {
        Log::Errorf("[HingeJoint] '{}': limits must be finite with min <= max; refused.", name());
        return;
    }
    limits_ = l;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool use) {
    useSpring_ = use;
    SettingsChanged();
}

void HingeJoint::SetSpring(const JointSpring& s) {
    if (!std::isfinite(s.spring) || s.spring < 0 || !std::isfinite(s.damper) || s.damper < 0 ||
        !std::isfinite(s.targetPosition)) {
        Log::Errorf("[HingeJoint] '{}': the spring must be finite and not negative; refused.", name());
        return;
    }
    spring_ = s;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    SettingsChanged();
}

void HingeJoint::SetMotor(const JointMotor& m) {
    if (!std::isfinite(m.targetVelocity) || !std::isfinite(m.force) || m.force < 0) {
        Log::Errorf(
            "[HingeJoint] '{}': the motor's speed and force must be finite, the force not negative; "
            "refused.",
            name());
        return;
    }
    motor_ = m;
    SettingsChanged();
}

// The secondary axis must not run parallel to the hinge axis, or the frame would have no defined
// Y. Within about 8 degrees of up or down (cosine 0.99) forward is used: axis (0, 1, 0) gives a
// dot of 1 and so forward, (1, 0, 0) gives 0 and so up.
Vector3 HingeJoint::secondaryAxisForFrame() const {
    const Vector3 a = axis().normalized();
    return std::fabs(Vector3::Dot(a, Vector3::up())) < 0.99f ? Vector3::up() : Vector3::forward();
}

void HingeJoint::DescribeAxes(physics_detail::JointAxes& axes) const {
    for (int i = 0; i < 6; ++i) axes.motion[i] = ConfigurableJointMotion::Locked;
    axes.motion[3] = useLimits_ ? ConfigurableJointMotion::Limited : ConfigurableJointMotion::Free;
    axes.lower[3] = limits_.min * Mathf::Deg2Rad;
    axes.upper[3] = limits_.max * Mathf::Deg2Rad;
    if (useSpring_) {
        axes.driveSpring[3] = spring_.spring;
        axes.driveDamper[3] = spring_.damper;
        axes.target[3] = spring_.targetPosition * Mathf::Deg2Rad;
    }
    // Separate from the spring, so both may be filled in; 90 degrees/s becomes about 1.57
    // radians/s.
    if (useMotor_) {
        axes.motor[3] = true;
        axes.targetVelocity[3] = motor_.targetVelocity * Mathf::Deg2Rad;
        axes.motorMaxForce[3] = motor_.force;
    }
}

float HingeJoint::angle() const {
    const auto& d = data();
    // Flush comes before the null test, because pending work may create or replace the constraint.
    if (d.world) d.world->Flush();
    if (!d.constraint) return 0.0f;
    // Bullet caches the joint angles, so they are recomputed from the current body poses before
    // being read.
    d.constraint->calculateTransforms();
    return d.constraint->getAngle(0) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    const auto& d = data();
    if (!d.constraint || !d.bodyA) return 0.0f;
    // Column 0 of the joint frame on body A is the hinge axis in world space.
    const btVector3 axisWorld = d.constraint->getCalculatedTransformA().getBasis().getColumn(0);
    btVector3 w = d.bodyA->data().body->getAngularVelocity();
    // Without a second body the joint is tied to the world, which does not turn.
    if (d.bodyB) w -= d.bodyB->data().body->getAngularVelocity();
    return w.dot(axisWorld) * Mathf::Rad2Deg;
}

}  // namespace engine
