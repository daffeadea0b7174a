/*
 * Manages a renderer's material slots, its cached world bounds and its place in the live cull
 * list. Enabling joins that list; disabling leaves it and drops the visibility records. Reading a
 * material through InstanceAt swaps a private clone into the slot, and instances_ remembers which
 * materials are such clones. The visibility queries read entries the scene renderer writes, and
 * the first query registers the renderer as watched.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/CullList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

Renderer::Renderer() {
    SetWatcherBits(1u << static_cast<int>(Transform::Watcher::Render));
    detail::componentAttached = &SceneRenderer::ComponentAttached;
}

Renderer::~Renderer() {
    // No visibility events from here: the object is already being destroyed.
    SceneRenderer::ForgetRenderer(*this, false);
    CullList::Live().Remove(this);
}

const std::vector<Renderer*>& Renderer::all() {
    return CullList::Live().items();
}

void Renderer::OnEnable() {
    CullList::Live().Add(this);
}

void Renderer::OnDisable() {
    CullList::Live().Remove(this);
    SceneRenderer::ForgetRenderer(*this);
}

void Renderer::SetShadowCastingMode(ShadowCastingMode mode) {
    shadowCasting_ = mode;
    CullList::Live().Refresh(*this);
}

void Renderer::MarkBoundsDirty() {
    boundsValid_ = false;
    if (Transform* t = transform()) t->RaiseChanged();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // Copies no longer in a slot are no longer ours to hand out.
    std::erase_if(instances_, [this](const Material* m) {
        // instances_ holds raw pointers, so an entry must not outlive the slot that keeps its copy
        // alive.
        return std::none_of(materials_.begin(), materials_.end(), [m](auto& s) { return s.get() == m; });
    });
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_[0] = std::move(material);
    }
    // Passing the slots through again drops the replaced clone from instances_.
    SetSharedMaterials(std::move(materials_));
}

bool Renderer::OwnsInstance(const Material* material) const {
    return material && std::find(instances_.begin(), instances_.end(), material) != instances_.end();
}

std::shared_ptr<Material> Renderer::InstanceAt(size_t slot) {
    std::shared_ptr<Material>& m = materials_[slot];
    // A later read finds the clone already in the slot, so a slot is cloned once until it is set
    // again.
    if (!m || OwnsInstance(m.get())) return m;
    auto copy = m->Clone();
    copy->SetName(m->name() + " (Instance)");
    m = copy;
    instances_.push_back(copy.get());
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : InstanceAt(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(InstanceAt(i));
    return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    propertyBlock_ = block;
}

bool Renderer::isVisible() const {
    if (!visibilityRead_) SceneRenderer::WatchVisibility(const_cast<Renderer&>(*this));
    return !visibleFrom_.empty();
}

bool Renderer::IsVisibleFrom(const Camera* camera) const {
    if (!visibilityRead_) SceneRenderer::WatchVisibility(const_cast<Renderer&>(*this));
    return std::any_of(visibleFrom_.begin(), visibleFrom_.end(),
                       [camera](auto& e) { return e.camera == camera; });
}

Bounds Renderer::WorldBox(const Bounds& local, const Matrix4x4& m) {
    // The box of the transformed box: centre moved, extents through the absolute 3x3.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 ext;
    for (int r = 0; r < 3; ++r) {
        // Absolute values keep opposite signs from cancelling and shrinking the box. A quarter
        // turn about y takes extents (1, 2, 3) to (3, 2, 1).
        ext[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
    }
    return Bounds(c, ext * 2.0f);
}

const Bounds& Renderer::bounds() const {
    const Mesh* mesh = renderMesh();
    const uint64_t version = transform()->version();
    const uint64_t revision = mesh ? mesh->revision() : 0;
    // The mesh itself too: a swapped-in mesh may have the same revision as the one before.
    if (boundsValid_ && version == boundsTransformVersion_ && mesh == boundsMesh_ &&
        revision == boundsMeshRevision_)
        return worldBounds_;
    const Bounds local = localBounds();
    if (worldSpaceGeometry()) {
        worldBounds_ = local;
    } else {
        worldBounds_ = WorldBox(local, transform()->localToWorldMatrix());
    }
    // These were read before the box was worked out, so a change made meanwhile causes another
    // rebuild on the next call.
    boundsTransformVersion_ = version;
    boundsMeshRevision_ = revision;
    boundsMesh_ = mesh;
    boundsValid_ = true;
    return worldBounds_;
}

}  // namespace engine
