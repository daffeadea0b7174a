/*
 * Holds the settings common to all joints and keeps the scene's PhysicsWorld informed of them.
 * Enabling adds the joint to that world, and disabling or destruction removes it. In between there
 * are two levels of change: SettingsChanged keeps the measured zero pose, while FrameChanged
 * discards it, as a new anchor, axis or body requires.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

using physics_detail::IsFinite;
using physics_detail::JointData;
using physics_detail::PhysicsWorld;

Joint::Joint() : data_(std::make_unique<JointData>()) {}

Joint::~Joint() {
    // Covers a joint destroyed while still registered with a world.
    if (data_->world) data_->world->RemoveJoint(this);
}

void Joint::OnEnable() {
    PhysicsWorld::For(gameObject()->scene()).AddJoint(this);
}

void Joint::OnDisable() {
    if (data_->world) data_->world->RemoveJoint(this);
}

void Joint::SettingsChanged() {
    if (data_->world) data_->world->JointChanged(this);
}

void Joint::FrameChanged() {
    // Cleared before the notification, so the world already finds the zero pose marked for
    // measuring.
    data_->frameMeasured = false;
    SettingsChanged();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    FrameChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!IsFinite(anchor)) {
        Log::Errorf("[Joint] '{}': the anchor must be finite; refused.", name());
        return;
    }
    anchor_ = anchor;
    FrameChanged();
}

void Joint::SetAxis(const Vector3& axis) {
    if (!IsFinite(axis) || axis.sqrMagnitude() < 1e-12f) {
        Log::Errorf("[Joint] '{}': the axis must be finite and not zero; refused.", name());
        return;
    }
    axis_ = axis;
    FrameChanged();
}

void Joint::SetBreakForce(float force) {
    // NaN is tested separately, because NaN < 0 is false and would slip through; infinity passes
    // and is the default.
    if (std::isnan(force) || force < 0) {
        Log::Errorf("[Joint] '{}': break force must be 0 or more (infinity never breaks), got {}; refused.",
                    name(), force);
        return;
    }
    breakForce_ = force;
}

void Joint::SetBreakTorque(float torque) {
    if (std::isnan(torque) || torque < 0) {
        Log::Errorf("[Joint] '{}': break torque must be 0 or more (infinity never breaks), got {}; refused.",
                    name(), torque);
        return;
    }
    breakTorque_ = torque;
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

Vector3 Joint::connectedAnchor() const {
    // Lets pending joint work run first, since it may measure the frame read below.
    if (data_->world) data_->world->Flush();
    const Vector3 p = physics_detail::FromBt(data_->frameInRootB.getOrigin());
    Rigidbody* body = connectedBody_.get();
    // With no body the measured origin is already in world space; before any measurement this
    // object's own anchor is returned in world space.
    if (!data_->frameMeasured || !body)
        return data_->frameMeasured ? p : transform()->TransformPoint(anchor_);
    // The stored frame carries no scale, so dividing by the body's world scale gives its local
    // units: 3 m at scale 2 is 1.5. A zero scale component yields 0 instead of a division by zero.
    const Vector3 s = body->transform()->lossyScale();
    return Vector3(s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0);
}

Vector3 Joint::currentForce() const {
    return data_->lastForce;
}
Vector3 Joint::currentTorque() const {
    return data_->lastTorque;
}

}  // namespace engine
