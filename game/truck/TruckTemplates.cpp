#include "game/truck/TruckTemplates.h"

#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPieces.h"
#include "engine/render/Projector.h"
#include "game/control/InteractableArea.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/CabCameraRig.h"
#include "game/truck/CabInteriorMesh.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/EngineModelTemplates.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Where the cab sits: its front face ahead of the front axle, m.
constexpr float kCabFront = 1.45f;
constexpr float kCabLength = 2.3f;
constexpr float kCabWidth = 2.45f;
constexpr float kCabFloor = 1.15f;
constexpr float kRearAxleSpacing = 1.35f;  // m between axles of a rear group
constexpr float kFrontHalfTrack = 1.02f;
constexpr float kRearHalfTrack = 0.93f;
// The axle container sits a front wheel's radius above the ground, less the springs' sag.
constexpr float kSag = 0.03f;
constexpr float kWheelColliderMass = 200.0f;  // kg, uncoupled
constexpr float kTyreWidth = 0.31f;
constexpr float kCoMHeight = 1.15f;         // m above the ground, empty
constexpr float kCoMHeightCoupled = 1.95f;  // m, with a loaded trailer on the fifth wheel
constexpr float kTwinGap = 0.04f;

// ---- Meshes and materials, shared with every other model ----

engine::MaterialPalette& Shared() {
    return engine::MaterialPalette::Shared();
}

constexpr engine::ModelPieces kPieces(20);

// A piece that dents where it is hit: its own mesh at full size (no scale), its faces gridded about
// every `cell` metres so that a dent shows.
DeformableMesh* Dentable(const char* name, Transform* parent,
                         const std::shared_ptr<engine::Material>& material, const Vector3& center,
                         const Vector3& size, DeformablePart preset, float cell = 0.16f) {
    GameObject* go = engine::ModelPieces::Child(name, parent, center);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::DentableBox(size, cell, name));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* piece = go->AddComponent<DeformableMesh>();
    piece->partPreset = preset;
    return piece;
}

// A glass or lamp piece that breaks in a crash.
void Breakable(engine::MeshRenderer* renderer, bool window) {
    renderer->gameObject()->AddComponent<MeshDeformDetection>()->isWindow = window;
}

