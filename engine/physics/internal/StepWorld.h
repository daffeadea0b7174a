#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

// Bullet's dynamics world with its per-step passes over every object (bounding boxes, kinematic
// poses) cut to the objects that can move. A map holds a thousand static colliders that only move
// when the game moves them (which updates their boxes there); walking them twice a step cost more
// than the truck's own contacts. The moving objects keep the world's order, so the broadphase sees
// the same updates in the same order as before.
class StepWorld : public btDiscreteDynamicsWorld {
  public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* pairCache, btConstraintSolver* solver,
              btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;
    // Bullet's own, and a static object's box change is counted for the ground caches.
    void updateSingleAabb(btCollisionObject* object);
    // Bullet's own, counted the same way: a static object's handle (trigger, layers) may have changed.
    void refreshBroadphaseProxy(btCollisionObject* object) override;

    // The objects the step walks, in the world's order (tests look at it).
    const std::vector<btCollisionObject*>& movingObjects();
    // False for what is static, asleep and no body: nothing but the game moves it.
    static bool MayMove(const btCollisionObject* object);
    // Changes whenever an object comes or goes or a static object's box or proxy changes; unique
    // across worlds, so what was gathered in one world is never taken for another's.
    uint64_t staticsEpoch() const { return staticsEpoch_; }

  protected:
    void saveKinematicState(btScalar timeStep) override;

  private:
    void Refresh();
    void StaticsChanged();
    void MembersChanged();

    std::vector<btCollisionObject*> moving_;
    bool stale_ = true;  // objects came or went since moving_ was listed
    uint64_t staticsEpoch_ = 0;
};

}  // namespace engine::physics_detail
