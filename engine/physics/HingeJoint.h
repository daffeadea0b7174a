#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace engine {

// Turns about one axis only, with optional limits, a spring towards an angle and a motor.
class HingeJoint : public Joint {
  public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& l);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use);
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& s);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& m);

    // Current angle from the zero pose, degrees, and angular speed about the axis, degrees/s.
    float angle() const;
    float velocity() const;

  protected:
    void DescribeAxes(physics_detail::JointAxes& axes) const override;
    Vector3 secondaryAxisForFrame() const override;

  private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
    bool useMotor_ = false;
    JointMotor motor_;
};

}  // namespace engine
