#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as they are");

namespace {
// A scaled view of a shared triangle tree that keeps the tree alive.
class ScaledMeshShape : public btScaledBvhTriangleMeshShape {
  public:
    ScaledMeshShape(std::shared_ptr<physics_detail::MeshTree> tree, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(tree->shape.get(), scale), tree_(std::move(tree)) {}

  private:
    std::shared_ptr<physics_detail::MeshTree> tree_;
};
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    if (mesh && !mesh->IsValid()) {
        Log::Errorf(
            "[MeshCollider] '{}': mesh '{}' has indices out of range, a partial triangle or a vertex that "
            "is not finite; it is not used.",
            name(), mesh->name);
        return;
    }
    mesh_ = std::move(mesh);
    tree_.reset();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return nullptr;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : mesh_->vertices)
            hull->addPoint(physics_detail::ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        return hull;
    }
    if (mesh_->triangleCount() == 0) return nullptr;
    if (!tree_) {
        auto tree = std::make_shared<physics_detail::MeshTree>();
        tree->mesh = mesh_;
        tree->indices.assign(mesh_->indices.begin(), mesh_->indices.end());
        tree->array = std::make_unique<btTriangleIndexVertexArray>(
            mesh_->triangleCount(), tree->indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh_->vertices.size()),
            const_cast<btScalar*>(reinterpret_cast<const btScalar*>(mesh_->vertices.data())),
            static_cast<int>(sizeof(Vector3)));
        tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->array.get(), true);
        tree_ = std::move(tree);
    }
    return std::make_unique<ScaledMeshShape>(tree_, physics_detail::ToBt(scale));
}

}  // namespace engine
