#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Pieces of a model built in code: child objects that draw a mesh, most of them one of the shared
// unit meshes stretched to size.
class ModelPieces {
  public:
    // Rods get `rodSides` sides; without `castShadows` the pieces shade nothing.
    constexpr explicit ModelPieces(int rodSides, bool castShadows = true)
        : rodSides_(rodSides), castShadows_(castShadows) {}

    // An empty child at `localPosition`.
    static GameObject* Child(const std::string& name, Transform* parent,
                             const Vector3& localPosition = Vector3::zero());

    MeshRenderer* Solid(const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                        const std::shared_ptr<Material>& material, const Vector3& position,
                        const Vector3& scale, const Vector3& euler = Vector3::zero()) const;
    // The unit box stretched to `size` about `center`.
    MeshRenderer* Block(const std::string& name, Transform* parent, const std::shared_ptr<Material>& material,
                        const Vector3& center, const Vector3& size) const;
    // A cylinder lying along the x axis (wheels, axle beams) or along z (tanks, shafts).
    MeshRenderer* RodX(const std::string& name, Transform* parent, const std::shared_ptr<Material>& material,
                       const Vector3& center, float radius, float length) const;
    MeshRenderer* RodZ(const std::string& name, Transform* parent, const std::shared_ptr<Material>& material,
                       const Vector3& center, float radius, float length) const;

    // Merges the pieces directly under `parent` that never move apart into one piece per material
    // (named "Merged " and the material's name), so they draw in one call: leaves that hold only
    // their mesh and renderer, with one material, no property block, no vertex colours, and the
    // same layer and shadow settings as the others of their material. The pieces keep their
    // objects (what looks them up by name still finds them) but lose their mesh and renderer.
    // Returns the number of pieces merged.
    static int MergeStill(Transform* parent);

  private:
    int rodSides_;
    bool castShadows_;
};

}  // namespace engine
