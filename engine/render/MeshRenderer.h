#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
  public:
    Bounds localBounds() const override;
    const Mesh* renderMesh() const override;
    void Awake() override;

  private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
