/*
 * Declares the single shared drawer that Bullet's drawing callbacks and the engine's own code
 * write lines into. The public flags choose what is drawn, and the line list grows until BeginStep
 * clears it.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/PhysicsDebugDraw.h"

namespace engine::physics_detail {

// Bullet's debug drawer feeding PhysicsDebugDraw's line list.
class DebugDrawer : public btIDebugDraw {
  public:
    static DebugDrawer& Instance();

    bool enabled = false;
    bool colliders = true;
    bool wheels = true;
    bool queries = true;
    std::vector<PhysicsDebugDraw::Line> lines;

    // The queries flag does not count here, so with colliders and wheels both off this is false
    // even while queries are on.
    bool active() const { return enabled && (colliders || wheels); }
    // Clears the lines of the previous step.
    void BeginStep();
    void DrawWorld(btDiscreteDynamicsWorld& world);
    void Add(const btVector3& from, const btVector3& to, const Color& color);

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    void reportErrorWarning(const char* warning) override;
    // The list holds lines only, so text is dropped.
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

  private:
    // Bullet asks for this through getDebugMode to decide what to draw: here shape wireframes and
    // constraints.
    int mode_ = DBG_DrawWireframe | DBG_DrawConstraints;
};

}  // namespace engine::physics_detail
