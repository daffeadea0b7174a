#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace engine {

namespace physics_detail {
struct MeshTree;
}

// A collider from triangles: convex (the hull of the vertices; may move with a body) or a static
// triangle mesh (for the ground and other colliders that never move with a dynamic body).
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return mesh_; }
    // Refused (error logged) when the mesh is malformed.
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool allowedOnDynamicBody() const override { return convex_; }

  private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
    // The unscaled triangle tree, one per mesh for all its colliders; every scaled shape keeps it
    // alive.
    mutable std::shared_ptr<physics_detail::MeshTree> tree_;
};

}  // namespace engine
