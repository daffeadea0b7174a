#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSettings.h"

namespace engine {

namespace physics_detail {
struct WheelData;
class VehicleSolver;
}  // namespace physics_detail

// Tyre force against slip, as a fraction of the wheel's load, times stiffness. Two pieces: a rise
// from (0, 0) to (extremumSlip, extremumValue) with a flat top, then a fall (or rise) to
// (asymptoteSlip, asymptoteValue), flat beyond. Forward slip is the slip ratio (wheel rim speed minus
// ground speed, over ground speed); sideways slip is the slip angle in radians.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Force per newton of load at |slip|.
    float Evaluate(float slip) const;
    // Slope of Evaluate at |slip|, per unit of slip.
    float Slope(float slip) const;
    // The largest value the curve reaches.
    float peak() const;
};

// The ground contact of a wheel during the last step.
struct WheelHit {
    Vector3 point;        // world contact point
    Vector3 normal;       // ground normal
    Vector3 forwardDir;   // wheel rolling direction along the ground
    Vector3 sidewaysDir;  // to the wheel's right along the ground
    float force = 0;      // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;  // the ground collider (valid until it is destroyed)
};

// A ray-cast wheel of our own: suspension (spring, damper, target position, travel), tyre friction
// curves, wheel spin from motor and brake torque, sub-stepped per body by speed. Sits on a child of
// the body; the suspension runs along the object's down axis from centre.
class WheelCollider : public Collider {
  public:
    WheelCollider();
    ~WheelCollider() override;

    float radius() const { return radius_; }  // m
    void SetRadius(float r);
    float mass() const { return mass_; }  // kg, for the wheel's inertia 0.5·m·r²
    void SetMass(float m);
    float wheelDampingRate() const { return wheelDampingRate_; }  // N·m·s/rad
    void SetWheelDampingRate(float rate);
    float suspensionDistance() const { return suspensionDistance_; }  // m of travel
    void SetSuspensionDistance(float d);
    // Height above the contact point at which the wheel pushes the body, m.
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float d);
    const Vector3& center() const { return center_; }  // wheel centre at full compression, local
    void SetCenter(const Vector3& c);
    const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    void SetSuspensionSpring(const JointSpring& s);
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& c);
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& c);

    float motorTorque() const { return motorTorque_; }  // N·m, positive drives forwards
    void SetMotorTorque(float t);
    float brakeTorque() const { return brakeTorque_; }  // N·m, never reverses the wheel
    void SetBrakeTorque(float t);
    float steerAngle() const { return steerAngle_; }  // degrees about the up axis, positive right
    void SetSteerAngle(float degrees);

    // Wheel speed, revolutions per minute.
    float rpm() const;
    bool isGrounded() const;
    // Share of the body's mass this wheel carries around the centre of mass, kg.
    float sprungMass() const;
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: centre of the wheel and its rotation (steer and spin).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Sub-steps per physics step for the wheels of this body: stepsBelowThreshold while the body is
    // slower than speedThreshold (m/s), stepsAboveThreshold otherwise.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    // Sub-steps used by the last step.
    int lastSubsteps() const;

    physics_detail::WheelData& wheel() const { return *wheel_; }

  protected:
    bool AcceptPositive(float value, const char* what, bool allowZero) const;

  private:
    friend class physics_detail::VehicleSolver;
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float wheelDampingRate_ = 0.25f;
    float suspensionDistance_ = 0.3f;
    float forceAppPointDistance_ = 0.0f;
    Vector3 center_ = Vector3::zero();
    JointSpring suspensionSpring_{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;
    std::unique_ptr<physics_detail::WheelData> wheel_;
};

}  // namespace engine
