/*
 * Assembles a parked truck from boxes, wheels and a shadow projector, then, if asked, a trailer as
 * a child of the truck. The small helpers each make one kind of piece, and Build places them in
 * the truck's or the trailer's own frame, with z forward and y = 0 on the ground.
 * ScenographyVehicle and ScenographyTrailer are given their body, axles and shadow through fields
 * as these are made. The trailer needs the truck's rigidbody for its joint, so the truck is built
 * first.
 */
#include "game/world/ParkedRigBuilder.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/world/ScenographyTrailer.h"
#include "game/world/ScenographyVehicle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Wheels are also placed with their centre at this height, so that the tyres just touch y = 0.
constexpr float kWheelRadius = 0.52f;  // m

// Makes a new material on each call. Pieces share a paint only where the same pointer is passed
// on, as Wheel does with its static rubber.
std::shared_ptr<engine::Material> Paint(const Color& c, float gloss = 0.35f) {
    auto m = engine::Material::Create("Lit", "ParkedRigPaint");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

GameObject* Piece(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<engine::Material>& paint) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Box(size));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
    return go;
}

// A wheel collider at `at` (local) with its tyre model as its first child.
engine::WheelCollider* Wheel(engine::Transform* parent, const Vector3& at, float mass) {
    // One tyre mesh and one rubber material serve the wheels of every rig.
    static const auto tyre = engine::MeshBuilder::Cylinder(kWheelRadius, 0.36f, 14);
    static const auto rubber = Paint(Color(0.08f, 0.08f, 0.09f), 0.1f);
    GameObject* go = GameObject::Create("Wheel", parent);
    go->transform()->SetLocalPosition(at);
    auto* wheel = go->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(kWheelRadius);
    wheel->SetMass(80.0f);
    wheel->SetSuspensionDistance(0.15f);
    // `mass` is that of the body on the wheels, not the wheel's own: the truck's 8000 kg gives
    // 32000 and 4800 here, the trailer's 6000 kg gives 24000 and 3600.
    wheel->SetSuspensionSpring({mass * 4.0f, mass * 0.6f, 0.5f});
    wheel->SetEnabled(false);
    GameObject* model = GameObject::Create("Tyre", go->transform());
    // Lays the cylinder on its side, so that its axis runs across the rig.
    model->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(tyre);
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(rubber);
    return wheel;
}

// The projector hangs 4 m up and looks straight down, so its 6 m range ends 2 m below the parent's
// origin. Size times aspect ratio is 0.55 * 2.8 = 1.54 for any length, so the shadow grows only
// lengthwise: a length of 7 gives a size of 3.85 and a ratio of 0.4.
engine::Projector* BlobShadow(engine::Transform* parent, float length) {
    GameObject* go = GameObject::Create("Shadow", parent);
    go->transform()->SetLocalPosition(Vector3(0, 4.0f, 0));
    go->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    auto* p = go->AddComponent<engine::Projector>();
    p->SetOrthographic(true);
    p->SetOrthographicSize(length * 0.55f);
    p->SetAspectRatio(2.8f / length);
    p->SetFarClipPlane(6.0f);
    p->SetMaterial(engine::Projector::defaultShadowMaterial());
    p->SetEnabled(false);
    return p;
}

// Forces and gravity do not move a kinematic body, so the rig stays where it was built until
// something clears the flag.
engine::Rigidbody* Body(GameObject* go, float mass) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    return rb;
}

}  // namespace

