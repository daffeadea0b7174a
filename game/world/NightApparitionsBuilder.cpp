/*
 * Builds two night scenes under `parent` out of boxes and one cylinder: a cross on a stone base at
 * `crossAt`, and a ghost on a track that starts at `ghostFrom`. Both are left at rest, with the
 * cross body kinematic and the ghost's renderer off, and CruzEmbrujada and Ghost are added to take
 * over from that state. CruzEmbrujada is handed the cross's rigidbody through a field, so the body
 * has to be built before it.
 */
#include "game/world/NightApparitionsBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CruzEmbrujada.h"
#include "game/world/Ghost.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

void Mesh(GameObject* go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

}  // namespace

void NightApparitionsBuilder::Build(engine::Transform* parent, const Vector3& crossAt,
                                    const Vector3& ghostFrom) {
    // Stone and wood are made on the first call and shared by each cross built later, so a change
    // to either material shows on them all.
    static const auto stone = [] {
        auto m = engine::Material::Create("Lit", "CrossStone");
        m->SetColor("_Color", Color(0.55f, 0.53f, 0.5f));
        m->SetFloat("_Glossiness", 0.05f);
        return m;
    }();
    static const auto wood = [] {
        auto m = engine::Material::Create("Lit", "CrossWood");
        m->SetColor("_Color", Color(0.92f, 0.9f, 0.86f));
        m->SetFloat("_Glossiness", 0.1f);
        return m;
    }();
    GameObject* site = GameObject::Create("cruz_embrujada", parent);
    site->transform()->SetLocalPosition(crossAt);
    GameObject* base = GameObject::Create("base", site->transform());
    base->transform()->SetLocalPosition(Vector3(0, 0.15f, 0));
    Mesh(base, engine::MeshBuilder::Box(Vector3(0.8f, 0.3f, 0.5f)), stone);
    // The cross itself is a body of its own, held still until it cracks.
    GameObject* cross = GameObject::Create("cruz", site->transform());
    // The upright is 1.5 m tall about its centre, so its foot is at 1.05 - 0.75 = 0.3 m, the top
    // of the base.
    cross->transform()->SetLocalPosition(Vector3(0, 1.05f, 0));
    Mesh(cross, engine::MeshBuilder::Box(Vector3(0.12f, 1.5f, 0.1f)), wood);
    GameObject* arm = GameObject::Create("brazo", cross->transform());
    arm->transform()->SetLocalPosition(Vector3(0, 0.35f, 0));
    Mesh(arm, engine::MeshBuilder::Box(Vector3(0.75f, 0.11f, 0.1f)), wood);
    cross->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.12f, 1.5f, 0.1f));
    auto* body = cross->AddComponent<engine::Rigidbody>();
    body->SetMass(25.0f);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Whoever comes near wakes it.
    auto* trigger = site->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter(Vector3(0, 2, 0));
    // Reaches 12 m to each side and from the site's ground to 4 m up. It belongs to the site, not
    // to the cross, so it stays in place when the cross moves.
    trigger->SetSize(Vector3(24, 4, 24));
    site->AddComponent<engine::AudioSource>();
    auto* haunted = site->AddComponent<CruzEmbrujada>();
    haunted->cruzEmbrujada = body;

    GameObject* track = GameObject::Create("fantasma_camino", parent);
    track->transform()->SetLocalPosition(ghostFrom);
    GameObject* ghost = GameObject::Create("fantasma", track->transform());
    ghost->transform()->SetLocalPosition(Vector3(0, 1.1f, 0));
    // Made anew on each call, unlike the stone and wood, so that a change of `_Alpha` on one ghost
    // leaves the others as they are.
    auto veil = engine::Material::Create("Unlit/Transparent", "Ghost");
    veil->SetColor("_Color", Color(0.85f, 0.9f, 1.0f, 0.55f));
    veil->SetFloat("_Alpha", 0.0f);
    Mesh(ghost, engine::MeshBuilder::Cylinder(0.35f, 1.9f, 10, 0.12f, false), veil);
    ghost->GetComponent<engine::MeshRenderer>()->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    ghost->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    ghost->AddComponent<Ghost>();
}

}  // namespace game
