/*
 * Numbers the dynamic objects for Bullet's union-find before islands are merged, and writes each
 * one's island root back afterwards. Both passes count the same way through movingObjects(), so an
 * object gets the same index in each only while the list and the static or kinematic flags stay
 * unchanged between them.
 */
#include "engine/physics/internal/StepIslands.h"

#include "engine/physics/internal/StepWorld.h"

namespace engine::physics_detail {

void StepIslands::MarkFixed(btCollisionObject* object) {
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(1);
}

void StepIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (btCollisionObject* object : static_cast<StepWorld*>(world)->movingObjects()) {
        // A dynamic, a kinematic and a dynamic object get 0, no number and 1.
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void StepIslands::storeIslandActivationState(btCollisionWorld* world) {
    int index = 0;
    for (btCollisionObject* object : static_cast<StepWorld*>(world)->movingObjects()) {
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(getUnionFind().find(index));
            // Where the island pass finds the object in the world's array.
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        } else {
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
    }
}

}  // namespace engine::physics_detail
