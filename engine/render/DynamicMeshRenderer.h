#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer that builds its own mesh in world space just before each camera draws it, facing
// that camera (particles, lines). It casts and receives no shadows.
class DynamicMeshRenderer : public Renderer {
  public:
    ~DynamicMeshRenderer() override;
    const Mesh* renderMesh() const override { return mesh_.get(); }
    bool worldSpaceGeometry() const override { return true; }

  protected:
    DynamicMeshRenderer(const char* meshName, std::shared_ptr<Material> material);

    // The mesh's arrays, emptied with their capacity kept; fill them, then EndGeometry.
    struct Geometry {
        std::vector<Vector3>& vertices;
        std::vector<Vector2>& uv;
        std::vector<Color>& colors;
        std::vector<int>& triangles;
    };
    Geometry BeginGeometry();
    void EndGeometry(const Bounds& bounds);

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
