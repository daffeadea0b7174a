#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/StepWorld.h"
#include "engine/physics/internal/VehicleSolver.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class Scene;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// One Bullet dynamics world per scene: its bodies, colliders and joints, stepped once per fixed step.
// Created when the scene's first physics component is enabled, deleted when its last one goes.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, made on first use.
    static PhysicsWorld& For(Scene* scene);
    // Live worlds in creation order.
    static const std::vector<PhysicsWorld*>& worlds();
    // The fixed-step hook: steps every world once by Time::fixedDeltaTime.
    static void StepAll();
    // Applies pending changes of every world (before queries).
    static void FlushAll();
    // Re-reads every transform of every world.
    static void SyncAll();
    // The layer matrix changed: every object's filter is recomputed.
    static void FilterSettingsChanged();

    Scene* scene() const { return scene_; }
    StepWorld& bullet() { return *world_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);

    // Something about a component changed; applied now or at the next flush.
    void RequestRebind(Collider* c);
    void ColliderChanged(Collider* c);  // shape, centre, trigger flag
    void BodyChanged(Rigidbody* rb);    // mass, centre of mass
    void BodyKinematicChanged(Rigidbody* rb);
    void BodyGravityChanged(Rigidbody* rb);
    void BodyFlagsChanged(Rigidbody* rb);  // constraints, sleep threshold, collision mode
    void JointChanged(Joint* j);

    // Puts a body and its transform at a pose now (speeds kept).
    void PlaceBody(Rigidbody* rb, const Vector3& position, const Quaternion& rotation);

    void Flush();
    void SyncTransforms();
    void Step(float dt);

    // Pose of a collider's shape in the world (centre included).
    static btTransform ShapeWorldTransform(const Collider* c);
    // World pose of a body's root transform from its Bullet pose.
    static btTransform RootWorldTransform(const Rigidbody* rb);
    static btTransform TransformPose(const Transform* t);

  private:
    void DeleteIfEmpty();
    void Rebind(Collider* c);
    void Attach(Collider* c, Rigidbody* rb);
    void Detach(Collider* c);
    void CreateOwnObject(Collider* c);
    void DestroyOwnObject(Collider* c);
    void RebuildShape(Collider* c);
    void RebuildCompound(Rigidbody* rb);
    void UpdateMassProperties(Rigidbody* rb);
    void UpdateFilter(Collider* c);
    void UpdateBodyFilter(Rigidbody* rb);
    void ApplyBodyFlags(Rigidbody* rb);
    void ApplyGravity(Rigidbody* rb);
    void ReaddBody(Rigidbody* rb);
    void RemoveBodyFromBullet(Rigidbody* rb);
    void AddBodyToBullet(Rigidbody* rb);
    void BuildJoint(Joint* j);
    void DestroyJointConstraint(Joint* j);
    void SyncStaticsAndTriggers(bool onlyRecent);
    // Only the colliders of objects that moved or changed layer since the last sync, in any world.
    static void SyncChangedStatics();
    void SyncStatic(Collider* c);
    void SyncBodiesIn();
    void SyncBodiesOut();
    void ReadJointFeedback(float dt);
    void ApplyTeleports();
    void MigrateScenes();

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<StepWorld> world_;
    ContactTracker contacts_;
    VehicleSolver vehicles_;

    std::vector<Collider*> colliders_;  // every registered collider, registration order
    std::vector<Collider*> statics_;    // colliders with an object of their own (static or trigger)
    std::vector<Collider*> recent_;     // registered since the last step: their poses may still move
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<Collider*> pendingRebind_;
    // Static colliders whose objects are made at the next flush: a part is built, sized and placed
    // before the broadphase sees it, instead of entering it at the origin and moving once per change.
    std::vector<Collider*> pendingStatics_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Joint*> dirtyJoints_;
    std::vector<Joint*> broken_;
    btVector3 gravity_{0, -9.81f, 0};
    float dampingDt_ = 0;
    int busy_ = 0;  // inside Step: the world is not deleted
    uint64_t sceneMovesSeen_ = ~0ull;  // SceneMoves::count() at the last scene check
};

}  // namespace engine::physics_detail
