/*
 * Dresses truck and trailer objects with moving parts, particle emitters, windscreen drop areas
 * and paint references, and records them in the structures passed in. Nodes are looked up by name,
 * and most parts a model lacks are skipped. BuildTruck and BuildTrailer gather axle and wheel
 * positions in the root's own space, then hand them to the wheel and ground effect helpers, which
 * create emitters through MakeEmitter. The two DressStage methods do a smaller job: axle beams and
 * paint, plus the tilting cab and mudguards for a truck. Results are appended to the lists, so a
 * call expects them fresh.
 */
#include "game/presentation/VehicleLooksBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/presentation/Drop.h"
#include "game/presentation/LooksTextures.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/TipperHinge.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

namespace {

// Searches at any depth and returns the first match, so a name used here should occur once per
// model. It still finds the cabin after TiltingCab has moved it under the hinge.
Transform* FindNamed(Transform* root, const std::string& name) {
    for (Transform* t : root->gameObject()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

// The bonnet swings up and forward on its hinge, 60 degrees in about 0.8 s.
void Hood(Transform* t, HoodToOpen& hood) {
    hood.type = HoodType::Hood;
    // Left null when the model has no such hinge.
    hood.go = FindNamed(t, "CapotHinge");
    hood.closedAngle = 0.0f;
    hood.openAngle = 60.0f;
    hood.rotSpeed = 1.5f;
}

// The cab-over's cab tilts forward on a hinge along its front lower edge, taking what rides on it:
// roof spoiler, sun shield, the front flap and the bay behind it, the stripes, the glass and mirrors
// and the roof lamps. 60 degrees bares the engine and the radiator on the frame before it. About
// 2 s each way.
void TiltingCab(Transform* t, HoodToOpen& hood) {
    hood.type = HoodType::Cabin;
    hood.closedAngle = 0.0f;
    hood.openAngle = 60.0f;
    hood.rotSpeed = 0.6f;
    Transform* body = t->Find("Body");
    Transform* cabin = body ? body->Find("Cabin") : nullptr;
    const auto* filter = cabin ? cabin->GetComponent<engine::MeshFilter>() : nullptr;
    // The type, angles and speed are already set by now, but the joint stays unset and no part has
    // been moved.
    if (!filter || !filter->sharedMesh()) return;  // no cab: the routine says so when asked
    const engine::Bounds box = filter->sharedMesh()->bounds();
    // The front lower edge in the body's space: cabin position, plus the box centre, minus half
    // the height, plus half the length. A cabin at y 1.0, z 1.0 with a centred box of half height
    // 0.9 and half length 0.8 gives y 0.1, z 1.8. The cabin's own rotation and scale are not
    // counted.
    const Vector3 edge = cabin->localPosition() + box.center + Vector3(0, -box.extents.y, box.extents.z);
    GameObject* hingeGo = GameObject::Create("CabinHinge", body);
    // The sideways offset is dropped so that the hinge lies on the truck's centre line even if the
    // cabin mesh is off centre.
    hingeGo->transform()->SetLocalPosition(Vector3(0, edge.y, edge.z));
    static const char* const kRiders[] = {"Cabin",       "Aleron",    "Sunshield", "Hood",   "HoodBay",
                                          "OilFill",     "CoolantFill", "Insignias", "Cockpit", "LightRoof"};
    // Riders are collected first and moved afterwards, because changing parents shortens the child
    // list this loop is indexing and would make it skip entries. Names must match exactly, so the
    // new CabinHinge is not taken for a rider of itself.
    std::vector<Transform*> riders;
    for (int i = 0; i < body->childCount(); ++i) {
        Transform* child = body->GetChild(i);
        for (const char* name : kRiders)
            if (child->gameObject()->name() == name) riders.push_back(child);
    }
    // The true argument matters because the riders were placed relative to the body, not to the
    // hinge.
    for (Transform* rider : riders) rider->SetParent(hingeGo->transform(), true);
    auto* hinge = hingeGo->AddComponent<TipperHinge>();
    // Positive turns about the truck's right tip the roof forward.
    hinge->axis = Vector3::right();
    // The spring is given the closed angle, so the cab starts from its lowered position.
    hinge->SetSpring({8.0e6f, 2.2e5f, hood.closedAngle});
    // The cab's box on the truck's body tilts with it: a walker at the tilted cab is stopped by it,
    // not by air where the cab stood. It stays the root's child, in the body's shape.
    if (Transform* box = t->Find("ColliderCab")) hinge->Carry(*box);
    hood.joint = hinge;
}

// The rear mudguards follow every axle behind the front one.
void Guards(Transform* t, size_t axleCount, GuardaBarros& guards) {
    Transform* carrier = FindNamed(t, "GuardaBarros");
    if (!carrier) return;
    guards.parentGO = carrier;
    // Indices start from 0 at the front axle: three axles link 1 and 2, and a single axle links
    // none.
    for (size_t i = 1; i < axleCount; ++i) guards.linkedAxleIndex.push_back(static_cast<int>(i));
}

void TruckPaint(GameObject& root, Skins& skins) {
    Transform* t = root.transform();
    // The body paint is whatever material the cabin mesh carries, so a cabin without a renderer
    // leaves baseMatBody unset.
    if (Transform* cabin = FindNamed(t, "Cabin"))
        if (auto* renderer = cabin->GetComponent<engine::MeshRenderer>()) skins.baseMatBody = renderer->sharedMaterial();
    // There is no early exit, so if several renderers share one of these material names the last
    // of them is kept.
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto& material = renderer->sharedMaterial();
        if (!material) continue;
        if (material->name() == "Cab Trim") skins.baseMatInterior = material;
        if (material->name() == "Cab Dash Plastic") skins.baseMatTablero = material;
    }
    skins.isBodyAndInteriorTintLinked = false;
    // The cabin is looked up again on its own, so it is listed as a paintable part even when it
    // has no renderer.
    if (Transform* cabin = FindNamed(t, "Cabin")) skins.moddeableParts.push_back({SkinType::Body, cabin});
}

void TrailerPaint(GameObject& root, Skins& skins) {
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto& material = renderer->sharedMaterial();
        // This is a prefix test: "Trailer Paint Red" matches, "Old Trailer Paint" does not. The
        // search ends at the first match, so one renderer is recorded as the trailer's body.
        if (material && material->name().rfind("Trailer Paint", 0) == 0) {
            skins.baseMatBody = material;
            skins.moddeableParts.push_back({SkinType::Body_Trailer, renderer->transform()});
            break;
        }
    }
}

GameObject* Node(const char* name, Transform* parent, const Vector3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// A flat area of quads in the windscreen's plane, for drops to be placed on.
std::shared_ptr<engine::Mesh> AreaMesh(const std::vector<engine::Rect>& rects, const char* name) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const engine::Rect& r : rects) {
        // The index of the rectangle's first corner. Corners are added lower left, lower right,
        // upper right, upper left, so the second rectangle starts at 4 and its triangles are 4, 6,
        // 5 and 4, 7, 6.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {Vector3(r.x, r.y, 0), Vector3(r.x + r.width, r.y, 0),
                         Vector3(r.x + r.width, r.y + r.height, 0), Vector3(r.x, r.y + r.height, 0)});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = engine::Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // The bounds come from the vertices, so they are computed after those are set.
    mesh->RecalculateBounds();
    return mesh;
}

