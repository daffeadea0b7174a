/*
 * Hands out shared materials and unit meshes, building each one the first time it is asked for.
 * The material helpers fill in a MaterialLook and go through Get, while the unit shapes go through
 * Shaped, which calls MeshBuilder. Both look their key up in a map and fill an empty slot, and one
 * mutex guards the two maps. Callers receive the stored pointer itself, so a change made to a
 * returned material shows on everything that uses it, and its key stays as it was.
 */
#include "engine/render/MaterialPalette.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

MaterialPalette& MaterialPalette::Shared() {
    // Built on first use, after the shader table it reads, so it is destroyed before it.
    static MaterialPalette palette;
    return palette;
}

std::shared_ptr<Material> MaterialPalette::Get(const std::string& name, const MaterialLook& look) {
    // Values must follow the order of LookKey. An unset gloss and a set one are different keys,
    // even if the set value equals the shader's default.
    const LookKey key{look.shader,  name,         look.color.r, look.color.g,
                      look.color.b, look.color.a, look.gloss,   look.glow};
    std::lock_guard lock(mutex_);
    // The lock is held from lookup to the end of the build, so two threads asking for the same
    // look cannot each create one.
    auto& slot = materials_[key];
    if (!slot) {
        slot = Material::Create(look.shader, name);
        slot->SetColor(look.color);
        if (look.gloss) slot->SetFloat("_Glossiness", *look.gloss);
        // Tests whether a glow was given, not its size: a glow of 0 still turns the keyword on.
        if (look.glow) {
            slot->EnableKeyword("_EMISSION");
            slot->SetColor("_EmissionColor", look.color * *look.glow);
        }
    }
    return slot;
}

std::shared_ptr<Material> MaterialPalette::Lit(const std::string& name, const Color& color, float gloss) {
    return Get(name, {"Lit", color, gloss, std::nullopt});
}

std::shared_ptr<Material> MaterialPalette::Glowing(const std::string& name, const Color& color, float glow) {
    return Get(name, {"Lit", color, std::nullopt, glow});
}

std::shared_ptr<Material> MaterialPalette::Transparent(const std::string& name, const Color& color,
                                                       float gloss) {
    return Get(name, {"Transparent", color, gloss, std::nullopt});
}

std::shared_ptr<Mesh> MaterialPalette::UnitBox() {
    return Shaped(Shape::Box, 0, 0);
}

std::shared_ptr<Mesh> MaterialPalette::UnitCylinder(int segments) {
    return Shaped(Shape::Cylinder, segments, 0);
}

std::shared_ptr<Mesh> MaterialPalette::UnitSphere(int segments, int rings) {
    return Shaped(Shape::Sphere, segments, rings);
}

std::shared_ptr<Mesh> MaterialPalette::UnitPlane() {
    return Shaped(Shape::Plane, 1, 1);
}

std::shared_ptr<Mesh> MaterialPalette::Shaped(Shape shape, int segments, int rings) {
    std::lock_guard lock(mutex_);
    // The key holds the counts as asked, before MeshBuilder clamps them: cylinders of 2 and 3
    // segments are stored apart though both are built with 3.
    auto& slot = meshes_[ShapeKey{shape, segments, rings}];
    if (!slot) {
        switch (shape) {
            case Shape::Box:
                slot = MeshBuilder::Box(Vector3::one(), "UnitBox");
                break;
            case Shape::Cylinder:
                // The negative top radius makes the top as wide as the bottom.
                slot = MeshBuilder::Cylinder(0.5f, 1.0f, segments, -1.0f, true, "UnitCylinder");
                break;
            case Shape::Sphere:
                slot = MeshBuilder::Sphere(0.5f, segments, rings, "UnitSphere");
                break;
            case Shape::Plane:
                slot = MeshBuilder::Plane(1, 1, segments, segments, 0, "UnitPlane");
                break;
        }
    }
    return slot;
}

std::size_t MaterialPalette::materialCount() const {
    std::lock_guard lock(mutex_);
    return materials_.size();
}

void MaterialPalette::Clear() {
    std::lock_guard lock(mutex_);
    materials_.clear();
    meshes_.clear();
}

}  // namespace engine
