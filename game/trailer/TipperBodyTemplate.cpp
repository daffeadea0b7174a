/*
 * Makes the tipper's moving parts by creating pivot objects and reparenting the model's tub and
 * door onto them. The tub turns about its lower rear edge, the door about the tub's top, and the
 * ram is a chain of nested rods. References to them go into the BateaVolcable added to the root.
 * Sizes come from the tub's local scale, so its mesh has to be one unit across and centred on its
 * origin.
 */
#include "game/trailer/TipperBodyTemplate.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/trailer/BateaVolcable.h"
#include "game/trailer/TipperHinge.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr int kRamStages = 4;
constexpr float kStageLength = 0.9f;  // m

// Returns an unscaled outer object and puts the mesh's rotation and scale on an inner one, so rods
// nested under the result are not stretched.
GameObject* Rod(const char* name, Transform* parent, const std::shared_ptr<engine::Material>& material,
                const Vector3& position, float radius, float length) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    GameObject* mesh = GameObject::Create(name, go->transform());
    // The cylinder stands along y; the ram runs along its object's z.
    mesh->transform()->SetLocalPosition(Vector3(0, 0, length * 0.5f));
    mesh->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    // Radius 0.12 and length 0.9 give a scale of (0.24, 0.9, 0.24); centred 0.45 along z, the rod
    // spans z 0 to 0.9.
    mesh->transform()->SetLocalScale(Vector3(2 * radius, length, 2 * radius));
    mesh->AddComponent<engine::MeshFilter>(engine::MaterialPalette::Shared().UnitCylinder(16));
    mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace

void TipperBodyTemplate::Build(GameObject& tipperRoot) {
    Transform* root = tipperRoot.transform();
    Transform* tub = root->Find("BateaVolcadoraC_Batea");
    if (!tub) return;
    Transform* door = root->Find("BateaVolcadoraC_Puerta");
    const Vector3 size = tub->localScale();
    const Vector3 center = tub->localPosition();
    // A tub 5 long centred at z -1 has its rear at -3.5.
    const float rearZ = center.z - size.z * 0.5f;
    const float bottom = center.y - size.y * 0.5f;

    GameObject* body = GameObject::Create("Tolva", root);
    body->transform()->SetLocalPosition(Vector3(0, bottom, rearZ));
    // The pivot is placed first; reparenting with the world pose kept then leaves the tub where
    // the model had it.
    tub->SetParent(body->transform(), true);
    auto* hinge = body->AddComponent<TipperHinge>();
    hinge->axis = Vector3::left();
    hinge->SetSpring({8.0e6f, 2.2e5f, 0.0f});

    auto* tipper = tipperRoot.AddComponent<BateaVolcable>();
    tipper->joint = hinge;
    tipper->rotSpeed = 8.0f;
    tipper->closedAngle = 0.0f;
    tipper->openAngle = 50.0f;

    if (door) {
        GameObject* doorHinge = GameObject::Create("PuertaBisagra", body->transform());
        // Set in world space because the parent is the body pivot, while these coordinates are the
        // root's.
        doorHinge->transform()->SetPosition(
            root->TransformPoint(Vector3(0, bottom + size.y, door->localPosition().z)));
        door->SetParent(doorHinge->transform(), true);
        auto* doorJoint = doorHinge->AddComponent<TipperHinge>();
        doorJoint->axis = Vector3::right();
        // The hinge's limits start at 0 to 0, so the door stays shut until they are widened.
        doorJoint->hangs = true;
        tipper->jointDoor = doorJoint;
        // The latch at the foot of the door.
        // The shader's own gloss: the latch is dull paint.
        const auto dark = engine::MaterialPalette::Shared().Get(
            "Tipper Latch", {"Lit", engine::Color(0.08f, 0.08f, 0.09f), std::nullopt, std::nullopt});
        GameObject* latch = GameObject::Create("BateaVolcadoraC_Traba", body->transform());
        latch->transform()->SetLocalPosition(Vector3(size.x * 0.5f - 0.1f, 0.1f, -0.08f));
        latch->transform()->SetLocalScale(Vector3(0.08f, 0.25f, 0.06f));
        latch->AddComponent<engine::MeshFilter>(engine::MaterialPalette::Shared().UnitBox());
        latch->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(dark);
        tipper->doorLock = latch->transform();
        tipper->doorLockOpenAngle = Vector3(0, 0, 70);
    }

    // The ram: its base in the frame under the front of the body, aimed at its anchor on the body.
    const auto chrome =
        engine::MaterialPalette::Shared().Lit("Tipper Ram", engine::Color(0.78f, 0.79f, 0.8f), 0.9f);
    const float anchorZ = center.z + size.z * 0.5f - 0.9f;
    GameObject* anchor = GameObject::Create("PistonTarget", body->transform());
    anchor->transform()->SetPosition(root->TransformPoint(Vector3(0, bottom, anchorZ)));
    GameObject* ram =
        Rod("BateaVolcadoraC_Piston", root, chrome, Vector3(0, bottom - 0.55f, anchorZ), 0.14f, kStageLength);
    // Target first, then the object that is turned towards it.
    tipper->objectsToFollow.push_back({anchor->transform(), ram->transform()});
    Transform* parent = ram->transform();
    // Each stage is a child of the one before, so their slides add up: four at 0.8 m reach 3.2 m.
    // Radii shrink from 0.12 to 0.075. Stopping 0.1 m short of the stage length keeps neighbouring
    // rods overlapped.
    for (int i = 0; i < kRamStages; ++i) {
        const std::string name = i == 0 ? "BateaVolcadoraC_ExtensionPiston"
                                        : "BateaVolcadoraC_ExtensionPiston" + std::to_string(i + 1);
        GameObject* stage =
            Rod(name.c_str(), parent, chrome, Vector3(0, 0, 0.05f), 0.12f - 0.015f * i, kStageLength);
        tipper->extensionPistons.push_back({stage->transform(), Vector3::zero(), kStageLength - 0.1f});
        parent = stage->transform();
    }
    // A load on the body tips with it, staying the truck's child.
    if (Transform* load = root->parent() ? root->parent()->Find("LoadParent") : nullptr) hinge->Carry(*load);
}

}  // namespace game
