#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace physics_detail {
struct BodyData;
class PhysicsWorld;
}  // namespace physics_detail

// How AddForce and AddTorque act: over the step, scaled by mass (Force), over the step ignoring mass
// (Acceleration), at once (Impulse), at once ignoring mass (VelocityChange).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes the solver may not move or turn the body along (world axes).
enum RigidbodyConstraints : uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
};

// A body moved by the solver (or by the game when kinematic). Its shape is the compound of the
// enabled colliders on its object and children down to the next body. Values the solver would choke
// on (NaN, infinities, a mass of 0) are refused with an error and never reach it.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kg
    void SetMass(float mass);
    float drag() const { return drag_; }  // 1/s: fraction of linear speed lost per second
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // 1/s
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s
    void SetMaxAngularVelocity(float value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    uint8_t constraints() const { return constraints_; }
    void SetConstraints(uint8_t constraints);
    // Speed under which Bullet lets the body fall asleep, m/s (bodies with wheels never sleep on
    // their own).
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float metresPerSecond);

    // Velocity of the centre of mass, m/s, and angular velocity, rad/s, in world axes.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The same in the body's own axes.
    Vector3 localVelocity() const;
    void SetLocalVelocity(const Vector3& v);
    Vector3 localAngularVelocity() const;
    void SetLocalAngularVelocity(const Vector3& w);

    // Centre of mass in the object's local space: found from the colliders unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia (kg·m²) and the rotation of their axes in local space.
    Vector3 inertiaTensor() const;
    Quaternion inertiaTensorRotation() const;

    // Pose of the body: setting it moves the body there at once (a teleport; speeds are kept).
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves to the pose through the next step: a kinematic body gets the speeds that take it there;
    // a dynamic one is placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    // Places the body (and its transform) at the pose right after the next physics step, then calls
    // onDone when given.
    void TeleportAfterNextStep(const Vector3& p, const Quaternion& q, std::function<void()> onDone = {});

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body, m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    physics_detail::BodyData& data() const { return *data_; }

  private:
    friend class physics_detail::PhysicsWorld;
    bool ApplyForce(const Vector3& force, const Vector3* worldPoint, ForceMode mode, const char* what);
    bool ApplyTorque(const Vector3& torque, ForceMode mode, const char* what);
    void MassPropertiesChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.05f;
    CollisionDetectionMode collisionMode_ = CollisionDetectionMode::Discrete;
    uint8_t constraints_ = kFreezeNone;
    std::unique_ptr<physics_detail::BodyData> data_;
};

}  // namespace engine
