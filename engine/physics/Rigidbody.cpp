/*
 * Puts checked setters and getters in front of a Bullet body that exists only while the physics
 * world provides one. Settings are kept in the component's own fields and, for most of them,
 * reported to the world if there is one, so they can be set beforehand. Velocities, forces and
 * sleep act on the Bullet body directly and have no effect without it. MovePosition, MoveRotation
 * and TeleportAfterNextStep only leave requests in BodyData. Mass changes can be pending in the
 * world, so the getters that depend on them flush it before they read.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

using physics_detail::BodyData;
using physics_detail::FromBt;
using physics_detail::IsFinite;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {

// Zero is accepted. Infinity would pass the >= 0 test alone, so the isfinite test is needed as
// well.
bool AcceptNonNegative(const Rigidbody& rb, float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Errorf("[Rigidbody] '{}': {} must be finite and not negative, got {}.", rb.name(), what, value);
    return false;
}

bool AcceptVector(const Rigidbody& rb, const Vector3& v, const char* what) {
    if (IsFinite(v)) return true;
    Log::Errorf("[Rigidbody] '{}': {} is not finite ({}, {}, {}); refused.", rb.name(), what, v.x, v.y, v.z);
    return false;
}

bool AcceptRotation(const Rigidbody& rb, const Quaternion& q, const char* what) {
    if (physics_detail::IsUsableRotation(q)) return true;
    Log::Errorf("[Rigidbody] '{}': {} is not a usable rotation; refused.", rb.name(), what);
    return false;
}

// The world inertia tensor: body axes are the principal axes.
btMatrix3x3 WorldInertia(const BodyData& d) {
    const btMatrix3x3& r = d.body->getWorldTransform().getBasis();
    const btVector3& i = d.principalInertia;
    const btMatrix3x3 diag(i.x(), 0, 0, 0, i.y(), 0, 0, 0, i.z());
    // Turns the diagonal tensor from body axes to world axes. For a body turned 90° about z with
    // moments (1, 2, 3), the world diagonal is (2, 1, 3), since its x axis now points along world
    // y.
    return r * diag * r.transpose();
}

// Divides per axis, giving 0 on an axis whose scale is 0: (2, 3, 4) with scale (2, 0, 1) becomes
// (1, 0, 4).
Vector3 Unscale(const btVector3& v, const Vector3& scale) {
    auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return Vector3(div(v.x(), scale.x), div(v.y(), scale.y), div(v.z(), scale.z));
}

}  // namespace

// BodyData is made here and not on enable, so a custom centre of mass or a pending move can be
// stored before the body enters a world.
Rigidbody::Rigidbody() : data_(std::make_unique<BodyData>()) {}

Rigidbody::~Rigidbody() {
    // The world was handed this pointer in AddBody, so a body still registered has to leave before
    // data_ is freed.
    if (data_->world) data_->world->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::For(gameObject()->scene()).AddBody(this);
}

void Rigidbody::OnDisable() {
    if (data_->world) data_->world->RemoveBody(this);
}

// Reports the change and flushes at once instead of leaving it pending. Without a world, the
// setters have only stored their values.
void Rigidbody::MassPropertiesChanged() {
    if (!data_->world) return;
    data_->world->BodyChanged(this);
    data_->world->Flush();
}

void Rigidbody::SetMass(float mass) {
    // Zero is refused too, because Bullet treats a body with zero mass as static.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Errorf("[Rigidbody] '{}': mass must be finite and above 0, got {}; it stays {}.", name(), mass,
                    mass_);
        return;
    }
    mass_ = mass;
    MassPropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!AcceptNonNegative(*this, drag, "drag")) return;
    drag_ = drag;
    if (data_->world) data_->world->BodyFlagsChanged(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!AcceptNonNegative(*this, drag, "angularDrag")) return;
    angularDrag_ = drag;
    if (data_->world) data_->world->BodyFlagsChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (data_->world) data_->world->BodyGravityChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (data_->world) data_->world->BodyKinematicChanged(this);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    // Stored only: unlike the other setters, this one sends the world no notice.
    if (AcceptNonNegative(*this, value, "maxAngularVelocity")) maxAngularVelocity_ = value;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionMode_ = mode;
    if (data_->world) data_->world->BodyFlagsChanged(this);
}

void Rigidbody::SetConstraints(uint8_t constraints) {
    // Bits outside kFreezeAll are dropped: 200 & 63 leaves 8, which is kFreezeRotationX.
    constraints_ = constraints & kFreezeAll;
    if (data_->world) data_->world->BodyFlagsChanged(this);
}

void Rigidbody::SetSleepThreshold(float metresPerSecond) {
    if (!AcceptNonNegative(*this, metresPerSecond, "sleepThreshold")) return;
    sleepThreshold_ = metresPerSecond;
    if (data_->world) data_->world->BodyFlagsChanged(this);
}

Vector3 Rigidbody::velocity() const {
    return data_->body ? FromBt(data_->body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // The value is checked first, so a bad one is logged even when there is no body. A kinematic
    // body ignores the call silently.
    if (!AcceptVector(*this, v, "velocity") || !data_->body || isKinematic_) return;
    data_->body->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake the body, so stopping one that is asleep leaves it asleep.
    if (v.sqrMagnitude() > 0) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return data_->body ? FromBt(data_->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!AcceptVector(*this, w, "angularVelocity") || !data_->body || isKinematic_) return;
    data_->body->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) WakeUp();
}

Vector3 Rigidbody::localVelocity() const {
    // Uses the transform's axes, because the Bullet body's own frame is aligned with the principal
    // axes of inertia and may be turned from the object's.
    return transform()->InverseTransformDirection(velocity());
}
void Rigidbody::SetLocalVelocity(const Vector3& v) {
    SetVelocity(transform()->TransformDirection(v));
}
Vector3 Rigidbody::localAngularVelocity() const {
    return transform()->InverseTransformDirection(angularVelocity());
}
void Rigidbody::SetLocalAngularVelocity(const Vector3& w) {
    SetAngularVelocity(transform()->TransformDirection(w));
}

Vector3 Rigidbody::centerOfMass() const {
    if (data_->world) data_->world->Flush();
    if (!data_->body) return data_->customCenterOfMass ? data_->customCenter : Vector3::zero();
    // comFrame holds the offset with the object's scale applied, so it is divided out to return to
    // local space: an offset of 2 at scale 2 reads as 1.
    return Unscale(data_->comFrame.getOrigin(), transform()->lossyScale());
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    if (!AcceptVector(*this, localPoint, "centerOfMass")) return;
    data_->customCenterOfMass = true;
    data_->customCenter = localPoint;
    MassPropertiesChanged();
}

void Rigidbody::ResetCenterOfMass() {
    data_->customCenterOfMass = false;
    MassPropertiesChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (data_->world) data_->world->Flush();
    return data_->body ? FromBt(data_->body->getCenterOfMassPosition()) : transform()->position();
}

Vector3 Rigidbody::inertiaTensor() const {
    if (data_->world) data_->world->Flush();
    return FromBt(data_->principalInertia);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    if (data_->world) data_->world->Flush();
    return FromBt(data_->comFrame.getRotation());
}

Vector3 Rigidbody::position() const {
    if (!data_->body) return transform()->position();
    // Bullet's own transform sits at the centre of mass, so the object's pose comes from
    // RootWorldTransform instead.
    return FromBt(PhysicsWorld::RootWorldTransform(this).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!data_->body) return transform()->rotation();
    return FromBt(PhysicsWorld::RootWorldTransform(this).getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!AcceptVector(*this, p, "position")) return;
    if (data_->world) {
        // PlaceBody takes a whole pose, so the current rotation is passed along to keep it.
        data_->world->PlaceBody(this, p, rotation());
    } else {
        transform()->SetPosition(p);
    }
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!AcceptRotation(*this, q, "rotation")) return;
    if (data_->world) {
        data_->world->PlaceBody(this, position(), Quaternion::Normalize(q));
    } else {
        transform()->SetRotation(q);
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!AcceptVector(*this, p, "MovePosition target")) return;
    // Only records the target; a later call before it is used replaces it. Position and rotation
    // have separate flags, so either can be requested alone.
    data_->movePosition = p;
    data_->movePositionPending = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!AcceptRotation(*this, q, "MoveRotation target")) return;
    data_->moveRotation = Quaternion::Normalize(q);
    data_->moveRotationPending = true;
}

void Rigidbody::TeleportAfterNextStep(const Vector3& p, const Quaternion& q, std::function<void()> onDone) {
    if (!AcceptVector(*this, p, "teleport position") || !AcceptRotation(*this, q, "teleport rotation"))
        return;
    // There is one slot: a second request made while one is pending replaces its pose and drops
    // its callback uncalled. A refused pose returns before this, leaving any earlier request as it
    // was.
    data_->teleportPending = true;
    data_->teleportPosition = p;
    data_->teleportRotation = Quaternion::Normalize(q);
    data_->teleportDone = std::move(onDone);
}

// Returns false when the input is refused or the body is missing or kinematic. A zero force counts
// as applied but does not wake the body.
bool Rigidbody::ApplyForce(const Vector3& force, const Vector3* worldPoint, ForceMode mode,
                           const char* what) {
    if (!AcceptVector(*this, force, what)) return false;
    if (worldPoint && !AcceptVector(*this, *worldPoint, "force position")) return false;
    btRigidBody* body = data_->body.get();
    if (!body || isKinematic_) return false;
    if (force.sqrMagnitude() == 0) return true;
    // Bullet does not integrate a sleeping body, so the force alone would not get it moving.
    WakeUp();
    btVector3 f = ToBt(force);
    // Bullet expects a force or an impulse, so the modes that ignore mass are multiplied by it: an
    // acceleration of 10 m/s² on 2 kg becomes 20 N.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (worldPoint) {
        // Bullet wants the offset from the centre of mass in world axes, not the world point
        // itself; that offset is what makes the force turn the body.
        const btVector3 rel = ToBt(*worldPoint) - body->getCenterOfMassPosition();
        instant ? body->applyImpulse(f, rel) : body->applyForce(f, rel);
    } else {
        instant ? body->applyCentralImpulse(f) : body->applyCentralForce(f);
    }
    return true;
}

bool Rigidbody::ApplyTorque(const Vector3& torque, ForceMode mode, const char* what) {
    if (!AcceptVector(*this, torque, what)) return false;
    btRigidBody* body = data_->body.get();
    if (!body || isKinematic_) return false;
    if (torque.sqrMagnitude() == 0) return true;
    WakeUp();
    btVector3 t = ToBt(torque);
    // Inertia plays the part of mass here: 5 rad/s² about a principal axis with a moment of 2
    // kg·m² becomes a torque of 10 N·m. The torque is in world axes, so the tensor must be too.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t = WorldInertia(*data_) * t;
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
        body->applyTorqueImpulse(t);
    } else {
        body->applyTorque(t);
    }
    return true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ApplyForce(force, nullptr, mode, "force");
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Checked before the rotation as well as in ApplyForce, so that a refusal logs the caller's
    // local values.
    if (!AcceptVector(*this, localForce, "force")) return;
    ApplyForce(transform()->TransformDirection(localForce), nullptr, mode, "force");
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    ApplyForce(force, &worldPoint, mode, "force");
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    ApplyTorque(torque, mode, "torque");
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    if (!AcceptVector(*this, localTorque, "torque")) return;
    ApplyTorque(transform()->TransformDirection(localTorque), mode, "torque");
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const btRigidBody* body = data_->body.get();
    if (!body || !IsFinite(worldPoint)) return Vector3::zero();
    // Adds the spin's share, angular velocity × offset, to the linear velocity: 2 rad/s about y at
    // an offset of 3 m along x adds -6 m/s along z. Despite the Bullet name, the offset is in
    // world axes.
    return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::Sleep() {
    btRigidBody* body = data_->body.get();
    if (!body || isKinematic_) return;
    // Speeds are cleared so that the body does not resume its old motion when it wakes.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, the
    // state WakeUp gives to bodies with wheels.
    body->forceActivationState(ISLAND_SLEEPING);
    data_->forcedSleep = true;
}

void Rigidbody::WakeUp() {
    btRigidBody* body = data_->body.get();
    if (!body) return;
    data_->forcedSleep = false;
    // Kinematic bodies and those with wheels get DISABLE_DEACTIVATION, which keeps Bullet from
    // putting them to sleep by itself; Sleep can still force a wheeled one.
    const bool neverSleeps = isKinematic_ || !data_->wheels.empty();
    if (neverSleeps) {
        if (body->getActivationState() != DISABLE_DEACTIVATION)
            body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->activate(true);
    }
    // Restarts Bullet's count of how long the body has been at rest, so time gathered before the
    // call does not send it back to sleep early.
    body->setDeactivationTime(0);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet has only marked as wanting deactivation still counts as awake, and so
    // does a component without a body.
    return data_->body && data_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
