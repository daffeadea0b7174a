/*
 * Checks and stores the settings of a ray-cast wheel and reports the state its simulation leaves
 * in the shared WheelData. A setter given a bad value logs it and keeps the previous setting, so
 * code reading the fields need not check them for NaN or infinity. The readouts look at the body
 * pointer in WheelData first where their result makes sense only on a body. The friction curve
 * stands apart from this: Evaluate gives its value and Slope the derivative of the same two
 * pieces, so a change to one must be matched in the other.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine {

using physics_detail::IsFinite;

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    // A zero extremumSlip skips the rise, which also keeps the division below from dividing by
    // zero. With slip 0.2 on the default curve, t is 0.5 and the value 1 · 0.5 · 1.5 = 0.75.
    if (extremumSlip > 0 && s < extremumSlip) {
        // Rises with slope 2·value/slip at zero and flattens at the extremum.
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    } else if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // A smoothstep between the two values, level at both ends, so it meets the rise and the
        // flat tail without a kink. Default curve at slip 0.6: t is 0.5, the blend 0.5 and the
        // value 0.75.
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

// Differentiates Evaluate with respect to |slip|, so the sign of the slip is lost here too. The
// default curve gives 2.5 at slip 0.2 and -1.875 at 0.6, negative because grip falls past the
// extremum.
float WheelFrictionCurve::Slope(float slip) const {
    const float s = std::fabs(slip);
    if (extremumSlip > 0 && s < extremumSlip) {
        const float t = s / extremumSlip;
        return extremumValue * (2.0f - 2.0f * t) / extremumSlip * stiffness;
    }
    // The test keeps the divisor above zero. Where asymptoteSlip is not the larger, the curve goes
    // straight to its flat tail, whose slope is 0.
    if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        return (asymptoteValue - extremumValue) * 6.0f * t * (1.0f - t) / (asymptoteSlip - extremumSlip) *
               stiffness;
    }
    return 0.0f;
}

float WheelFrictionCurve::peak() const {
    // Neither piece overshoots its end values, so the larger of the two bounds the curve.
    return std::max(extremumValue, asymptoteValue) * stiffness;
}

WheelCollider::WheelCollider() : wheel_(std::make_unique<physics_detail::WheelData>()) {
    // The suspension starts at full travel.
    wheel_->extension = suspensionDistance_;
}

// Defined here because the header only forward-declares WheelData, and unique_ptr needs the
// complete type to delete it.
WheelCollider::~WheelCollider() = default;

bool WheelCollider::AcceptPositive(float value, const char* what, bool allowZero) const {
    // The finite test must stay: infinity would pass the comparison with 0.
    if (std::isfinite(value) && (value > 0 || (allowZero && value == 0))) return true;
    Log::Errorf("[WheelCollider] '{}': {} must be finite and {}, got {}; refused.", name(), what,
                allowZero ? "not negative" : "above 0", value);
    return false;
}

void WheelCollider::SetRadius(float r) {
    if (AcceptPositive(r, "radius", false)) radius_ = r;
}

void WheelCollider::SetMass(float m) {
    if (AcceptPositive(m, "mass", false)) mass_ = m;
}

void WheelCollider::SetWheelDampingRate(float rate) {
    if (AcceptPositive(rate, "wheelDampingRate", true)) wheelDampingRate_ = rate;
}

void WheelCollider::SetSuspensionDistance(float d) {
    if (AcceptPositive(d, "suspensionDistance", true)) suspensionDistance_ = d;
}

void WheelCollider::SetForceAppPointDistance(float d) {
    if (!std::isfinite(d)) {
        Log::Errorf("[WheelCollider] '{}': forceAppPointDistance must be finite; refused.", name());
        return;
    }
    forceAppPointDistance_ = d;
}

void WheelCollider::SetCenter(const Vector3& c) {
    if (!IsFinite(c)) {
        Log::Errorf("[WheelCollider] '{}': the centre must be finite; refused.", name());
        return;
    }
    center_ = c;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& s) {
    // The whole spring is checked before anything is stored, so a refusal never leaves a mix of
    // old and new values. The target position is treated more gently: a finite 1.4 is accepted and
    // becomes 1.
    if (!AcceptPositive(s.spring, "suspension spring", true) ||
        !AcceptPositive(s.damper, "suspension damper", true) || !std::isfinite(s.targetPosition)) {
        return;
    }
    suspensionSpring_ = s;
    suspensionSpring_.targetPosition = std::clamp(s.targetPosition, 0.0f, 1.0f);
}

namespace {
bool CurveIsValid(const WheelFrictionCurve& c) {
    for (float v : {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffness}) {
        // Zero is allowed in any field; Evaluate and Slope guard their divisions against zero
        // slips themselves.
        if (!std::isfinite(v) || v < 0) return false;
    }
    return true;
}
}  // namespace

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& c) {
    if (!CurveIsValid(c)) {
        Log::Errorf("[WheelCollider] '{}': friction curve values must be finite and not negative; refused.",
                    name());
        return;
    }
    forwardFriction_ = c;
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& c) {
    if (!CurveIsValid(c)) {
        Log::Errorf("[WheelCollider] '{}': friction curve values must be finite and not negative; refused.",
                    name());
        return;
    }
    sidewaysFriction_ = c;
}

void WheelCollider::SetMotorTorque(float t) {
    if (!std::isfinite(t)) {
        Log::Errorf("[WheelCollider] '{}': motor torque is not finite; refused.", name());
        return;
    }
    motorTorque_ = t;
}

void WheelCollider::SetBrakeTorque(float t) {
    if (AcceptPositive(t, "brake torque", true)) brakeTorque_ = t;
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Errorf("[WheelCollider] '{}': steer angle is not finite; refused.", name());
        return;
    }
    steerAngle_ = degrees;
}

float WheelCollider::rpm() const {
    // Radians per second to turns per minute: an omega of 10.47 gives about 100.
    return wheel_->omega * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::isGrounded() const {
    return wheel_->body && wheel_->grounded;
}

float WheelCollider::sprungMass() const {
    return wheel_->body ? wheel_->sprungMass : 0.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // The stored hit holds a plain collider pointer, which may outlive its collider, so it is
    // tested before the copy. On failure the caller's hit is reset, leaving no contact from an
    // earlier call in it.
    if (!isGrounded() || !IsAlive(wheel_->hit.collider)) {
        hit = WheelHit{};
        return false;
    }
    hit = wheel_->hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const float extension =
        wheel_->body ? std::min(wheel_->extension, suspensionDistance_) : suspensionDistance_;
    position = t->TransformPoint(center_) - t->up() * extension;
    // The order matters: the spin turns the wheel about its own axle, the steering then turns that
    // axle about up, and the object's rotation comes last.
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
               Quaternion::AngleAxis(wheel_->spinDegrees, Vector3::right());
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    if (!std::isfinite(speedThreshold) || speedThreshold < 0 || stepsBelowThreshold < 1 ||
        stepsAboveThreshold < 1) {
        Log::Errorf(
            "[WheelCollider] '{}': sub-steps need a speed of 0 or more and at least one step each; refused.",
            name());
        return;
    }
    physics_detail::SubstepConfig cfg{speedThreshold, stepsBelowThreshold, stepsAboveThreshold, true};
    wheel_->substeps = cfg;
    // The setting is held per body as well, so when several wheels share a body the latest call
    // replaces what the others set there. The wheel keeps its own copy, which also serves a call
    // made before there is a body.
    if (wheel_->body) wheel_->body->data().substeps = cfg;
}

int WheelCollider::lastSubsteps() const {
    return wheel_->lastSubsteps;
}

}  // namespace engine
