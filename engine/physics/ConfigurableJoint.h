/*
 * Declares a joint whose axes are set up one by one, as public setters over a few shared arrays
 * and limit fields. The motion and drive setters funnel into SetMotion and SetDrive with a fixed
 * index, and the protected overrides pass the stored state on in the form the base class asks for.
 * Settings can be made in any order, since a setter touches only its own value, and a refused
 * value leaves the old one standing.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace engine {

// Six axes in the joint frame (X = axis, Y = secondaryAxis, Z = their cross product), each locked,
// limited or free, with optional soft limits and drives.
class ConfigurableJoint : public Joint {
  public:
    const Vector3& secondaryAxis() const { return secondaryAxis_; }
    // Refuses non-finite or near-zero axes; an accepted one makes the joint measure its zero pose
    // again.
    void SetSecondaryAxis(const Vector3& axis);

    // Slots 0 to 2 hold linear motion and 3 to 5 angular motion; DescribeAxes copies them in the
    // same order.
    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    // Linear limit, m, the same on the three limited axes (±limit).
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    // The sign is ignored when the limit is applied, so -0.5 acts as 0.5.
    void SetLinearLimit(const SoftJointLimit& l);
    // Softness and bounciness of the limits are kept with the joint, but its limits stay hard.
    const SoftJointLimitSpring& linearLimitSpring() const { return linearLimitSpring_; }
    void SetLinearLimitSpring(const SoftJointLimitSpring& s);
    // Angular limits, degrees: X between low and high, Y and Z within ±limit.
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    // Taken with its sign, unlike the Y and Z limits: a low of -45 allows 45 degrees to the
    // negative side.
    void SetLowAngularXLimit(const SoftJointLimit& l);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& l);
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& l);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& l);
    const SoftJointLimitSpring& angularXLimitSpring() const { return angularXLimitSpring_; }
    void SetAngularXLimitSpring(const SoftJointLimitSpring& s);
    const SoftJointLimitSpring& angularYZLimitSpring() const { return angularYZLimitSpring_; }
    void SetAngularYZLimitSpring(const SoftJointLimitSpring& s);

    // Drives towards targetPosition (m) / targetRotation and targetVelocity (m/s) /
    // targetAngularVelocity (rad/s), in the joint frame.
    const JointDrive& xDrive() const { return drive_[0]; }
    const JointDrive& yDrive() const { return drive_[1]; }
    const JointDrive& zDrive() const { return drive_[2]; }
    const JointDrive& angularXDrive() const { return drive_[3]; }
    // One drive serves both angular Y and angular Z, which is why six axes need only five drives.
    const JointDrive& angularYZDrive() const { return drive_[4]; }
    void SetXDrive(const JointDrive& d) { SetDrive(0, d); }
    void SetYDrive(const JointDrive& d) { SetDrive(1, d); }
    void SetZDrive(const JointDrive& d) { SetDrive(2, d); }
    void SetAngularXDrive(const JointDrive& d) { SetDrive(3, d); }
    void SetAngularYZDrive(const JointDrive& d) { SetDrive(4, d); }
    const Vector3& targetPosition() const { return targetPosition_; }
    // Moving a target leaves the measured zero pose alone, so it can be changed while the joint is
    // connected.
    void SetTargetPosition(const Vector3& p);
    const Vector3& targetVelocity() const { return targetVelocity_; }
    // An axis runs as a motor when its component here is nonzero and its drive's maximum force is
    // above 0.
    void SetTargetVelocity(const Vector3& v);
    const Quaternion& targetRotation() const { return targetRotation_; }
    // Unusable rotations are ignored silently; others are normalized before they are stored.
    void SetTargetRotation(const Quaternion& q);
    const Vector3& targetAngularVelocity() const { return targetAngularVelocity_; }
    void SetTargetAngularVelocity(const Vector3& w);

  protected:
    // Fills in motion, limits, drive and motor values for the six axes, with angles in radians.
    void DescribeAxes(physics_detail::JointAxes& axes) const override;
    Vector3 secondaryAxisForFrame() const override { return secondaryAxis_; }

  private:
    // Stores without a range check; axis must be 0 to 5, as the public setters pass it.
    void SetMotion(int axis, ConfigurableJointMotion m);
    // index must be 0 to 4; a drive with a negative or NaN value is logged and ignored.
    void SetDrive(int index, const JointDrive& d);

    Vector3 secondaryAxis_ = Vector3::up();
    // Free everywhere by default, so a new joint restrains nothing until an axis is set.
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimitSpring linearLimitSpring_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    SoftJointLimitSpring angularXLimitSpring_;
    SoftJointLimitSpring angularYZLimitSpring_;
    // All zero by default, so a target velocity alone starts no motor: the maximum force must be
    // raised too.
    JointDrive drive_[5] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Vector3 targetPosition_ = Vector3::zero();
    Vector3 targetVelocity_ = Vector3::zero();
    Quaternion targetRotation_ = Quaternion::identity();
    Vector3 targetAngularVelocity_ = Vector3::zero();
};

}  // namespace engine
