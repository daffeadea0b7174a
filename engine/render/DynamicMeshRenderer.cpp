/*
 * Keeps one mesh per renderer and lets subclasses refill it in place: BeginGeometry empties it,
 * the subclass appends, and EndGeometry closes the write with the new box.
 */
#include "engine/render/DynamicMeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

DynamicMeshRenderer::DynamicMeshRenderer(const char* meshName, std::shared_ptr<Material> material)
    : mesh_(Mesh::Create(meshName)) {
    mesh_->MarkDynamic();
    mesh_->LeaveBoundsEdits();  // its box is read on every cull
    SetShadowCastingMode(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    SetSharedMaterial(std::move(material));
}

DynamicMeshRenderer::~DynamicMeshRenderer() = default;

DynamicMeshRenderer::Geometry DynamicMeshRenderer::BeginGeometry() {
    // These are references into the mesh, so what the caller appends lands there without a copy.
    Geometry g{mesh_->mutableVertices(), mesh_->mutableUV(), mesh_->mutableColors(),
               mesh_->mutableTriangles()};
    g.vertices.clear();
    g.uv.clear();
    g.colors.clear();
    g.triangles.clear();
    return g;
}

void DynamicMeshRenderer::EndGeometry(const Bounds& bounds) {
    mesh_->EndWrite(bounds);
}

}  // namespace engine