engine::MeshFilter* DropArea(const char* name, Transform* parent, const Vector3& at,
                             const std::vector<engine::Rect>& rects, int drops) {
    // The area gets a mesh filter but no renderer: it describes a surface and draws nothing
    // itself.
    GameObject* area = Node(name, parent, at);
    auto* filter = area->AddComponent<engine::MeshFilter>(AreaMesh(rects, name));
    // One quad is created on the first call and shared by every drop; the size differences come
    // from scale alone.
    static const std::shared_ptr<engine::Mesh> quad = engine::MeshBuilder::Quad(0.07f, 0.08f, "Drop");
    for (int i = 0; i < drops; ++i) {
        // Drops are created at the area's origin, not yet spread over its rectangles.
        GameObject* drop = Node("Drop", area->transform(), Vector3::zero());
        // Drops come in a few sizes.
        const float size = 0.7f + 0.15f * static_cast<float>(i % 4);
        drop->transform()->SetLocalScale(Vector3(size, size, size));
        drop->AddComponent<engine::MeshFilter>(quad);
        auto* renderer = drop->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(LooksTextures::DropMaterial());
        renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
        drop->AddComponent<Drop>();
    }
    return filter;
}

AnimationCurve Curve(std::initializer_list<std::pair<float, float>> points) {
    std::vector<engine::Keyframe> keys;
    for (const auto& [t, v] : points) keys.emplace_back(t, v);
    AnimationCurve curve(keys);
    // Tangents depend on the neighbouring keys, so they are smoothed only after the whole curve
    // exists.
    for (int i = 0; i < curve.length(); ++i) curve.SmoothTangents(i, 0.0f);
    return curve;
}