void BodyCollider(const char* name, Transform* parent, const Vector3& center, const Vector3& size) {
    GameObject* go = engine::ModelPieces::Child(name, parent, center);
    go->SetLayer(TruckLayers::Layer(TruckLayers::kPlayer));
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// ---- The truck ----

enum class AxleRole { Steer, Drive, Tag, Plain };

AxleRole RoleOf(const FullAxle& axle) {
    const std::string& name = axle.axleSpecs.name();
    if (name.find("Steer") != std::string::npos) return AxleRole::Steer;
    if (name.find("Drive") != std::string::npos) return AxleRole::Drive;
    if (name.find("Tag") != std::string::npos) return AxleRole::Tag;
    return AxleRole::Plain;
}

bool IsRigid(const TruckSpecs& specs) {
    return static_cast<int>(specs.type) >= static_cast<int>(TruckType::ChasisBatea);
}

// The size of a model by its kind: wheelbase from the front axle to the first rear one, m, and the
// empty mass of its body, kg.
struct ModelLayout {
    float wheelbase;
    float emptyMass;
};

ModelLayout LayoutOf(const TruckSpecs& specs) {
    switch (specs.type) {
        case TruckType::TractorSingleAxle:
            return {3.8f, 7800.0f};
        case TruckType::TractorDualAxle:
            return {3.6f, 8800.0f};
        case TruckType::TractorTripleAxle:
            return {3.4f, 11500.0f};
        default:
            return {3.9f, 11000.0f};
    }
}

// The factory colour of a model: its position among the models sharing its colour set picks one.
Color CabColorOf(const TruckSpecs& specs) {
    const TruckColorSpecs* colors = specs.originalColors.get();
    if (!colors || colors->originalColors.empty()) return Color(0.8f, 0.8f, 0.8f);
    size_t index = 0;
    for (const TruckSpecs* other : DataCatalogue::All<TruckSpecs>()) {
        if (other == &specs) break;
        if (other->originalColors.get() == colors) ++index;
    }
    return colors->originalColors[index % colors->originalColors.size()];
}

const ClutchSpecs* ClutchOf(const TruckSpecs& specs) {
    const bool heavy = specs.type == TruckType::TractorTripleAxle;
    if (const ClutchSpecs* clutch =
            DataCatalogue::Find<ClutchSpecs>(heavy ? "Clutch_Ceramic_430" : "Clutch_Organic_430"))
        return clutch;
    const auto& all = DataCatalogue::All<ClutchSpecs>();
    return all.empty() ? nullptr : all.front();
}

engine::AnimationCurve Curve(std::initializer_list<std::pair<float, float>> points) {
    engine::AnimationCurve curve;
    for (const auto& [time, value] : points) curve.AddKey(time, value);
    return curve;
}

WearingPart Record(const char* name, int index) {
    WearingPart record;
    record.name = name;
    record.index = index;
    return record;
}

// The wear records and tuning the model carries for its parts.
void AuthorParts(Vehicle& vehicle, const TruckSpecs& specs) {
    vehicle.engine.electronicSpeedLimit = 90;
    vehicle.engine.retentionCurveGraph = Curve({{500, 0.6f}, {1200, 1.0f}, {2200, 1.3f}});
    const char* engineRecords[] = {
        "Oil",        "AirFilter",  "Rings",     "Carter",         "Radiator",
        "Alternator", "CoolingFan", "WaterPump", "ConnectingRods", "AirCompressor"};
    vehicle.engine.wearingPart.clear();
    for (int i = 0; i < Engine::kRecordCount; ++i)
        vehicle.engine.wearingPart.push_back(Record(engineRecords[i], i));
    vehicle.engine.wearingPart[Engine::kAlternator].minHealthToWork = 10.0f;
    // Rings and rods wear by oil pressure, a health (oil, air filter), coolant heat and rpm: without
    // oil pressure a new engine seizes within minutes, overheated it wears many times faster. The
    // starved rate also runs for the moments of a start before the pressure builds, so it stays
    // where a worn used engine survives its starts.
    WearingPart& rings = vehicle.engine.wearingPart[Engine::kRings];
    rings.damageableGraph = {
        {"ByOilPressure",
         Curve({{0.0f, 200000.0f}, {0.5f, 20000.0f}, {1.0f, 50.0f}, {1.5f, 2.0f}, {2.5f, 1.0f}})},
        {"ByHealth", Curve({{0.0f, 4.0f}, {50.0f, 1.5f}, {100.0f, 1.0f}})},
        {"ByCoolantTemp",
         Curve({{20.0f, 1.5f}, {85.0f, 1.0f}, {110.0f, 4.0f}, {150.0f, 50.0f}, {250.0f, 500.0f}})},
        {"ByRPM", Curve({{600.0f, 0.8f}, {1500.0f, 1.0f}, {2200.0f, 1.6f}})},
        {"PowerByHealth", Curve({{0.0f, 0.5f}, {50.0f, 0.85f}, {100.0f, 1.0f}})}};
    // A cracked sump or radiator leaks, percent of the level per second before the tenfold.
    vehicle.engine.wearingPart[Engine::kCarter].damageableGraph = {
        {"Leak", Curve({{0.0f, 1.0f}, {40.0f, 0.1f}, {70.0f, 0.0f}, {100.0f, 0.0f}})}};
    vehicle.engine.wearingPart[Engine::kRadiator].damageableGraph = {
        {"Leak", Curve({{0.0f, 0.5f}, {40.0f, 0.05f}, {70.0f, 0.0f}, {100.0f, 0.0f}})}};

    // A worn oil wears the gearbox and the differential faster.
    WearingPart gearbox = Record("Gearbox", GearBox::kGearBox);
    gearbox.damageableGraph.push_back({"ByOilHealth", Curve({{0, 3.0f}, {100, 1.0f}})});
    vehicle.gearBox.wearingPart = {gearbox, Record("GearboxOil", GearBox::kOil)};
    WearingPart differential = Record("Differential", Differential::kDifferential);
    differential.damageableGraph.push_back({"ByOilHealth", Curve({{0, 3.0f}, {100, 1.0f}})});
    differential.damageableGraph.push_back({"ByLockedRPM", Curve({{280, 1.0f}, {600, 4.0f}})});
    vehicle.differential.wearingPart = {differential, Record("DifferentialOil", Differential::kOil)};

    vehicle.clutch.specs = ClutchOf(specs);
    vehicle.clutch.wearingPart = Record("Clutch", 0);
    vehicle.clutch.wearingPart.damageableGraph.push_back({"ByTorque", Curve({{0, 0.2f}, {1, 1.0f}})});
    vehicle.battery.wearingPart = Record("Battery", 0);
    // Self-discharge, V/s: a worn battery empties itself in a few hours.
    vehicle.battery.wearingPart.damageableGraph.push_back(
        {"SelfDischarge", Curve({{0, 0.002f}, {100, 0.0001f}})});

    vehicle.brake.power = 12000.0f;
    vehicle.brake.balance = 0.4f;
    vehicle.brake.balanceBalancinAbajo = 0.35f;

    vehicle.bodywork.cx = IsRigid(specs) ? 0.75f : 0.6f;
    vehicle.bodywork.frontalSurface = 8.5f;
}

// An axle object: "WheelL" (child 0), "WheelR" (child 1), each with its model holder, then the beam.
GameObject* BuildAxle(Transform* axlesGO, int index, float z, float halfTrack, float radius,
                      const std::shared_ptr<engine::Material>& steel) {
    const std::string name = "Axle" + std::to_string(index);
    GameObject* axle = engine::ModelPieces::Child(name.c_str(), axlesGO, Vector3(0, 0, z));
    const int wheelLayer = TruckLayers::Layer(TruckLayers::kWheelColliderPlayer);
    for (const char* side : {"WheelL", "WheelR"}) {
        const float x = side[5] == 'L' ? -halfTrack : halfTrack;
        GameObject* wheel = engine::ModelPieces::Child(side, axle->transform(), Vector3(x, 0, 0));
        wheel->SetLayer(wheelLayer);
        engine::ModelPieces::Child("WheelModelContainer", wheel->transform());
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->SetRadius(radius);
        collider->SetMass(kWheelColliderMass);
        collider->SetSuspensionDistance(0.0f);
    }
    const std::string beam = "Axle" + std::to_string(index + 1) + "Model";
    kPieces.RodX(beam.c_str(), axle->transform(), steel, Vector3(0, 0.05f, 0), 0.08f,
                 2.0f * halfTrack - 0.4f);
    return axle;
}

}  // namespace

