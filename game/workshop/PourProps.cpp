#include "game/workshop/PourProps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/workshop/PropActionType.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

// One piece: a unit shape of the palette scaled to `size` (m) at `at`, turned by `euler` (degrees).
void Piece(engine::GameObject* prop, const char* name, const std::shared_ptr<engine::Mesh>& shape, const Vector3& at,
           const Vector3& size, const Vector3& euler, const char* material, const Color& color, float gloss) {
    engine::GameObject* go = engine::GameObject::Create(name, prop->transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>(shape);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::MaterialPalette::Shared().Lit(material, color, gloss));
    // Held in front of the eyes: its shadow would only darken the view.
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
}

engine::GameObject* Root(const char* name, engine::Transform* parent) {
    engine::GameObject* prop = engine::GameObject::Create(name, parent);
    prop->transform()->SetLocalPosition(Vector3::zero());
    prop->transform()->SetLocalRotation(engine::Quaternion::identity());
    return prop;
}

const Color kBlackRubber(0.16f, 0.16f, 0.17f);
const Color kSteel(0.7f, 0.72f, 0.75f);

}  // namespace

engine::GameObject* PourProps::Nozzle(engine::Transform* parent) {
    engine::MaterialPalette& palette = engine::MaterialPalette::Shared();
    engine::GameObject* prop = Root("FuelNozzle", parent);
    const auto box = palette.UnitBox();
    const auto tube = palette.UnitCylinder(12);
    // The grip and its green cover, the trigger under it, the guard round the trigger.
    Piece(prop, "Grip", box, {0, 0, 0}, {0.05f, 0.06f, 0.16f}, {0, 0, 0}, "prop_nozzle_body", kBlackRubber, 0.2f);
    Piece(prop, "Cover", box, {0, 0.035f, 0.02f}, {0.056f, 0.02f, 0.14f}, {0, 0, 0}, "prop_nozzle_cover",
          Color(0.1f, 0.5f, 0.22f), 0.35f);
    Piece(prop, "Trigger", box, {0, -0.05f, 0.01f}, {0.02f, 0.012f, 0.1f}, {8, 0, 0}, "prop_nozzle_trigger",
          kSteel, 0.6f);
    Piece(prop, "Guard", box, {0, -0.075f, 0.01f}, {0.03f, 0.008f, 0.13f}, {0, 0, 0}, "prop_nozzle_body",
          kBlackRubber, 0.2f);
    // The spout, bent down at its end, and the hose leaving the back.
    Piece(prop, "Spout", tube, {0, 0.0f, 0.16f}, {0.022f, 0.16f, 0.022f}, {90, 0, 0}, "prop_nozzle_spout", kSteel,
          0.7f);
    Piece(prop, "SpoutTip", tube, {0, -0.02f, 0.25f}, {0.02f, 0.06f, 0.02f}, {125, 0, 0}, "prop_nozzle_spout",
          kSteel, 0.7f);
    // The hose hangs from the back of the grip, down and out of sight.
    Piece(prop, "Hose", tube, {0, -0.12f, -0.11f}, {0.035f, 0.26f, 0.035f}, {25, 0, 0}, "prop_nozzle_body",
          kBlackRubber, 0.2f);
    return prop;
}

namespace {

// A can or jug held by its handle: its body, a mark on its side, a spout at its front shoulder and
// the spout's cap. Sizes and places in m, the spout's tilt in degrees.
struct Jug {
    const char* name;
    const char* material;
    Color color;
    Vector3 bodyAt, bodySize;
    const char* markMaterial;
    Color markColor;
    Vector3 markAt, markSize;
    Vector3 spoutAt, spoutSize;
    float spoutTilt;
    Color capColor;
};

engine::GameObject* Make(const Jug& jug, engine::Transform* parent) {
    engine::MaterialPalette& palette = engine::MaterialPalette::Shared();
    engine::GameObject* prop = Root(jug.name, parent);
    const auto box = palette.UnitBox();
    const auto tube = palette.UnitCylinder(12);
    const float handleY = jug.bodyAt.y + jug.bodySize.y * 0.5f + 0.015f;
    Piece(prop, "Body", box, jug.bodyAt, jug.bodySize, {0, 0, 0}, jug.material, jug.color, 0.45f);
    Piece(prop, "Mark", box, jug.markAt, jug.markSize, {0, 0, 0}, jug.markMaterial, jug.markColor, 0.4f);
    Piece(prop, "Handle", box, {0, handleY, -0.01f}, {0.03f, 0.03f, 0.1f}, {0, 0, 0}, jug.material, jug.color, 0.45f);
    Piece(prop, "Spout", tube, jug.spoutAt, jug.spoutSize, {-jug.spoutTilt, 0, 0}, jug.material, jug.color, 0.45f);
    const Vector3 capAt = jug.spoutAt + Vector3(0, jug.spoutSize.y * 0.45f, 0.02f);
    const Vector3 capSize(jug.spoutSize.x + 0.006f, 0.018f, jug.spoutSize.z + 0.006f);
    Piece(prop, "Cap", tube, capAt, capSize, {-jug.spoutTilt, 0, 0}, "prop_can_cap", jug.capColor, 0.3f);
    return prop;
}

}  // namespace

engine::GameObject* PourProps::OilCan(engine::Transform* parent) {
    // An amber can with a dark label.
    return Make({"OilCan", "prop_oil_can", Color(0.85f, 0.6f, 0.12f), {0, -0.06f, 0.06f}, {0.09f, 0.2f, 0.16f},
                 "prop_oil_label", Color(0.12f, 0.12f, 0.14f), {0.046f, -0.07f, 0.06f}, {0.004f, 0.09f, 0.12f},
                 {0, 0.06f, 0.13f}, {0.03f, 0.06f, 0.03f}, 35.0f, Color(0.15f, 0.15f, 0.16f)},
                parent);
}

engine::GameObject* PourProps::CoolantJug(engine::Transform* parent) {
    // A white jug, taller than the oil's can, showing its green coolant through the side.
    return Make({"CoolantJug", "prop_coolant_jug", Color(0.9f, 0.92f, 0.9f), {0, -0.08f, 0.06f},
                 {0.1f, 0.24f, 0.15f}, "prop_coolant_level", Color(0.2f, 0.8f, 0.35f), {0.051f, -0.12f, 0.06f},
                 {0.004f, 0.14f, 0.13f}, {0, 0.06f, 0.12f}, {0.04f, 0.05f, 0.04f}, 20.0f, Color(0.1f, 0.45f, 0.2f)},
                parent);
}

engine::GameObject* PourProps::For(PropActionType type, engine::Transform* parent) {
    switch (type) {
        case PropActionType::ChargeEngineOil: return OilCan(parent);
        case PropActionType::ChargeEngineCoolant: return CoolantJug(parent);
        case PropActionType::ChargeFuel:
        case PropActionType::ChargeFuelPremium: break;
    }
    return Nozzle(parent);
}

}  // namespace game
