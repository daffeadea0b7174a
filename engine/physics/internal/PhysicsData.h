#pragma once

// Internal state of the physics components, kept out of the public headers so that game code never
// compiles Bullet.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSettings.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/ObjectHandle.h"

namespace engine {
class Behaviour;
class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;

struct ColliderData {
    PhysicsWorld* world = nullptr;  // set while registered
    Rigidbody* attached = nullptr;  // body it moves with
    bool inCompound = false;        // a child of attached's compound shape
    bool needsRebind = false;       // attachment to be resolved at the next flush
    bool pendingObject = false;     // a static object to be made at the next flush, in its final pose
    int listIndex = -1;             // place in the world's list of colliders
    int staticIndex = -1;           // place in the world's list of colliders with their own object
    int recentIndex = -1;           // place in the world's list of objects made since the last step
    int pendingIndex = -1;          // place in the world's list of objects to make at the next flush
    bool shapeDirty = true;
    int layer = 0;
    int childIndex = -1;  // index in the compound
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object when static or a trigger
    ObjectHandle handle;
    // Transform versions seen at the last sync (own, and the body's for children of a compound).
    uint64_t seenVersion = ~0ull;
    uint64_t bodyVersionSeen = ~0ull;
    btTransform relative = btTransform::getIdentity();  // pose in the body root's frame
    Vector3 builtScale = Vector3::one();
    bool refusedOnBody = false;  // logged once: shape not allowed on a dynamic body
    // The behaviours told of this collider's contacts (see ContactTracker::Receivers), and the
    // components' versions of the objects they were gathered from.
    std::shared_ptr<const std::vector<Ref<Behaviour>>> receivers;
    uint32_t receiversOwnVersion = 0;
    int receiversBodyObject = 0;  // instance id of the body's object when it is another; 0 when not
    uint32_t receiversBodyVersion = 0;
};

// The vehicle sub-stepping of a body.
struct SubstepConfig {
    float speedThreshold = 5.0f;
    int stepsBelow = 5;
    int stepsAbove = 5;
    bool set = false;
};

struct BodyData;

// The wheel's simulation state.
struct WheelData {
    Rigidbody* body = nullptr;
    SubstepConfig substeps;
    float omega = 0;        // rad/s
    float spinDegrees = 0;  // accumulated for the drawn pose
    float extension = 0;    // m of suspension extended below the mount (0 = fully compressed)
    bool grounded = false;
    float sprungMass = 0;
    int lastSubsteps = 0;
    WheelHit hit;
    // Stick state at low speed: slip displacement along the ground, m.
    float stickLong = 0;
    float stickLat = 0;
    bool loggedNoBody = false;
};

// Something a wheel's ray may meet, with its broadphase box (world, m) copied beside it: the rays
// of a body's wheels test the boxes of a short list, not the objects' own scattered proxies.
struct GroundObject {
    const btCollisionObject* object = nullptr;
    btVector3 lo{0, 0, 0};
    btVector3 hi{0, 0, 0};
};

struct BodyData {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btMotionState> motion;
    ObjectHandle handle;
    std::vector<Collider*> children;      // colliders of the compound (some may be left out)
    std::vector<Collider*> byChildIndex;  // the compound's children by their index
    std::vector<Collider*> triggers;      // trigger colliders moving with the body
    std::vector<WheelCollider*> wheels;   // wheels on the body
    std::vector<Joint*> joints;           // joints that hold this body
    SubstepConfig substeps;
    bool inWorld = false;
    bool compoundDirty = true;
    bool massDirty = true;
    bool customCenterOfMass = false;
    Vector3 customCenter;
    // Frame of the centre of mass and principal axes in the root's frame; Bullet's body frame.
    btTransform comFrame = btTransform::getIdentity();
    btVector3 principalInertia{1, 1, 1};
    uint64_t seenVersion = ~0ull;  // transform version after the last sync
    // Kinematic target set by MovePosition/MoveRotation.
    btTransform kinematicTarget = btTransform::getIdentity();
    bool hasMoveTarget = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool movePositionPending = false;
    bool moveRotationPending = false;
    bool teleportPending = false;
    Vector3 teleportPosition;
    Quaternion teleportRotation;
    std::function<void()> teleportDone;
    bool forcedSleep = false;
    btVector3 preStepVelocity{0, 0, 0};
    // Joint forces on this body in the last step, world, about the centre of mass.
    btVector3 jointForce{0, 0, 0};
    btVector3 jointTorque{0, 0, 0};
    int depth = 0;  // bodies above it in the hierarchy, for writing poses parents first
    // The static objects the wheels' rays may meet, gathered for a box (world, m) larger than the
    // rays' own, kept while the rays stay inside it and no static object came, went or moved.
    std::vector<GroundObject> groundStatics;
    btVector3 groundLo{0, 0, 0};
    btVector3 groundHi{0, 0, 0};
    uint64_t groundEpoch = 0;
};

// The six axes of a joint in its frame: 0..2 linear (m), 3..5 angular (radians).
struct JointAxes {
    ConfigurableJointMotion motion[6] = {};
    float lower[6] = {};
    float upper[6] = {};
    // Drive: spring towards target, motor towards target velocity.
    float driveSpring[6] = {};
    float driveDamper[6] = {};
    float driveMaxForce[6] = {};
    float target[6] = {};
    float targetVelocity[6] = {};
    bool motor[6] = {};
    float motorMaxForce[6] = {};
};

struct JointData {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;  // null: the world
    // Joint frame in each root's frame (B: the world when there is no connected body).
    btTransform frameInRootA = btTransform::getIdentity();
    btTransform frameInRootB = btTransform::getIdentity();
    bool frameMeasured = false;
    const Rigidbody* measuredWith = nullptr;  // the connected body when the frame was measured
    bool loggedNoBody = false;
    bool dirty = true;
    bool brokenPending = false;
    float brokenForce = 0;
    Vector3 lastForce;
    Vector3 lastTorque;
};

// The triangle tree of a mesh, shared by its scaled shapes.
struct MeshTree {
    std::shared_ptr<const PhysicsMesh> mesh;
    std::vector<int> indices;  // Bullet wants int indices
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace engine::physics_detail