ScenographyVehicle* ParkedRigBuilder::Build(engine::Transform* parent, const Vector3& at, float yaw,
                                            bool withTrailer, int seed) {
    static const Color kCabs[] = {{0.75f, 0.12f, 0.1f},
                                  {0.12f, 0.28f, 0.62f},
                                  {0.92f, 0.92f, 0.9f},
                                  {0.15f, 0.45f, 0.25f},
                                  {0.95f, 0.7f, 0.15f}};
    // The cast to unsigned keeps the index in 0 to 4 for a negative seed too. The trailer's box
    // colour uses seed / 5, so the two vary apart: seed 7 takes cab colour 2 and box colour 1.
    const Color cabColour = kCabs[unsigned(seed) % 5];
    const float truckMass = 8000.0f;  // kg
    GameObject* root = GameObject::Create("ScenographyTruck", parent);
    root->transform()->SetLocalPosition(at);
    root->transform()->SetLocalEulerAngles(Vector3(0, yaw, 0));
    // The cab is the root's own mesh, over the front axle: its renderer tells the vehicle when it is in view.
    auto cabMesh = engine::MeshBuilder::Box(Vector3(2.5f, 2.7f, 2.3f));
    std::vector<Vector3> corners = cabMesh->vertices();
    // Moves the vertices and not the object, which keeps the root's origin on the ground between
    // the axles. `cabBox` below repeats this centre and the box's size, so the three change
    // together.
    for (Vector3& p : corners) p += Vector3(0, 1.9f, 2.2f);
    cabMesh->SetVertices(std::move(corners));
    // The bounds made for the box round the origin no longer fit once the vertices have moved, and
    // visibility is judged by them.
    cabMesh->RecalculateBounds();
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(cabMesh);
    root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Paint(cabColour, 0.6f));
    Body(root, truckMass);
    auto* vehicle = root->AddComponent<ScenographyVehicle>();
    vehicle->rb = root->GetComponent<engine::Rigidbody>();
    engine::Transform* t = root->transform();
    Piece(t, "Chasis", Vector3(0, 0.95f, -1.2f), Vector3(1.1f, 0.35f, 6.4f),
          Paint(Color(0.12f, 0.12f, 0.13f), 0.2f));
    Piece(t, "Parachoques", Vector3(0, 0.75f, 3.3f), Vector3(2.5f, 0.45f, 0.25f),
          Paint(Color(0.6f, 0.6f, 0.62f), 0.7f));
    // The cab's front face is at 2.2 + 1.15 = 3.35 m and the glass reaches 3.395 m, so it stands
    // proud of the paint and does not flicker against it.
    Piece(t, "Parabrisas", Vector3(0, 2.7f, 3.37f), Vector3(2.2f, 1.0f, 0.05f),
          Paint(Color(0.1f, 0.14f, 0.18f), 0.9f));
    Piece(t, "Tanque", Vector3(1.05f, 0.95f, 0.3f), Vector3(0.5f, 0.55f, 1.3f),
          Paint(Color(0.7f, 0.7f, 0.72f), 0.8f));
    auto* cabBox = root->AddComponent<engine::BoxCollider>();
    cabBox->SetCenter(Vector3(0, 1.9f, 2.2f));
    cabBox->SetSize(Vector3(2.5f, 2.7f, 2.3f));
    auto* frame = root->AddComponent<engine::BoxCollider>();
    frame->SetCenter(Vector3(0, 0.95f, -1.2f));
    frame->SetSize(Vector3(1.1f, 0.35f, 6.4f));
    vehicle->shadow = BlobShadow(t, 7.0f);
    for (float z : {2.2f, -2.6f}) {
        AxleIA axle;
        // The axle at z = 2.2 is the front one, the axle at -2.6 the rear one.
        axle.isFrontAxle = z > 0;
        axle.rightWheelCollider = Wheel(t, Vector3(1.0f, kWheelRadius, z), truckMass);
        axle.leftWheelCollider = Wheel(t, Vector3(-1.0f, kWheelRadius, z), truckMass);
        vehicle->axles.push_back(axle);
    }
    if (!withTrailer) return vehicle;

    const float trailerMass = 6000.0f;  // kg
    static const Color kBoxes[] = {{0.85f, 0.85f, 0.82f}, {0.3f, 0.45f, 0.65f}, {0.6f, 0.15f, 0.12f}};
    GameObject* towed = GameObject::Create("ScenographyTrailer", t);
    // Placed in the truck's frame, so `at` and `yaw` hold for both. The box is 12 m long, which
    // puts its front at z = -1, about 2 m behind the cab's back at 1.05.
    towed->transform()->SetLocalPosition(Vector3(0, 0, -7.0f));
    auto* rb = Body(towed, trailerMass);
    auto* trailer = towed->AddComponent<ScenographyTrailer>();
    trailer->rb = rb;
    engine::Transform* tt = towed->transform();
    Piece(tt, "Caja", Vector3(0, 2.75f, 0), Vector3(2.5f, 2.8f, 12.0f),
          Paint(kBoxes[unsigned(seed / 5) % 3], 0.3f));
    Piece(tt, "Bastidor", Vector3(0, 1.2f, 0), Vector3(1.2f, 0.3f, 12.0f),
          Paint(Color(0.15f, 0.15f, 0.16f), 0.2f));
    auto* box = towed->AddComponent<engine::BoxCollider>();
    // The collider spans 1.35 to 3.85 m in height, while the truck's frame collider ends at 1.125
    // m. Its front is at z = 5.2, short of the drawn box's 6.
    box->SetCenter(Vector3(0, 2.6f, -0.4f));
    box->SetSize(Vector3(2.5f, 2.5f, 11.2f));  // clear of the truck's frame under the kingpin
    trailer->shadow = BlobShadow(tt, 12.5f);
    for (float z : {-3.6f, -4.9f}) {
        AxleIA axle;
        axle.rightWheelCollider = Wheel(tt, Vector3(1.0f, kWheelRadius, z), trailerMass);
        axle.leftWheelCollider = Wheel(tt, Vector3(-1.0f, kWheelRadius, z), trailerMass);
        trailer->axles.push_back(axle);
    }
    // Load variants: pallets seen through the open curtain, or a tarpaulin hump on top.
    GameObject* pallets = Piece(tt, "CargaPallets", Vector3(0, 4.3f, 0), Vector3(2.2f, 0.3f, 11.0f),
                                Paint(Color(0.55f, 0.42f, 0.28f), 0.1f));
    GameObject* tarp = Piece(tt, "CargaLona", Vector3(0, 4.4f, 1.0f), Vector3(2.4f, 0.5f, 6.0f),
                             Paint(Color(0.2f, 0.35f, 0.2f), 0.1f));
    // Both loads are built, each with its underside at 4.15 m, the roof of the box; nothing here
    // picks one or hides the other.
    trailer->loads = {pallets->transform(), tarp->transform()};
    auto* joint = towed->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(vehicle->rb.get());
    // In the truck's frame this is (0, 1.3, -1). Every motion but the turn about y is locked
    // below, and that is the one by which a trailer swings round its kingpin.
    joint->SetAnchor(Vector3(0, 1.3f, 6.0f));  // the kingpin over the truck's fifth wheel
    joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
    // The vehicle gets no pointer to its trailer: the two are tied only by the hierarchy and the
    // joint.
    return vehicle;
}

}  // namespace game