void AddWheelEffects(Transform* root, const std::vector<std::pair<Wheel*, Vector3>>& wheels,
                     RimSparks& sparks, RimSmoke& smoke, std::vector<BrakeSmoke>& brakes,
                     bool brakeSmokeEach) {
    // These curves are shared by the whole vehicle, while the emitters below are made once per
    // wheel.
    sparks.curve = Curve({{0.0f, 0.0f}, {0.3f, 40.0f}, {1.0f, 120.0f}});
    smoke.curve = Curve({{0.0f, 0.0f}, {0.4f, 25.0f}, {1.0f, 70.0f}});
    smoke.minAudioVolumeSlipForSmoke = 0.15f;
    for (const auto& [wheel, at] : wheels) {
        Sparks s;
        s.wheel = wheel;
        s.particleSystem =
            VehicleLooksBuilder::MakeEmitter(VehicleLooksBuilder::Emitter::Sparks, "RimSparks", root, at);
        s.sparkContainer = s.particleSystem->transform();
        sparks.sparks.push_back(s);
        Smoke m;
        m.wheel = wheel;
        m.particleSystem =
            VehicleLooksBuilder::MakeEmitter(VehicleLooksBuilder::Emitter::TyreSmoke, "RimSmoke", root, at);
        m.smokeContainer = m.particleSystem->transform();
        smoke.smoke.push_back(m);
        // Sparks and tyre smoke are made for each wheel regardless; brake smoke only on request.
        if (!brakeSmokeEach) continue;
        BrakeSmoke b;
        // Callers pass points 0.45 below the wheel centre, so adding 0.45 brings the brake smoke
        // back up to the centre while sparks and tyre smoke stay low.
        b.particleSystem = VehicleLooksBuilder::MakeEmitter(VehicleLooksBuilder::Emitter::BrakeSmoke,
                                                            "BrakeSmoke", root, at + Vector3(0, 0.45f, 0));
        b.curve = Curve({{150.0f, 0.2f}, {300.0f, 0.7f}, {450.0f, 1.0f}});
        b.maxSize = 1.1f;
        brakes.push_back(b);
    }
}

// A run of axles whose wheels throw dust and spray from one place behind the last of them.
struct WheelGroup {
    int firstAxle = 0;
    int axleCount = 1;
    float rearZ = 0.0f;  // m, local, of the group's last axle
};

