/*
 * Runs Bullet's per-step passes over a cached list of the objects that may move, and counts
 * changes to the static ones. Adding or removing an object marks the list stale, and Refresh
 * rebuilds it on the next use. The epoch is raised by membership changes and by box or proxy
 * updates of static objects, so a cache of static ground can compare one number to learn whether
 * it still holds.
 */
#include "engine/physics/internal/StepWorld.h"

#include <new>

#include "engine/physics/internal/StepIslands.h"

namespace engine::physics_detail {

namespace {
// Shared by the worlds and raised before it is handed out: the first epoch given is 1.
uint64_t gEpochs = 0;
}

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* pairCache, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, pairCache, solver, config), staticsEpoch_(++gEpochs) {
    // The world frees its island manager as Bullet allocated it.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = new (btAlignedAlloc(sizeof(StepIslands), 16)) StepIslands();
    m_ownsIslandManager = true;
}

void StepWorld::StaticsChanged() {
    staticsEpoch_ = ++gEpochs;
}

// An object came or went: the moving list is made again, and kept ground may be gone.
void StepWorld::MembersChanged() {
    stale_ = true;
    StaticsChanged();
}

void StepWorld::refreshBroadphaseProxy(btCollisionObject* object) {
    if (!MayMove(object)) StaticsChanged();
    btDiscreteDynamicsWorld::refreshBroadphaseProxy(object);
}

void StepWorld::updateSingleAabb(btCollisionObject* object) {
    if (!MayMove(object)) StaticsChanged();
    btDiscreteDynamicsWorld::updateSingleAabb(object);
}

bool StepWorld::MayMove(const btCollisionObject* object) {
    // Bodies are listed whatever their flags, so one made kinematic or dynamic later is already in
    // the list.
    if (btRigidBody::upcast(object)) return true;
    return !object->isStaticObject() || object->getActivationState() != ISLAND_SLEEPING;
}

void StepWorld::Refresh() {
    if (!stale_) return;
    stale_ = false;
    moving_.clear();
    // Walks the world's array front to back, which keeps its order; fixed objects get their island
    // marks here and are then left out of the step's passes.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        if (MayMove(m_collisionObjects[i]))
            moving_.push_back(m_collisionObjects[i]);
        else
            StepIslands::MarkFixed(m_collisionObjects[i]);
    }
}

const std::vector<btCollisionObject*>& StepWorld::movingObjects() {
    // The reference is to the member list itself: its contents change at the first use after an
    // object came or went.
    Refresh();
    return moving_;
}

// Every way in or out marks the list: removing one object moves the last one into its place.
void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    MembersChanged();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
    MembersChanged();
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void StepWorld::addRigidBody(btRigidBody* body) {
    MembersChanged();
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    MembersChanged();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
    MembersChanged();
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void StepWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    Refresh();
    for (btCollisionObject* object : moving_) {
        // Calls the base directly: the listed objects are not static ground, so the epoch test of
        // StepWorld's own version is not needed.
        if (object->isActive()) btDiscreteDynamicsWorld::updateSingleAabb(object);
    }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    Refresh();
    for (btCollisionObject* object : moving_) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace engine::physics_detail
