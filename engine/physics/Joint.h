#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct JointData;
struct JointAxes;
class PhysicsWorld;
}  // namespace physics_detail

// Base of the joints: ties the Rigidbody on this object to connectedBody (or to the world when none).
// The joint's zero pose is the relative pose at the moment it connects. A joint whose force or torque
// exceeds its break values is removed: `broken` and `anyJointBroken` are raised, then the component
// is destroyed (references to it read null).
class Joint : public Component {
  public:
    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    // Attaches to another body (null: to the world), measuring the zero pose now.
    void SetConnectedBody(Rigidbody* body);
    // Joint position in this object's local space, m.
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // Where the anchor sits in the connected body's local space (world space without one); measured
    // when the joint connects.
    Vector3 connectedAnchor() const;
    // Primary joint axis in local space.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    float breakForce() const { return breakForce_; }  // N; infinity never breaks
    void SetBreakForce(float force);
    float breakTorque() const { return breakTorque_; }  // N·m
    void SetBreakTorque(float torque);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Force and torque the joint applied to this body in the last step (world, N and N·m).
    Vector3 currentForce() const;
    Vector3 currentTorque() const;

    // Raised with the force that broke the joint, before the joint is destroyed.
    Event<Joint&, float> broken;
    static inline Event<Joint&, float> anyJointBroken;

    void OnEnable() override;
    void OnDisable() override;

    physics_detail::JointData& data() const { return *data_; }

  protected:
    // Motion of each of the six axes in the joint frame and its settings.
    virtual void DescribeAxes(physics_detail::JointAxes& axes) const = 0;
    // The joint's secondary axis (local), for the frame's Y.
    virtual Vector3 secondaryAxisForFrame() const { return Vector3::up(); }
    // Re-applies limits, springs and motors without moving the zero pose.
    void SettingsChanged();
    // Rebuilds the joint, measuring the zero pose again.
    void FrameChanged();

  private:
    friend class physics_detail::PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_ = Vector3::zero();
    Vector3 axis_ = Vector3::right();
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    std::unique_ptr<physics_detail::JointData> data_;
};

}  // namespace engine
