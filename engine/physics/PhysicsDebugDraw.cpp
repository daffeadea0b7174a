/*
 * Passes each static call straight to the one shared DebugDrawer instance, which holds the flags
 * and the line list, so callers share the same state.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/DebugDrawer.h"

namespace engine {

using physics_detail::DebugDrawer;

bool PhysicsDebugDraw::enabled() {
    return DebugDrawer::Instance().enabled;
}
void PhysicsDebugDraw::SetEnabled(bool enabled) {
    DebugDrawer::Instance().enabled = enabled;
    // Nothing is added while disabled, so lines already collected would otherwise stay in the list
    // and go stale.
    if (!enabled) DebugDrawer::Instance().lines.clear();
}
bool PhysicsDebugDraw::drawColliders() {
    return DebugDrawer::Instance().colliders;
}
void PhysicsDebugDraw::SetDrawColliders(bool draw) {
    DebugDrawer::Instance().colliders = draw;
}
bool PhysicsDebugDraw::drawWheels() {
    return DebugDrawer::Instance().wheels;
}
void PhysicsDebugDraw::SetDrawWheels(bool draw) {
    DebugDrawer::Instance().wheels = draw;
}
bool PhysicsDebugDraw::drawQueries() {
    return DebugDrawer::Instance().queries;
}
void PhysicsDebugDraw::SetDrawQueries(bool draw) {
    DebugDrawer::Instance().queries = draw;
}
// A reference to the live list, not a copy: adding or clearing lines afterwards changes it and can
// invalidate iterators the caller holds.
const std::vector<PhysicsDebugDraw::Line>& PhysicsDebugDraw::lines() {
    return DebugDrawer::Instance().lines;
}
void PhysicsDebugDraw::Clear() {
    DebugDrawer::Instance().lines.clear();
}

void PhysicsDebugDraw::AddLine(const Vector3& from, const Vector3& to, const Color& color) {
    if (DebugDrawer::Instance().enabled) DebugDrawer::Instance().lines.push_back({from, to, color});
}

}  // namespace engine
