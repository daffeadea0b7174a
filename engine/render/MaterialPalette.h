#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "engine/math/Color.h"

namespace engine {

class Material;
class Mesh;

// How a palette material looks. Unset values keep the shader's defaults.
struct MaterialLook {
    std::string shader = "Lit";
    Color color = Color(1, 1, 1, 1);
    std::optional<float> gloss;  // "_Glossiness", 0..1
    std::optional<float> glow;   // emission = color * glow, with "_EMISSION" on
};

// The materials and unit meshes that the models built in code share, so that two pieces asking for
// the same look draw with one material. A material is the same only when its name and every value
// of its look match: the same name asked with another look gets a material of its own, so a
// caller never receives a colour it did not ask for.
//
// The palette only holds plain resources (no window, no scene): the back end's slots they keep are
// released through the never-destroyed graphics state, so the shared palette may outlive the window.
class MaterialPalette {
  public:
    static MaterialPalette& Shared();

    std::shared_ptr<Material> Get(const std::string& name, const MaterialLook& look);
    std::shared_ptr<Material> Lit(const std::string& name, const Color& color, float gloss);
    // Lit, with an emission of `color * glow` and the shader's own gloss.
    std::shared_ptr<Material> Glowing(const std::string& name, const Color& color, float glow);
    std::shared_ptr<Material> Transparent(const std::string& name, const Color& color, float gloss);

    // A 1 x 1 x 1 box, and upright unit cylinders and spheres (diameter and height 1) at their
    // smoothness; all centred on the origin.
    std::shared_ptr<Mesh> UnitBox();
    std::shared_ptr<Mesh> UnitCylinder(int segments);
    std::shared_ptr<Mesh> UnitSphere(int segments, int rings);
    // 1 x 1 in XZ, facing up.
    std::shared_ptr<Mesh> UnitPlane();

    std::size_t materialCount() const;
    // Drops every material and mesh (pieces already built keep theirs).
    void Clear();

  private:
    using LookKey = std::tuple<std::string, std::string, float, float, float, float, std::optional<float>,
                               std::optional<float>>;
    enum class Shape { Box, Cylinder, Sphere, Plane };
    using ShapeKey = std::tuple<Shape, int, int>;

    std::shared_ptr<Mesh> Shaped(Shape shape, int segments, int rings);

    mutable std::mutex mutex_;
    std::map<LookKey, std::shared_ptr<Material>> materials_;
    std::map<ShapeKey, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace engine