std::vector<float> TruckTemplates::AxlePositions(const TruckSpecs& specs) {
    std::vector<float> z;
    const float wheelbase = LayoutOf(specs).wheelbase;
    for (size_t i = 0; i < specs.stockAxles.size(); ++i) {
        if (i == 0) {
            z.push_back(0.0f);
        } else {
            z.push_back(-wheelbase - kRearAxleSpacing * static_cast<float>(i - 1));
        }
    }
    return z;
}

float TruckTemplates::CouplingZ(const TruckSpecs& specs) {
    const std::vector<float> axleZ = AxlePositions(specs);
    const float rearZ = axleZ.empty() ? -3.8f : axleZ.back();
    if (IsRigid(specs)) return rearZ - 1.55f;
    return (axleZ.size() > 1 ? axleZ[1] : rearZ) + 0.25f;
}

float TruckTemplates::EmptyMass(const TruckSpecs& specs) {
    return LayoutOf(specs).emptyMass;
}

GameObject* TruckTemplates::BuildTruck(const TruckSpecs& specs, ModelUse use) {
    const bool stage = use == ModelUse::Stage;
    engine::MaterialPalette& p = Shared();
    const Color paint = CabColorOf(specs);
    const auto cabPaint = p.Lit("Paint " + specs.name(), paint, 0.55f);
    const auto dark = p.Lit("Truck Black", Color(0.07f, 0.07f, 0.08f), 0.3f);
    const auto frame = p.Lit("Truck Frame", Color(0.12f, 0.12f, 0.13f), 0.2f);
    const auto steel = p.Lit("Truck Steel", Color(0.55f, 0.56f, 0.58f), 0.7f);
    const auto chrome = p.Lit("Truck Chrome", Color(0.82f, 0.83f, 0.85f), 0.9f);
    const auto glass = p.Lit("Truck Glass", Color(0.10f, 0.14f, 0.20f), 0.95f);
    const auto lamp = p.Glowing("Truck Lamp", Color(1.0f, 0.97f, 0.86f), 0.6f);
    const auto amber = p.Glowing("Truck Amber Lamp", Color(1.0f, 0.55f, 0.1f), 0.6f);
    const auto red = p.Glowing("Truck Red Lamp", Color(0.9f, 0.05f, 0.04f), 0.6f);
    const bool rigid = IsRigid(specs);
    const bool dayCab = specs.type == TruckType::ChasisBatea;
    const std::vector<float> axleZ = AxlePositions(specs);
    const float rearZ = axleZ.empty() ? -3.8f : axleZ.back();
    const float firstRearZ = axleZ.size() > 1 ? axleZ[1] : rearZ;
    const float frameEnd = rearZ - (rigid ? 1.3f : 0.9f);

    GameObject* root =
        GameObject::Create(stage ? specs.assetModelMenu.runtimeKey() : specs.assetModelGame.runtimeKey());
    root->SetLayer(TruckLayers::Layer(TruckLayers::kPlayer));
    Transform* t = root->transform();
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(EmptyMass(specs));
    body->SetAngularDrag(0.05f);
    body->SetSleepThreshold(0.0f);
    // Held in the air until the truck's delayed initialisation wakes it where the level put it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);

    // ---- Looks ----
    const float roof = dayCab ? 3.25f : 3.85f;
    const float cabHeight = roof - kCabFloor;
    const float cabCenterZ = kCabFront - kCabLength * 0.5f;
    GameObject* bodyGo = engine::ModelPieces::Child("Body", t);
    Transform* b = bodyGo->transform();
    std::vector<DeformableBodyParts> bodyParts;
    const auto bodyPart = [&](TruckPartMesh kind, DeformableMesh* piece) {
        DeformableBodyParts part;
        part.part = kind;
        part.mesh = piece;
        bodyParts.push_back(part);
        return piece;
    };
    DeformableMesh* cabin =
        bodyPart(TruckPartMesh::Cabin,
                 Dentable("Cabin", b, cabPaint, Vector3(0, kCabFloor + cabHeight * 0.5f, cabCenterZ),
                          Vector3(kCabWidth, cabHeight, kCabLength), DeformablePart::None, 0.14f));
    if (!dayCab)
        bodyPart(TruckPartMesh::Aleron,
                 Dentable("Aleron", b, cabPaint, Vector3(0, roof + 0.22f, cabCenterZ - 0.15f),
                          Vector3(kCabWidth - 0.15f, 0.44f, kCabLength - 0.5f), DeformablePart::AleronBig));
    bodyPart(TruckPartMesh::Sunshield,
             Dentable("Sunshield", b, dark, Vector3(0, roof - 0.22f, kCabFront + 0.12f),
                      Vector3(kCabWidth - 0.1f, 0.07f, 0.3f), DeformablePart::Sunshield));
    bodyPart(TruckPartMesh::FrontBumper,
             Dentable("FrontBumper", b, dark, Vector3(0, 0.82f, kCabFront + 0.05f),
                      Vector3(kCabWidth, 0.48f, 0.3f), DeformablePart::FrontBumper));
    // The front panel below the windscreen, over the engine bay: the cab-over truck's bonnet. It
    // hangs from a hinge along its top edge; the hinge faces backwards, so opening is a positive turn.
    GameObject* hood = engine::ModelPieces::Child("Hood", b, Vector3(0, 2.45f, kCabFront + 0.015f));
    hood->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    GameObject* capot = engine::ModelPieces::Child("CapotHinge", hood->transform());
    bodyPart(TruckPartMesh::Capot,
             Dentable("Capot", capot->transform(), cabPaint, Vector3(0, -0.65f, 0),
                      Vector3(kCabWidth - 0.06f, 1.3f, 0.03f), DeformablePart::CapotSmall));
    DeformableMesh* chassisPiece =
        bodyPart(TruckPartMesh::Chasis,
                 Dentable("Chasis", b, frame, Vector3(0, 0.95f, (kCabFront - 0.2f + frameEnd) * 0.5f),
                          Vector3(0.9f, 0.32f, kCabFront - 0.2f - frameEnd), DeformablePart::None, 0.2f));
    // Behind the bonnet: the bay's dark surround and the oil and coolant fills. The radiator (the
    // engine model's) stands lower, on the frame under the cab's floor.
    kPieces.Block("HoodBay", b, dark, Vector3(0, 1.8f, kCabFront + 0.002f),
                  Vector3(kCabWidth - 0.3f, 1.2f, 0.004f));
    kPieces.Block("OilFill", b, p.Lit("Truck Oil Cap", Color(0.9f, 0.72f, 0.1f), 0.5f),
                  Vector3(-0.85f, 1.4f, kCabFront + 0.012f), Vector3(0.09f, 0.09f, 0.02f));
    kPieces.Block("CoolantFill", b, p.Lit("Truck Coolant Cap", Color(0.15f, 0.45f, 0.85f), 0.5f),
                  Vector3(0.85f, 1.4f, kCabFront + 0.012f), Vector3(0.09f, 0.09f, 0.02f));
    GameObject* insignias = engine::ModelPieces::Child("Insignias", b);
    // Grille and badge ride on the bonnet (the hinge's frame looks backwards: its z is the truck's -z).
    GameObject* hoodBadges = engine::ModelPieces::Child("Insignias", capot->transform());
    kPieces.Block("Grille", hoodBadges->transform(), dark, Vector3(0, 1.75f - 2.45f, -0.005f),
                  Vector3(1.4f, 0.75f, 0.04f));
    kPieces.Block("Badge", hoodBadges->transform(), chrome, Vector3(0, 2.22f - 2.45f, -0.015f),
                  Vector3(0.55f, 0.09f, 0.03f));
    kPieces.Block("StripeL", insignias->transform(), dark,
                  Vector3(-kCabWidth * 0.5f - 0.01f, 1.6f, cabCenterZ),
                  Vector3(0.02f, 0.12f, kCabLength - 0.2f));
    kPieces.Block("StripeR", insignias->transform(), dark,
                  Vector3(kCabWidth * 0.5f + 0.01f, 1.6f, cabCenterZ),
                  Vector3(0.02f, 0.12f, kCabLength - 0.2f));
    GameObject* cockpit = engine::ModelPieces::Child("Cockpit", b);
    GameObject* windows = engine::ModelPieces::Child("Vidrios", cockpit->transform());
    const float windowY = roof - 0.75f;
    Breakable(kPieces.Block("Windshield", windows->transform(), glass, Vector3(0, windowY, kCabFront + 0.02f),
                            Vector3(kCabWidth - 0.25f, 0.95f, 0.04f)),
              true);
    Breakable(kPieces.Block("WindowL", windows->transform(), glass,
                            Vector3(-kCabWidth * 0.5f - 0.02f, windowY, kCabFront - 0.55f),
                            Vector3(0.04f, 0.8f, 0.85f)),
              true);
    Breakable(kPieces.Block("WindowR", windows->transform(), glass,
                            Vector3(kCabWidth * 0.5f + 0.02f, windowY, kCabFront - 0.55f),
                            Vector3(0.04f, 0.8f, 0.85f)),
              true);
    for (const auto& [name, x] :
         {std::pair<const char*, float>{"MirrorLeft", -1.0f}, {"MirrorRight", 1.0f}}) {
        // Under the cab's piece, so the body repair straightens them with it.
        GameObject* mirror = engine::ModelPieces::Child(
            name, cabin->transform(),
            Vector3(x * (kCabWidth * 0.5f + 0.22f), windowY - 0.1f - (kCabFloor + cabHeight * 0.5f),
                    kCabFront - 0.15f - cabCenterZ));
        kPieces.Block("MirrorArm", mirror->transform(), dark, Vector3(-x * 0.12f, 0.28f, 0),
                      Vector3(0.26f, 0.04f, 0.04f));
        Dentable("MirrorGlass", mirror->transform(), dark, Vector3::zero(), Vector3(0.07f, 0.55f, 0.22f),
                 DeformablePart::None, 0.06f);
    }
    // The exhaust stands upright behind the cab.
    kPieces.Solid("Exhaust", b, p.UnitCylinder(20), chrome,
                  Vector3(kCabWidth * 0.5f - 0.3f, (roof + 0.6f) * 0.5f, kCabFront - kCabLength - 0.15f),
                  Vector3(0.18f, roof - 1.0f, 0.18f));

    // Lamps.
    std::vector<engine::MeshRenderer*> lampMeshes;
    lampMeshes.push_back(kPieces.Block("LightLoL", b, lamp, Vector3(-0.88f, 1.12f, kCabFront + 0.21f),
                                       Vector3(0.36f, 0.17f, 0.04f)));
    lampMeshes.push_back(kPieces.Block("LightLoR", b, lamp, Vector3(0.88f, 1.12f, kCabFront + 0.21f),
                                       Vector3(0.36f, 0.17f, 0.04f)));
    lampMeshes.push_back(kPieces.Block("LightTurnL", b, amber, Vector3(-1.12f, 1.12f, kCabFront + 0.21f),
                                       Vector3(0.1f, 0.17f, 0.04f)));
    lampMeshes.push_back(kPieces.Block("LightTurnR", b, amber, Vector3(1.12f, 1.12f, kCabFront + 0.21f),
                                       Vector3(0.1f, 0.17f, 0.04f)));
    for (float x : {-0.9f, -0.3f, 0.3f, 0.9f})
        lampMeshes.push_back(kPieces.Block("LightRoof", b, amber,
                                           Vector3(x, roof + (dayCab ? 0.04f : 0.48f), kCabFront - 0.3f),
                                           Vector3(0.14f, 0.06f, 0.08f)));

    lampMeshes.push_back(kPieces.Block("LightStopL", b, red, Vector3(-0.72f, 1.0f, frameEnd - 0.03f),
                                       Vector3(0.32f, 0.13f, 0.05f)));
    lampMeshes.push_back(kPieces.Block("LightStopR", b, red, Vector3(0.72f, 1.0f, frameEnd - 0.03f),
                                       Vector3(0.32f, 0.13f, 0.05f)));
    kPieces.Block("FrontBumper", b, dark, Vector3(0, 0.88f, frameEnd - 0.05f), Vector3(1.9f, 0.14f, 0.1f));

    // Tanks, one on each side between the axles.
    const float tankZ = (cabCenterZ - kCabLength * 0.5f + firstRearZ) * 0.5f + 0.2f;
    for (const auto& [name, x] : {std::pair<const char*, float>{"FuelTankL", -0.78f}, {"FuelTankR", 0.78f}}) {
        GameObject* tank = engine::ModelPieces::Child(
            name, chassisPiece->transform(),
            Vector3(x, 0.78f - 0.95f, tankZ - (kCabFront - 0.2f + frameEnd) * 0.5f));
        Dentable("Chasis", tank->transform(), steel, Vector3::zero(), Vector3(0.55f, 0.55f, 1.2f),
                 DeformablePart::None, 0.12f);
    }
    // The cardan shaft leaves the gearbox's back: the engine model carries it at its "CardanSP".
    GameObject* deformables =
        engine::ModelPieces::Child("Deformables", engine::ModelPieces::Child("Meshes", t)->transform());
    GameObject* cardan =
        engine::ModelPieces::Child("Cardan", deformables->transform(), Vector3(0, 0.62f, -0.3f));
    kPieces.RodZ("CardanModel", cardan->transform(), steel, Vector3(0, 0, (firstRearZ + 0.3f) * 0.5f), 0.06f,
                 -0.3f - firstRearZ);

    // Mudguards over the rear wheels.
    GameObject* guards = engine::ModelPieces::Child("GuardaBarros", b);
    const float rearMid = (firstRearZ + rearZ) * 0.5f;
    const float rearSpan = firstRearZ - rearZ + 1.3f;
    kPieces.Block("GuardL", guards->transform(), dark, Vector3(-kRearHalfTrack, 1.22f, rearMid),
                  Vector3(0.62f, 0.06f, rearSpan));
    kPieces.Block("GuardR", guards->transform(), dark, Vector3(kRearHalfTrack, 1.22f, rearMid),
                  Vector3(0.62f, 0.06f, rearSpan));

    // ---- Fifth wheel or tipper bed ----
    Vehicle* vehicle = root->AddComponent<Vehicle>();
    vehicle->bodywork.deformableBodyParts = bodyParts;
    // The engine model is the engine's own (swapped with it); the truck keeps its mount.
    engine::ModelPieces::Child("EngineSP", b, Vector3(0, 0, 0));
    if (!rigid) {
        GameObject* plate =
            engine::ModelPieces::Child("PlatoEngancheRoot", b, Vector3(0, 1.3f, CouplingZ(specs)));
        kPieces.Block("PlatoEnganche", plate->transform(), dark, Vector3::zero(),
                      Vector3(0.95f, 0.08f, 0.9f));
        vehicle->chasis.platoEnganche = plate;
    }
    if (!rigid && !stage) {
        GameObject* trigger =
            engine::ModelPieces::Child("TriggerPlato", t, Vector3(0, 1.45f, CouplingZ(specs)));
        auto* box = trigger->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Vector3(0.5f, 0.25f, 0.5f));
    } else if (rigid) {
        GameObject* tipper = engine::ModelPieces::Child("BateaVolcadora", t, Vector3(0, 1.2f, 0));
        const float bedFront = cabCenterZ - kCabLength * 0.5f - 0.15f;
        const float bedLength = bedFront - (rearZ - 1.25f);
        const float bedZ = bedFront - bedLength * 0.5f;
        kPieces.Block("BateaVolcadoraC_Cama", tipper->transform(), frame, Vector3(0, 0.05f, bedZ),
                      Vector3(1.0f, 0.18f, bedLength));
        kPieces.Block("BateaVolcadoraC_Batea", tipper->transform(), cabPaint, Vector3(0, 0.85f, bedZ),
                      Vector3(kCabWidth, 1.4f, bedLength));
        kPieces.Block("BateaVolcadoraC_Puerta", tipper->transform(), dark,
                      Vector3(0, 0.85f, bedZ - bedLength * 0.5f - 0.03f),
                      Vector3(kCabWidth - 0.1f, 1.3f, 0.06f));
        vehicle->weight.loadParent = engine::ModelPieces::Child("LoadParent", t, Vector3(0, 2.0f, bedZ));
    }

    // ---- Physics ----
    // The stage's truck stands on its wheels alone: nothing there hits its body.
    const float cabBackZ = kCabFront - kCabLength;
    if (!stage) {
    BodyCollider("ColliderCab", t, Vector3(0, kCabFloor + cabHeight * 0.5f, cabCenterZ),
                 Vector3(kCabWidth, cabHeight, kCabLength));
    BodyCollider("ColliderFrame", t, Vector3(0, 1.0f, (cabBackZ + frameEnd) * 0.5f),
                 Vector3(0.9f, 0.4f, cabBackZ - frameEnd));
    if (rigid) {
        const float bedFront = cabBackZ - 0.15f;
        const float bedLength = bedFront - (rearZ - 1.25f);
        BodyCollider("ColliderBed", t, Vector3(0, 2.05f, bedFront - bedLength * 0.5f),
                     Vector3(kCabWidth, 1.4f, bedLength));
    }
    }

    const float frontRadius = !specs.stockAxles.empty() && specs.stockAxles.front().tyreL
                                  ? specs.stockAxles.front().tyreL->radius
                                  : 0.5f;
    GameObject* axles = engine::ModelPieces::Child("Axles", t, Vector3(0, frontRadius - kSag, 0));
    vehicle->axlesGO = axles->transform();
    for (size_t i = 0; i < specs.stockAxles.size(); ++i) {
        const FullAxle& stock = specs.stockAxles[i];
        const AxleRole role = RoleOf(stock);
        const float radius = stock.tyreL ? stock.tyreL->radius : 0.5f;
        GameObject* axleGo =
            BuildAxle(axles->transform(), static_cast<int>(i), axleZ[i],
                      role == AxleRole::Steer ? kFrontHalfTrack : kRearHalfTrack, radius, steel);
        Axle axle;
        axle.name = axleGo->name();
        axle.go = axleGo;
        axle.isFrontAxle = role == AxleRole::Steer;
        axle.hasSteering = role == AxleRole::Steer;
        axle.hasTraction = role == AxleRole::Drive;
        axle.hasHandBrake = role == AxleRole::Drive;
        axle.hasBrake = true;
        axle.hasHydraulicLift = role == AxleRole::Tag;
        // Lifted clear of the ground even with its suspension fully out.
        axle.hydraulicLiftedPos = 0.4f;
        axle.telemetryID = static_cast<int>(i);
        vehicle->chasis.axles.push_back(std::move(axle));
    }
    vehicle->chasis.maxSteerAngle = 40;
    vehicle->chasis.ackerman = 0.2f;

    // Centre of mass between the axles, as high as an empty truck's engine, cab and frame put it, and
    // over the fifth wheel when a trailer rests on it. The coupled one stands for the whole rig: a
    // loaded trailer's cargo rides high, so the rig tips at about half a g sideways, as real ones do,
    // where the empty truck lifts its inner wheels only at about 0.9 g.
    float rearGroup = 0.0f;
    for (size_t i = 1; i < axleZ.size(); ++i) rearGroup += axleZ[i] / static_cast<float>(axleZ.size() - 1);
    const float comZ = rearGroup * (rigid || axleZ.size() > 3 ? 0.5f : 0.45f);
    vehicle->chasis.com = engine::ModelPieces::Child("CoM", t, Vector3(0, kCoMHeight, comZ))->transform();
    engine::ModelPieces::Child("CamTarget", t, Vector3(0, 2.2f, firstRearZ * 0.5f));
    GameObject* shadow =
        engine::ModelPieces::Child("ProjectorShadow", t, Vector3(0, 6.0f, (kCabFront + frameEnd) * 0.5f));
    shadow->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    auto* projector = shadow->AddComponent<engine::Projector>();
    projector->SetOrthographicSize(kCabFront - frameEnd);
    projector->SetFarClipPlane(8.0f);
    // The blob falls on the ground under the truck, not on the truck's own body: drawn over it, it
    // darkened the cab's roof and cost every part of the truck a second draw.
    projector->SetIgnoreLayers(engine::LayerMask::Bit(TruckLayers::Layer(TruckLayers::kPlayer)));
    vehicle->projectorShadow = projector;
    for (engine::MeshRenderer* mesh : lampMeshes) {
        vehicle->lightMeshes.push_back(mesh);
        Breakable(mesh, false);
    }

    if (stage) {
        // The stage's truck is looked at, not driven: no cab inside, cameras, mirrors, sound, GPS,
        // door or drive assist. The menu makes its own truck of what this build recorded on the
        // driving truck's component, which then goes: nothing of the drive runs on the stage.
        onStageTruckBuilt.Invoke(*root, *vehicle, specs);
        engine::Object::DestroyImmediate(vehicle);
        return root;
    }
    vehicle->chasis.comWeighted =
        engine::ModelPieces::Child("CoMWeighted", t, Vector3(0, kCoMHeightCoupled, firstRearZ * 0.75f))
            ->transform();

    // ---- Named children the game looks up ----
    GameObject* triggers = engine::ModelPieces::Child("Triggers", t);
    GameObject* areas = engine::ModelPieces::Child("Areas", triggers->transform());
    GameObject* door = engine::ModelPieces::Child("DoorLeft", areas->transform(),
                                                  Vector3(-kCabWidth * 0.5f - 0.6f, 0.0f, cabCenterZ + 0.3f));
    door->AddComponent<InteractableArea>()->type = InteractableAreaType::TruckDoor;
    GameObject* sound = engine::ModelPieces::Child("Sound", t);
    for (const char* source : {"Engine", "Cabin", "Air", "Tyres", "Horn"})
        engine::ModelPieces::Child(source, sound->transform());
    engine::ModelPieces::Child("GPS", t, Vector3(0.4f, roof - 1.1f, kCabFront - 0.4f));

    // The cab seen from inside, and the cameras' places in it.
    CabLayout cab;
    cab.front = kCabFront;
    cab.length = kCabLength;
    cab.width = kCabWidth;
    cab.floor = kCabFloor;
    cab.roof = roof;
    cab.windowY = windowY;
    cab.sideWindowZ = kCabFront - 0.55f;
    cab.paint = paint;
    CabInteriorMesh::Build(cockpit->transform(), cab);
    CabCameraRig::Build(t, b, cockpit->transform(), cab);

    root->AddComponent<PlayerDriveAssist>();
    onTruckBuilt.Invoke(*root, *vehicle, specs);
    AuthorParts(*vehicle, specs);
    return root;
}

