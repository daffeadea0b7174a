#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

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
// One triangle tree per mesh: a map repeats its ground tiles thousands of times, and Bullet lets
// every static copy collide with the same tree. A tree lives while a collider uses it.
std::shared_ptr<physics_detail::MeshTree> TreeOf(const std::shared_ptr<const PhysicsMesh>& mesh) {
    static std::mutex guard;
    static std::unordered_map<const PhysicsMesh*, std::weak_ptr<physics_detail::MeshTree>> trees;
    static std::size_t pruneAt = 64;
    const std::lock_guard<std::mutex> lock(guard);
    // A live tree holds its mesh, so an address found with a live tree is that mesh.
    if (auto found = trees.find(mesh.get()); found != trees.end())
        if (std::shared_ptr<physics_detail::MeshTree> tree = found->second.lock()) return tree;
    auto tree = std::make_shared<physics_detail::MeshTree>();
    tree->mesh = mesh;
    tree->indices.assign(mesh->indices.begin(), mesh->indices.end());
    tree->array = std::make_unique<btTriangleIndexVertexArray>(
        mesh->triangleCount(), tree->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mesh->vertices.size()),
        const_cast<btScalar*>(reinterpret_cast<const btScalar*>(mesh->vertices.data())),
        static_cast<int>(sizeof(Vector3)));
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->array.get(), true);
    trees[mesh.get()] = tree;
    if (trees.size() >= pruneAt) {
        std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });
        pruneAt = std::max<std::size_t>(64, 2 * trees.size());
    }
    return tree;
}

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
    if (!tree_) tree_ = TreeOf(mesh_);
    return std::make_unique<ScaledMeshShape>(tree_, physics_detail::ToBt(scale));
}

}  // namespace engine