// Dust and spray behind each side of every group.
void AddGroundEffects(Transform* root, const std::vector<WheelGroup>& groups, float halfTrack, float groundY,
                      RimDust& dust, RimSpray& spray) {
    // Spray starts its curve at a higher input than dust, 25 against 12.
    dust.curve = Curve({{12.0f, 8.0f}, {40.0f, 30.0f}, {90.0f, 55.0f}});
    spray.curve = Curve({{25.0f, 10.0f}, {60.0f, 35.0f}, {100.0f, 60.0f}});
    // Each group gets four emitters, dust and spray on the left and on the right, so a truck with
    // a front and a rear group has eight.
    for (const WheelGroup& group : groups) {
        for (WheelSide side : {WheelSide::Left, WheelSide::Right}) {
            const float x = side == WheelSide::Left ? -halfTrack : halfTrack;
            for (bool isSpray : {false, true}) {
                Dust d;
                // The emitter sits 0.25 above the ground height and 0.55 behind the group's last
                // axle: with groundY 0 and rearZ -3.0 that is y 0.25, z -3.55.
                d.particleSystem = VehicleLooksBuilder::MakeEmitter(
                    isSpray ? VehicleLooksBuilder::Emitter::Spray : VehicleLooksBuilder::Emitter::Dust,
                    isSpray ? "RimSpray" : "RimDust", root, Vector3(x, groundY + 0.25f, group.rearZ - 0.55f));
                d.dustContainer = d.particleSystem->transform();
                // Every axle of the group is listed for its side, so a group starting at 1 with
                // two axles lists 1 and 2. The wheel pointer is left null, and axle index and side
                // identify the wheel.
                for (int axle = group.firstAxle; axle < group.firstAxle + group.axleCount; ++axle)
                    d.wheelForParticles.push_back({nullptr, axle, side});
                (isSpray ? spray.spray : dust.dust).push_back(std::move(d));
            }
        }
    }
}

}  // namespace

