/*
 * Checks and stores the settings of a six-axis joint and translates them into the per-axis arrays
 * of JointAxes. A setter writes an accepted value first and then reports it through
 * SettingsChanged, or through FrameChanged where the joint frame itself turns. DescribeAxes is the
 * reading side: it combines motions, limits, drives and targets and turns degrees into radians.
 * Indices 0 to 2 are linear X, Y, Z and 3 to 5 angular X, Y, Z, but there are only five drives.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine {

namespace {
// Negative limits pass: DescribeAxes takes the magnitude of the symmetric ones, and the X pair
// needs its signs.
bool LimitIsValid(const SoftJointLimit& l) {
    return std::isfinite(l.limit) && std::isfinite(l.bounciness);
}
bool SpringIsValid(const SoftJointLimitSpring& s) {
    return std::isfinite(s.spring) && s.spring >= 0 && std::isfinite(s.damper) && s.damper >= 0;
}
bool DriveIsValid(const JointDrive& d) {
    return std::isfinite(d.positionSpring) && d.positionSpring >= 0 && std::isfinite(d.positionDamper) &&
           d.positionDamper >= 0 && !std::isnan(d.maximumForce) && d.maximumForce >= 0;
}
}  // namespace

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    // The squared length is compared, so axes shorter than about 1e-6 are refused as having no
    // usable direction.
    if (!physics_detail::IsFinite(axis) || axis.sqrMagnitude() < 1e-12f) {
        Log::Errorf("[ConfigurableJoint] '{}': the secondary axis must be finite and not zero; refused.",
                    name());
        return;
    }
    secondaryAxis_ = axis;
    FrameChanged();
}

void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion m) {
    motion_[axis] = m;
    SettingsChanged();
}

// Generates one setter per limit field; a refused value leaves the old one in place and the joint
// is not notified.
#define HV_LIMIT_SETTER(Name, field, check)                                                                 \
    void ConfigurableJoint::Set##Name(decltype(field) const& v) {                                           \
        if (!check(v)) {                                                                                    \
            Log::Errorf("[ConfigurableJoint] '{}': " #Name " is not finite or negative; refused.", name()); \
            return;                                                                                         \
        }                                                                                                   \
        field = v;                                                                                          \
        SettingsChanged();                                                                                  \
    }
HV_LIMIT_SETTER(LinearLimit, linearLimit_, LimitIsValid)
HV_LIMIT_SETTER(LinearLimitSpring, linearLimitSpring_, SpringIsValid)
HV_LIMIT_SETTER(LowAngularXLimit, lowAngularXLimit_, LimitIsValid)
HV_LIMIT_SETTER(HighAngularXLimit, highAngularXLimit_, LimitIsValid)
HV_LIMIT_SETTER(AngularYLimit, angularYLimit_, LimitIsValid)
HV_LIMIT_SETTER(AngularZLimit, angularZLimit_, LimitIsValid)
HV_LIMIT_SETTER(AngularXLimitSpring, angularXLimitSpring_, SpringIsValid)
HV_LIMIT_SETTER(AngularYZLimitSpring, angularYZLimitSpring_, SpringIsValid)
#undef HV_LIMIT_SETTER

void ConfigurableJoint::SetDrive(int index, const JointDrive& d) {
    if (!DriveIsValid(d)) {
        Log::Errorf(
            "[ConfigurableJoint] '{}': a drive's spring, damper and maximum force must be 0 or more; "
            "refused.",
            name());
        return;
    }
    drive_[index] = d;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(const Vector3& p) {
    // A non-finite target is dropped without a log entry, and the previous target stays.
    if (!physics_detail::IsFinite(p)) return;
    targetPosition_ = p;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetVelocity(const Vector3& v) {
    if (!physics_detail::IsFinite(v)) return;
    targetVelocity_ = v;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& q) {
    if (!physics_detail::IsUsableRotation(q)) return;
    // Stored at unit length, because DescribeAxes reads Euler angles from it.
    targetRotation_ = Quaternion::Normalize(q);
    SettingsChanged();
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3& w) {
    if (!physics_detail::IsFinite(w)) return;
    targetAngularVelocity_ = w;
    SettingsChanged();
}

void ConfigurableJoint::DescribeAxes(physics_detail::JointAxes& axes) const {
    // One magnitude serves the three linear axes: a limit of -2 or 2 gives the range -2 to 2.
    const float lin = std::fabs(linearLimit_.limit);
    for (int i = 0; i < 3; ++i) {
        axes.motion[i] = motion_[i];
        axes.lower[i] = -lin;
        axes.upper[i] = lin;
    }
    const float d2r = Mathf::Deg2Rad;
    for (int i = 3; i < 6; ++i) axes.motion[i] = motion_[i];
    // Low and high are taken with their signs, so the X range can be lopsided: -30 and 90 degrees
    // become about -0.52 and 1.57 radians.
    axes.lower[3] = lowAngularXLimit_.limit * d2r;
    axes.upper[3] = highAngularXLimit_.limit * d2r;
    axes.lower[4] = -std::fabs(angularYLimit_.limit) * d2r;
    axes.upper[4] = std::fabs(angularYLimit_.limit) * d2r;
    axes.lower[5] = -std::fabs(angularZLimit_.limit) * d2r;
    axes.upper[5] = std::fabs(angularZLimit_.limit) * d2r;
    const Vector3 targetAngles = targetRotation_.eulerAngles();
    // Maps angles above 180 to their negative equivalent, so the target lies the short way round:
    // 350 degrees becomes -10, about -0.175 radians.
    auto wrap = [](float degrees) {
        return (degrees > 180.0f ? degrees - 360.0f : degrees) * Mathf::Deg2Rad;
    };
    const float targets[6] = {targetPosition_.x,    targetPosition_.y,    targetPosition_.z,
                              wrap(targetAngles.x), wrap(targetAngles.y), wrap(targetAngles.z)};
    const float velocities[6] = {targetVelocity_.x,        targetVelocity_.y,
                                 targetVelocity_.z,        targetAngularVelocity_.x,
                                 targetAngularVelocity_.y, targetAngularVelocity_.z};
    for (int i = 0; i < 6; ++i) {
        // Angular Y and Z share a drive, so i = 4 and i = 5 both read drive_[4].
        const JointDrive& d = drive_[i < 3 ? i : (i == 3 ? 3 : 4)];
        axes.driveSpring[i] = d.positionSpring;
        axes.driveDamper[i] = d.positionDamper;
        axes.driveMaxForce[i] = d.maximumForce;
        axes.target[i] = targets[i];
        axes.targetVelocity[i] = velocities[i];
        // The motor is on only for a nonzero target velocity with some force behind it; otherwise
        // the axis has just its spring and damper.
        axes.motor[i] = velocities[i] != 0 && d.maximumForce > 0;
        // DriveIsValid lets an infinite maximum force through; here it is capped to the largest
        // finite float, while driveMaxForce keeps the infinity.
        axes.motorMaxForce[i] = std::min(d.maximumForce, std::numeric_limits<float>::max());
    }
}

}  // namespace engine
