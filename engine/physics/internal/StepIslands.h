#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Bullet's island pass, walking only the objects that can move. Bullet's own walks every object of
// the world twice a step to number the movers and mark the rest as fixed; a map's statics never
// change those marks, so they are set once when the world's objects are listed (StepWorld) and the
// movers are numbered in the world's order as before, which keeps every island and its solve order.
class StepIslands : public btSimulationIslandManager {
  public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

    // What the island pass leaves on an object that never moves.
    static void MarkFixed(btCollisionObject* object);
};

}  // namespace engine::physics_detail
