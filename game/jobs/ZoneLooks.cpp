/*
 * Makes the simple shapes that mark a zone and switches its lamps. Strips and boxes take their
 * materials from the shared palette, while a lamp gets a material of its own that SetLamp later
 * recolours in place.
 */
#include "game/jobs/ZoneLooks.h"

#include <optional>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPieces.h"

namespace game {

using engine::Color;
using engine::Vector3;

const Color ZoneLooks::kLinePaint{0.93f, 0.93f, 0.90f, 1.0f};
const Color ZoneLooks::kBayPaint{0.97f, 0.78f, 0.12f, 1.0f};
const Color ZoneLooks::kServicePaint{0.16f, 0.45f, 0.85f, 1.0f};
const Color ZoneLooks::kPostBody{0.32f, 0.34f, 0.37f, 1.0f};
const Color ZoneLooks::kLampOff{0.45f, 0.08f, 0.06f, 1.0f};
const Color ZoneLooks::kLampOn{0.20f, 1.0f, 0.35f, 1.0f};
const Color ZoneLooks::kArrow{1.0f, 0.62f, 0.10f, 1.0f};

namespace {

// Paint catches the headlights; a little glow keeps it readable at dusk.
std::shared_ptr<engine::Material> Matte(const Color& color, bool glowing) {
    // Glowing and plain paint go under separate names; only the glowing one passes an emission
    // strength, the other passes none.
    return engine::MaterialPalette::Shared().Get(
        glowing ? "ZonePaintGlow" : "ZonePaint",
        {"Lit", color, 0.1f, glowing ? std::optional<float>(0.35f) : std::nullopt});
}

// The marks on the ground and their posts cast no shadows.
constexpr engine::ModelPieces kPieces(24, /*castShadows=*/false);

}  // namespace

engine::MeshRenderer* ZoneLooks::Paint(const std::string& name, engine::Transform* parent,
                                       const Vector3& position, float width, float length,
                                       const Color& color) {
    // The unit plane is scaled to width by length, and the 2 cm lift keeps it from flickering
    // against the ground at the same height.
    return kPieces.Solid(name, parent, engine::MaterialPalette::Shared().UnitPlane(), Matte(color, true),
                         position + Vector3(0, 0.02f, 0), Vector3(width, 1, length));
}

engine::MeshRenderer* ZoneLooks::Block(const std::string& name, engine::Transform* parent,
                                       const Vector3& position, const Vector3& size, const Color& color) {
    return kPieces.Block(name, parent, Matte(color, false), position, size);
}

engine::MeshRenderer* ZoneLooks::Lamp(const std::string& name, engine::Transform* parent,
                                      const Vector3& position, float radius, const Color& color) {
    auto material = engine::Material::Create("Lit", "ZoneLamp");
    // Enabled once here, so SetLamp has only colours to change.
    material->EnableKeyword("_EMISSION");
    engine::MeshRenderer* lamp =
        kPieces.Solid(name, parent, engine::MaterialPalette::Shared().UnitSphere(16, 10), material, position,
                      Vector3::one() * (radius * 2));
    material->SetColor(color);
    // A new lamp starts with the faint glow of the off state, whatever its colour, until SetLamp
    // lights it.
    material->SetColor("_EmissionColor", color * 0.2f);
    return lamp;
}

// Writes into the renderer's shared material, so it must be given a renderer from Lamp: on a Paint
// or Block piece it would recolour whatever else uses that palette material.
void ZoneLooks::SetLamp(engine::MeshRenderer& lamp, bool lit) {
    const std::shared_ptr<engine::Material>& material = lamp.sharedMaterial();
    if (!material) return;
    material->SetColor(lit ? kLampOn : kLampOff);
    // Lit, the green channel reaches 1.0 * 1.6 = 1.6; off, the red one is 0.45 * 0.2 = 0.09.
    material->SetColor("_EmissionColor", lit ? kLampOn * 1.6f : kLampOff * 0.2f);
}

}  // namespace game