ParticleSystem* VehicleLooksBuilder::MakeEmitter(Emitter kind, const char* name, Transform* parent,
                                                 const Vector3& localPosition) {
    GameObject* go = Node(name, parent, localPosition);
    auto* ps = go->AddComponent<ParticleSystem>();
    auto& main = ps->main();
    // World space leaves particles where they were born; in local space a smoke trail would be
    // carried along with the moving vehicle.
    main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    // The system is started at the end but emits nothing until its emission is enabled elsewhere.
    ps->emission().SetEnabled(false);
    ps->emission().SetRateOverTime(0.0f);
    ps->sizeOverLifetime().SetEnabled(true);
    // The renderer is used without a test, which relies on the particle system having brought one
    // along.
    auto* renderer = go->GetComponent<engine::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(LooksTextures::SmokeMaterial());
    switch (kind) {
        case Emitter::Exhaust:
            // The quarter turn about x points the emitting cone up out of the stack.
            go->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
            main.SetMaxParticles(120);
            main.SetStartLifetime(MinMaxCurve(1.8f, 2.6f));
            main.SetStartSize(MinMaxCurve(0.3f, 0.45f));
            main.SetStartRotation(MinMaxCurve(0.0f, 360.0f));
            ps->shape().SetAngle(8);
            ps->shape().SetRadius(0.06f);
            ps->velocityOverLifetime().SetEnabled(true);
            ps->velocityOverLifetime().SetLinear(Vector3(0.2f, 0.6f, 0.0f));
            // A puff grows to five times its starting size, from 0.3 to 0.45 at birth up to 1.5 to
            // 2.25.
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 5)));
            break;
        case Emitter::Vapor:
            main.SetMaxParticles(40);
            main.SetStartLifetime(MinMaxCurve(1.0f, 1.6f));
            main.SetStartSpeed(MinMaxCurve(0.4f, 0.9f));
            main.SetStartSize(MinMaxCurve(0.25f, 0.4f));
            // A wide, flat box instead of a cone, so the steam rises along a line and not from a
            // point.
            ps->shape().SetShapeType(engine::ParticleSystemShapeType::Box);
            ps->shape().SetScale(Vector3(1.0f, 0.3f, 0.1f));
            ps->velocityOverLifetime().SetEnabled(true);
            ps->velocityOverLifetime().SetLinear(Vector3(0, 0.8f, 0));
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 3)));
            break;
        case Emitter::BrakeSmoke:
            main.SetMaxParticles(30);
            main.SetStartLifetime(MinMaxCurve(1.0f, 1.8f));
            main.SetStartSpeed(MinMaxCurve(0.2f, 0.5f));
            // This replaces the zero rate set above, but emission itself is still disabled. At 14
            // a second and lives of 1.0 to 1.8 s, about 14 to 25 particles are alive, within the
            // limit of 30.
            ps->emission().SetRateOverTime(14.0f);
            ps->shape().SetShapeType(engine::ParticleSystemShapeType::Sphere);
            ps->shape().SetRadius(0.25f);
            ps->velocityOverLifetime().SetEnabled(true);
            ps->velocityOverLifetime().SetLinear(Vector3(0, 0.7f, 0));
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 2.5f)));
            break;
        case Emitter::Sparks:
            // Replaces the smoke material set above for the other kinds.
            renderer->SetSharedMaterial(LooksTextures::SparkMaterial());
            main.SetMaxParticles(60);
            main.SetStartLifetime(MinMaxCurve(0.15f, 0.4f));
            main.SetStartSpeed(MinMaxCurve(3.0f, 7.0f));
            main.SetStartSize(MinMaxCurve(0.03f, 0.07f));
            main.SetStartColor(
                engine::MinMaxGradient(Color(1.0f, 0.85f, 0.4f, 1), Color(1.0f, 0.5f, 0.1f, 1)));
            // Full gravity makes the sparks fall in an arc, and the size curve shrinks them to 0.3
            // of their start.
            main.SetGravityModifier(1.0f);
            ps->shape().SetAngle(30);
            ps->shape().SetRadius(0.05f);
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0.3f)));
            break;
        case Emitter::Dust:
            main.SetMaxParticles(110);
            main.SetStartLifetime(MinMaxCurve(1.6f, 2.6f));
            main.SetStartSpeed(MinMaxCurve(0.6f, 1.8f));
            main.SetStartSize(MinMaxCurve(0.5f, 0.9f));
            main.SetStartRotation(MinMaxCurve(0.0f, 360.0f));
            ps->shape().SetAngle(35);
            ps->shape().SetRadius(0.25f);
            ps->velocityOverLifetime().SetEnabled(true);
            // A slight lift keeps the dust hanging while it spreads to 3.5 times its size.
            ps->velocityOverLifetime().SetLinear(Vector3(0, 0.35f, 0));
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 3.5f)));
            break;
        case Emitter::Spray:
            main.SetMaxParticles(80);
            main.SetStartLifetime(MinMaxCurve(0.5f, 0.9f));
            main.SetStartSpeed(MinMaxCurve(1.5f, 3.0f));
            main.SetStartSize(MinMaxCurve(0.35f, 0.6f));
            // Spray falls under light gravity and gets no lift, unlike the dust and smoke kinds.
            main.SetGravityModifier(0.3f);
            ps->shape().SetAngle(25);
            ps->shape().SetRadius(0.2f);
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 2.2f)));
            break;
        case Emitter::TyreSmoke:
            main.SetMaxParticles(70);
            main.SetStartLifetime(MinMaxCurve(1.2f, 2.2f));
            main.SetStartSpeed(MinMaxCurve(0.4f, 1.2f));
            main.SetStartSize(MinMaxCurve(0.4f, 0.8f));
            ps->shape().SetAngle(40);
            ps->shape().SetRadius(0.2f);
            ps->velocityOverLifetime().SetEnabled(true);
            ps->velocityOverLifetime().SetLinear(Vector3(0, 0.4f, 0));
            // Grows to four times its size, the strongest growth after the exhaust.
            ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 4)));
            break;
    }
    // Started only after the settings above are in place.
    ps->Play();
    return ps;
}