namespace {

// A tyre model: one tyre, or a twin pair on rear positions.
GameObject* BuildTyre(const TyreSpecs& specs, const std::string& key) {
    engine::MaterialPalette& p = Shared();
    const auto rubber = p.Lit("Tyre Rubber", Color(0.05f, 0.05f, 0.05f), 0.1f);
    GameObject* root = GameObject::Create(key);
    const float diameter = 2.0f * std::max(0.2f, specs.radius);
    const bool twin = specs.position == AxlePosition::Rear;
    if (twin) {
        const float offset = (kTyreWidth + kTwinGap) * 0.5f;
        kPieces.Solid("TyreInner", root->transform(), p.UnitCylinder(28), rubber, Vector3(-offset, 0, 0),
                      Vector3(diameter, kTyreWidth, diameter), Vector3(0, 0, 90));
        kPieces.Solid("TyreOuter", root->transform(), p.UnitCylinder(28), rubber, Vector3(offset, 0, 0),
                      Vector3(diameter, kTyreWidth, diameter), Vector3(0, 0, 90));
    } else {
        kPieces.Solid("Tyre", root->transform(), p.UnitCylinder(28), rubber, Vector3::zero(),
                      Vector3(diameter, kTyreWidth + 0.02f, diameter), Vector3(0, 0, 90));
    }
    return root;
}

GameObject* BuildRim(const RimSpecs& specs, const std::string& key) {
    engine::MaterialPalette& p = Shared();
    const bool alloy = specs.Model.find("Alloy") != std::string::npos;
    const auto metal = alloy ? p.Lit("Rim Alloy", Color(0.78f, 0.79f, 0.8f), 0.85f)
                             : p.Lit("Rim Steel", Color(0.62f, 0.1f, 0.08f), 0.4f);
    const auto hub = p.Lit("Rim Hub", Color(0.2f, 0.2f, 0.21f), 0.5f);
    GameObject* root = GameObject::Create(key);
    const float diameter = 2.0f * std::max(0.15f, specs.wcRadius + 0.02f);
    const bool twin = specs.position == AxlePosition::Rear;
    const float width = twin ? 2.0f * kTyreWidth + kTwinGap + 0.02f : kTyreWidth + 0.04f;
    kPieces.Solid("Rim", root->transform(), p.UnitCylinder(20), metal, Vector3::zero(),
                  Vector3(diameter, width, diameter), Vector3(0, 0, 90));
    kPieces.Solid("Hub", root->transform(), p.UnitCylinder(20), hub, Vector3::zero(),
                  Vector3(diameter * 0.35f, width + 0.06f, diameter * 0.35f), Vector3(0, 0, 90));
    return root;
}

GameObject* BuildDestroyedTyre() {
    engine::MaterialPalette& p = Shared();
    const auto rubber = p.Lit("Torn Rubber", Color(0.06f, 0.05f, 0.05f), 0.05f);
    GameObject* root = GameObject::Create(TruckTemplates::kDestroyedTyreKey);
    kPieces.Solid(TruckTemplates::kDestroyedTyreKey, root->transform(), p.UnitCylinder(28), rubber,
                  Vector3(0, -0.35f, 0), Vector3(1.0f, 0.25f, 1.0f), Vector3(8, 0, 4));
    return root;
}

}  // namespace

