/*
 * Builds a downward arrow from two glowing meshes and bobs it between two local heights in the
 * physics step. Create returns it hidden and with the component disabled, so a caller has to do
 * two things: ShowArrow makes it visible, and enabling the component makes it move.
 */
#include "game/ui/hud/PlayerPoint.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// Both pieces of the arrow get the same shared material, so a change of its colour reaches the
// whole arrow.
void Piece(engine::Transform* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
           const engine::Vector3& at, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
}

}  // namespace

PlayerPoint* PlayerPoint::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PlayerPoint", parent);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", root->transform());
    // Midway between the default limits of 2.0 and 2.6.
    arrow->transform()->SetLocalPosition({0, 2.3f, 0});
    // Lit from within, so it reads in the dark and from the far end of a yard.
    auto material = engine::Material::Create("Lit", "Player Point Arrow");
    const engine::Color green(0.25f, 0.95f, 0.35f);
    material->SetColor(green);
    material->EnableKeyword("_EMISSION");
    material->SetColor("_EmissionColor", green * 0.9f);
    Piece(arrow->transform(), "Shaft", engine::MeshBuilder::Cylinder(0.09f, 0.5f, 16, -1, true, "PlayerPointShaft"),
          {0, 0.35f, 0}, material);
    // A cone with its tip down: the base radius is the narrow end.
    Piece(arrow->transform(), "Head", engine::MeshBuilder::Cylinder(0.0f, 0.4f, 20, 0.26f, true, "PlayerPointHead"),
          {0, -0.1f, 0}, material);
    auto* point = root->AddComponent<PlayerPoint>();
    point->arrow = arrow->transform();
    // Set here as well as in Awake, which skips it if it runs before `arrow` is assigned.
    point->initPos = arrow->transform()->localPosition();
    point->ShowArrow(false);
    point->SetEnabled(false);
    return point;
}

void PlayerPoint::Awake() {
    if (arrow) initPos = arrow->localPosition();
}

void PlayerPoint::FixedUpdate() {
    engine::Transform* a = arrow.get();
    if (!a) return;
    // Above 1 a step would overshoot the limit; at 0 the arrow stands still.
    const float t = std::clamp(speed, 0.0f, 1.0f);
    const engine::Vector3 local = a->localPosition();
    const float y = local.y;
    if (isGoingUp) {
        // Each step covers a fraction of what is left: from 2.3 towards 2.6 at 0.06 the arrow
        // moves to 2.318. It slows as it nears the limit.
        targetHeight = y + (topLimit - y) * t;
        // Such steps only creep towards the limit, so the turn comes 0.02 short of it. The test
        // uses the height before this step's move, and the limits must lie more than 0.04 apart
        // for a proper swing.
        if (y > topLimit - 0.02f) isGoingUp = false;
    } else {
        targetHeight = y + (bottomLimit - y) * t;
        if (y < bottomLimit + 0.02f) isGoingUp = true;
    }
    a->SetLocalPosition({local.x, targetHeight, local.z});
}

void PlayerPoint::ShowArrow(bool shown) {
    if (engine::Transform* a = arrow.get()) a->gameObject()->SetActive(shown);
}

}  // namespace game
