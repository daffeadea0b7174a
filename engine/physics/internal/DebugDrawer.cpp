/*
 * Gathers debug lines from Bullet and from direct calls to Add into one list, converted to the
 * engine's types.
 */
#include "engine/physics/internal/DebugDrawer.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine::physics_detail {

DebugDrawer& DebugDrawer::Instance() {
    static DebugDrawer drawer;
    return drawer;
}

void DebugDrawer::BeginStep() {
    // While disabled the old lines stay, so the list is not emptied by switching drawing off.
    if (enabled) lines.clear();
}

void DebugDrawer::DrawWorld(btDiscreteDynamicsWorld& world) {
    if (colliders) world.debugDrawWorld();
}

void DebugDrawer::Add(const btVector3& from, const btVector3& to, const Color& color) {
    // Tests none of the flags; that is left to the caller.
    lines.push_back({FromBt(from), FromBt(to), color});
}

void DebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    Add(from, to, Color(color.x(), color.y(), color.z()));
}

void DebugDrawer::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                                   const btVector3& color) {
    // A contact point becomes a short line, 0.2 units along its normal for a unit normal.
    Add(point, point + normal * 0.2f, Color(color.x(), color.y(), color.z()));
}

void DebugDrawer::reportErrorWarning(const char* warning) {
    Log::Warningf("[Physics] {}", warning);
}

}  // namespace engine::physics_detail