void VehicleLooksBuilder::BuildTruck(GameObject& root, Vehicle& vehicle, VehicleVisuals& visuals) {
    Transform* t = root.transform();
    // ---- Windscreen: wipers and drop areas ----
    if (Transform* glass = FindNamed(t, "Windshield")) {
        // Wipers and drop areas hang from the glass's parent, because the glass is sized by its
        // scale and children of it would be stretched.
        Transform* windows = glass->parent();
        visuals.windshield.meshForMat = glass->GetComponent<engine::MeshRenderer>();
        // The windscreen gets its own glass, so its water is this truck's alone.
        if (engine::MeshRenderer* renderer = visuals.windshield.meshForMat.get())
            if (const auto& shared = renderer->sharedMaterial()) renderer->SetSharedMaterial(shared->Clone());
        const Vector3 c = glass->localPosition(), size = glass->localScale();
        // Half width, half height and a plane 0.012 in front of the glass's outer face, so that
        // what lies on it does not sink into the glass. The sums treat the glass as a box of unit
        // size scaled to fit.
        const float w = size.x * 0.5f, h = size.y * 0.5f, front = c.z + size.z * 0.5f + 0.012f;
        const auto dark = engine::Material::Create("Lit", "Wiper Arm");
        dark->SetColor(Color(0.05f, 0.05f, 0.055f));
        dark->SetFloat("_Glossiness", 0.3f);
        // The first limit lets an upright arm, pivoted 0.05 above the lower edge, stop 0.07 short
        // of the top. The second keeps the left arm from passing the centre and the right one 0.02
        // inside the edge. A glass 2.0 wide and 0.8 high gives min(0.68, 0.9) = 0.68.
        const float armLength = std::min(h * 2.0f - 0.12f, w - 0.1f);
        const float pivots[] = {-w + 0.1f, 0.08f};
        const char* names[] = {"SwipeLeft", "SwipeRight"};
        for (int i = 0; i < 2; ++i) {
            GameObject* pivot = Node(i == 0 ? "WiperLeft" : "WiperRight", windows,
                                     Vector3(c.x + pivots[i], c.y - h + 0.05f, front + 0.01f));
            // The arm's box is centred on its node, so moving it half its length puts one end on
            // the pivot, and turning the pivot sweeps the arm.
            GameObject* arm = Node(names[i], pivot->transform(), Vector3(armLength * 0.5f, 0, 0));
            arm->transform()->SetLocalScale(Vector3(armLength, 0.028f, 0.022f));
            arm->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(Vector3::one(), "WiperArm"));
            arm->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(dark);
            visuals.wipers.wipersGO.push_back({pivot->transform(), false});
        }
        visuals.wipers.maxAngle = 92.0f;
        visuals.wipers.speed = 2.6f;
        const Vector3 at(c.x, c.y, front);
        // Two strips the arms leave wet: along the top and down the right side. On a 2.0 by 0.8
        // glass the top strip spans y 0.31 to 0.38 and the side strip x 0.84 to 0.97.
        visuals.windshield.meshForDropsNoWipe = DropArea(
            "NoWipeArea", windows, at,
            {{-w + 0.03f, h - 0.09f, 2 * w - 0.06f, 0.07f}, {w - 0.16f, -h + 0.05f, 0.13f, 2 * h - 0.16f}},
            14);
        // The lower swept half, up to the middle of the glass. On the same glass it spans x -0.92
        // to 0.82, just short of the side strip.
        visuals.windshield.meshForDropsWipeBottom =
            DropArea("WipeAreaBottom", windows, at, {{-w + 0.08f, -h + 0.04f, 2 * w - 0.26f, h - 0.04f}}, 28);
        // The upper swept half starts where the lower one ends and stops below the top strip, at y
        // 0.29 on the same glass.
        visuals.windshield.meshForDropsWipeTop =
            DropArea("WipeAreaTop", windows, at, {{-w + 0.15f, 0.0f, 2 * w - 0.35f, h - 0.11f}}, 22);
    }
    // ---- Engine and moving parts ----
    visuals.engineMovement.forceCurve = Curve({{0.0f, 0.2f}, {1.0f, 1.0f}});
    visuals.engineMovement.force = 4000;
    visuals.engineMovement.axle = ForceAxle::z;
    visuals.engineRotableObjects = {
        {{}, 0.25f, RotationType::mesh}, {{}, 0.4f, RotationType::mesh}, {{}, 0.0004f, RotationType::uv}};
    // The engine model is built at set-up from the fitted engine; this entry follows it.
    {
        // Only the name is set here; the object reference stays empty until there is an engine to
        // point to.
        ObjectsToVibe o;
        o.name = "Engine";
        o.engineRPMVibe = 0.35f;
        o.engineTorqueMove = 0.8f;
        o.engineTorqueMoveAxle = ForceAxle::z;
        visuals.objectsToVibe.push_back(o);
    }
    // The mount point for the engine model; null if the truck has none.
    visuals.engineModel.engineSP = FindNamed(t, "EngineSP");
    Hood(t, visuals.hoodToOpen);
    // Moves the cab parts under a new hinge, so any later lookup of them has to search at depth.
    TiltingCab(t, visuals.cabToTilt);
    if (Transform* exhaust = FindNamed(t, "Exhaust")) {
        ObjectsToVibe o;
        o.go = exhaust;
        o.engineRPMVibe = 0.25f;
        o.speedVibe = 0.3f;
        o.speedVibeAxle = ForceAxle::x;
        visuals.objectsToVibe.push_back(o);
        // Smoke from the stack's top.
        ExhaustSmoke smoke;
        // The emitter is a sibling of the stack so that the stack's scale does not stretch it.
        // Half the scaled height plus 0.05 puts it just above the rim: a stack 2.0 high centred at
        // y 1.5 smokes from y 2.55.
        smoke.particleSystem =
            MakeEmitter(Emitter::Exhaust, "ExhaustSmoke", exhaust->parent(),
                        exhaust->localPosition() + Vector3(0, exhaust->localScale().y * 0.5f + 0.05f, 0));
        visuals.exhaustSmoke.push_back(smoke);
    }
    // Steam rises from the top of the radiator, out of the gap between the bumper and the cab.
    if (Transform* body = FindNamed(t, "Body")) {
        WaterVapor vapor;
        // Attached to the body and not to the cab hinge, so it stays at the radiator when the cab
        // tilts.
        vapor.particleSystem = MakeEmitter(Emitter::Vapor, "WaterVapor", body, Vector3(0, 1.12f, 1.52f));
        vapor.curve = Curve({{110.0f, 0.6f}, {130.0f, 1.2f}});
        visuals.waterVapor.push_back(vapor);
    }
    visuals.steerWheel = FindNamed(t, "SteeringWheel");
    // The count includes axles that have no object, since the guards are linked by index.
    Guards(t, vehicle.chasis.axles.size(), visuals.guardaBarros);
    // ---- Axles and the wheel effects ----
    std::vector<std::pair<Wheel*, Vector3>> wheels;
    std::vector<WheelGroup> groups;
    float halfTrack = 1.0f, groundY = 0.0f;
    for (size_t i = 0; i < vehicle.chasis.axles.size(); ++i) {
        Axle& axle = vehicle.chasis.axles[i];
        GameObject* axleGo = axle.go.get();
        // An axle without an object adds no beam, wheels or ground group.
        if (!axleGo) continue;
        Transform* a = axleGo->transform();
        Transform* left = a->Find("WheelL");
        Transform* right = a->Find("WheelR");
        // Beams are numbered from 1 while axle indices start from 0; an axle without a beam adds
        // nothing.
        if (auto beam = AxlesToMove::Of(*a, static_cast<int>(i) + 1)) visuals.axlesToMove.push_back(*beam);
        // Axles may sit under other nodes, so the world position is brought into the truck's
        // space, where the emitters are placed.
        const Vector3 local = t->InverseTransformPoint(a->position());
        // An axle without a right wheel keeps the earlier value, so the last one that has it sets
        // the width.
        halfTrack = right ? std::fabs(right->localPosition().x) : halfTrack;
        // The ground is taken as 0.5 below the axle centre, and the last axle processed decides.
        groundY = local.y - 0.5f;
        for (Transform* side : {left, right})
            if (side)
                wheels.emplace_back(nullptr,
                                    t->InverseTransformPoint(side->position()) - Vector3(0, 0.45f, 0));
        // The front axle forms one group and the axles behind it a second. The second starts with
        // a count of 0 because the block below adds 1 for the same axle. Three axles give {0, 1}
        // and {1, 2}, with rearZ taken from the last.
        if (i == 0) groups.push_back({0, 1, local.z});
        if (i == 1) groups.push_back({1, 0, local.z});
        if (i >= 1) {
            groups.back().axleCount += 1;
            groups.back().rearZ = local.z;
        }
    }
    AddWheelEffects(t, wheels, visuals.rimSparks, visuals.rimSmoke, visuals.brakeSmoke, true);
    // The effects are set 0.05 outside the wheel centres.
    AddGroundEffects(t, groups, halfTrack + 0.05f, groundY, visuals.rimDust, visuals.rimSpray);
    TruckPaint(root, visuals.skins);
}

