#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Awake() {
    filter_ = GetComponent<MeshFilter>();
}

const Mesh* MeshRenderer::renderMesh() const {
    // The filter may be added after the renderer; look once more until it is found.
    MeshFilter* filter = filter_.get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        filter_ = filter;
    }
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* mesh = renderMesh();
    return mesh ? mesh->bounds() : Bounds();
}

}  // namespace engine
