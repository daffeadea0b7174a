#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Which mesh the object's MeshRenderer draws.
class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This object's own copy of the mesh (made on first access, named "<name> Instance"), to
    // change its vertices without touching other objects.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

  private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool ownsInstance_ = false;
};

}  // namespace engine