void VehicleLooksBuilder::DressStageTruck(GameObject& root, const std::vector<Axle>& axles, HoodToOpen& hood,
                                          GuardaBarros& guards, std::vector<AxlesToMove>& beams, Skins& skins) {
    Transform* t = root.transform();
    // Paint comes after the tilt here as well; it still finds the cabin because its search goes to
    // any depth.
    TiltingCab(t, hood);
    Guards(t, axles.size(), guards);
    // Axles without an object are skipped, but numbering follows the list, so later beams keep
    // their numbers.
    for (size_t i = 0; i < axles.size(); ++i)
        if (GameObject* axle = axles[i].go.get())
            if (auto beam = AxlesToMove::Of(*axle->transform(), static_cast<int>(i) + 1)) beams.push_back(*beam);
    TruckPaint(root, skins);
}

void VehicleLooksBuilder::BuildTrailer(Trailer& trailer, TrailerVisuals& visuals) {
    Transform* t = trailer.transform();
    std::vector<std::pair<Wheel*, Vector3>> wheels;
    float halfTrack = 1.0f, groundY = 0.0f, rearZ = 0.0f;
    for (size_t i = 0; i < trailer.axles.size(); ++i) {
        TrailerAxle& axle = trailer.axles[i];
        GameObject* axleGo = axle.go.get();
        // As on the truck, an axle without an object is passed over, though the ground group below
        // still counts it.
        if (!axleGo) continue;
        Transform* a = axleGo->transform();
        Transform* left = a->Find("WheelL");
        Transform* right = a->Find("WheelR");
        if (right) halfTrack = std::fabs(right->localPosition().x);
        if (auto beam = AxlesToMove::Of(*a, static_cast<int>(i) + 1)) visuals.axlesToMove.push_back(*beam);
        const Vector3 local = t->InverseTransformPoint(a->position());
        groundY = local.y - 0.5f;
        // Overwritten on each pass, so the last axle present decides where dust and spray come
        // from.
        rearZ = local.z;
        for (Transform* side : {left, right})
            if (side)
                wheels.emplace_back(nullptr,
                                    t->InverseTransformPoint(side->position()) - Vector3(0, 0.45f, 0));
    }
    AddWheelEffects(t, wheels, visuals.rimSparks, visuals.rimSmoke, visuals.brakeSmoke, true);
    // A trailer's axles form one group: with three axles, each of the four emitters lists 0, 1 and
    // 2.
    AddGroundEffects(t, {{0, static_cast<int>(trailer.axles.size()), rearZ}}, halfTrack + 0.05f, groundY,
                     visuals.rimDust, visuals.rimSpray);
    // Null on a trailer without this part.
    visuals.palancaMalacate = t->Find("LandingLegs/PalancaMalacate");
    TrailerPaint(*trailer.gameObject(), visuals.skins);
}

void VehicleLooksBuilder::DressStageTrailer(GameObject& root, const std::vector<TrailerAxle>& axles,
                                            std::vector<AxlesToMove>& beams, Skins& skins) {
    for (size_t i = 0; i < axles.size(); ++i)
        if (GameObject* axle = axles[i].go.get())
            if (auto beam = AxlesToMove::Of(*axle->transform(), static_cast<int>(i) + 1)) beams.push_back(*beam);
    // Records the first matching painted renderer, the same one BuildTrailer would pick.
    TrailerPaint(root, skins);
}

}  // namespace game