void TruckTemplates::RegisterAll() {
    TruckLayers::EnsureLayers();
    for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>()) {
        for (const ModelUse use : {ModelUse::Driving, ModelUse::Stage}) {
            const std::string key = use == ModelUse::Stage ? truck->assetModelMenu.runtimeKey()
                                                           : truck->assetModelGame.runtimeKey();
            if (key.empty()) continue;
            const std::string name = truck->name();
            engine::AssetCatalog::RegisterTemplate(key, [name, use]() -> GameObject* {
                const TruckSpecs* specs = DataCatalogue::Find<TruckSpecs>(name);
                return specs ? BuildTruck(*specs, use) : nullptr;
            });
        }
    }
    for (const TyreSpecs* tyre : DataCatalogue::All<TyreSpecs>()) {
        const std::string key = tyre->assetModel.runtimeKey();
        if (key.empty()) continue;
        const std::string name = tyre->name();
        engine::AssetCatalog::RegisterTemplate(key, [name, key]() -> GameObject* {
            const TyreSpecs* specs = DataCatalogue::Find<TyreSpecs>(name);
            return specs ? BuildTyre(*specs, key) : GameObject::Create(key);
        });
    }
    for (const RimSpecs* rim : DataCatalogue::All<RimSpecs>()) {
        const std::string key = rim->assetModel.runtimeKey();
        if (key.empty()) continue;
        const std::string name = rim->name();
        engine::AssetCatalog::RegisterTemplate(key, [name, key]() -> GameObject* {
            const RimSpecs* specs = DataCatalogue::Find<RimSpecs>(name);
            return specs ? BuildRim(*specs, key) : GameObject::Create(key);
        });
    }
    engine::AssetCatalog::RegisterTemplate(kDestroyedTyreKey, [] { return BuildDestroyedTyre(); });
    EngineModelTemplates::RegisterAll();
}

}  // namespace game
