/*
 * Builds trailer and cargo models from simple blocks, rods and colliders, and registers factories
 * for them in the asset catalogue. RegisterAll stores one factory per menu, game and cargo key,
 * and these later call BuildTrailer or BuildCargo. BuildTrailer picks the body kind, sets up the
 * rigid body, the Trailer component and the brakes, then lets BuildSemi or BuildDrawbar add the
 * parts and record legs, axles, centres of mass and length on that component. A stage model loses
 * the component at the end, while a driving model receives its coupling joint. Cargo uses the same
 * deck constants, so load and body line up.
 */
#include "game/trailer/TrailerTemplates.h"

#include <map>
#include <memory>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPieces.h"
#include "game/data/DataCatalogue.h"
#include "game/control/InteractableArea.h"
#include "game/data/TrailerBody.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/CheckScriptPerno.h"
#include "game/trailer/DetectGound.h"
#include "game/trailer/Thermoking.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLayers.h"
#include "game/truck/TruckLayers.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Where things sit on a semi-trailer, from the kingpin (z = 0) backwards; heights above the feet.
constexpr float kFront = 1.3f;  // m ahead of the kingpin
// The deck's top is 1.42 + 0.2 = 1.62 m. BuildSemi and BuildCargo both work it out from these two
// values, so a change moves body and load together.
constexpr float kDeckBottom = 1.42f;
constexpr float kDeckThickness = 0.2f;
// The drawbar trailer's tipping body, in its own frame (its origin on the dolly's turntable).
constexpr float kDrawbarBed = 1.3f;         // m, top of its frame
// With the length below, the body reaches from 0.7 m ahead of the turntable to 5.9 m behind it.
// BuildCargo places its load by the same two numbers.
constexpr float kDrawbarBodyFront = 0.7f;   // m ahead of the turntable
constexpr float kDrawbarBodyLength = 6.6f;  // m
constexpr float kTurntablePitch = 10.0f;    // degrees the body pitches either way on the dolly
constexpr float kWidth = 2.5f;
constexpr float kLegsZ = -1.9f;
constexpr float kLegsX = 0.9f;
constexpr float kHalfTrack = 0.92f;
constexpr float kAxleSpacing = 1.31f;
constexpr float kSag = 0.03f;  // the axle objects sit a tyre's radius up, less the springs' sag
constexpr float kWheelColliderMass = 120.0f;
constexpr float kTyreWidth = 0.38f;

using BodyKind = TrailerBody;

// The specs' name alone decides the body, so renaming a model can change its shape, tare and
// cargo.
BodyKind KindOf(const TrailerSpecs& specs) {
    return TrailerBodyOf(specs.name());
}

// The model's editor values that differ by kind: length, tares, body colour and lift axle.
struct Layout {
    float length;  // m, front to rear
    int tara0;     // kg
    // Mass of the second rigid body; 0 for every kind except Drawbar, the one built in two halves.
    int tara1;
    Color body;
    bool liftFirstAxle;
};

// A kind without its own case gets the curtain trailer's length, tare and colour, but BuildSemi
// then gives it no superstructure, just the bare deck.
Layout LayoutOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Reefer:
            return {13.6f, 8600, 0, Color(0.93f, 0.94f, 0.95f), false};
        case BodyKind::Tipper:
            return {10.5f, 6800, 0, Color(0.78f, 0.42f, 0.12f), false};
        case BodyKind::Flat:
            return {13.6f, 5900, 0, Color(0.20f, 0.22f, 0.25f), true};
        case BodyKind::Tank:
            return {12.5f, 7400, 0, Color(0.80f, 0.82f, 0.84f), false};
        case BodyKind::Drawbar:
            return {9.0f, 2400, 4600, Color(0.78f, 0.42f, 0.12f), false};
        case BodyKind::Curtain:
        default:
            return {13.6f, 7200, 0, Color(0.14f, 0.33f, 0.58f), false};
    }
}

// Meshes and materials, shared with every other model.
engine::MaterialPalette& Shared() {
    return engine::MaterialPalette::Shared();
}

constexpr engine::ModelPieces kPieces(24);

// Each collider gets a child object placed at the box's centre. Callers rely on that: they add
// trigger components to the child, and BuildTrailer reads the kingpin's height from its position.
engine::BoxCollider* Box(const char* name, Transform* parent, const Vector3& center, const Vector3& size,
                         bool trigger = false) {
    GameObject* go = engine::ModelPieces::Child(name, parent, center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// An axle object "Axle<i>": "WheelL" (child 0) and "WheelR" (child 1), each with its model holder,
// then the beam.
GameObject* BuildAxle(Transform* axlesGO, int index, float z, float radius) {
    engine::MaterialPalette& p = Shared();
    const auto steel = p.Lit("Trailer Steel", Color(0.35f, 0.36f, 0.38f), 0.5f);
    const std::string name = "Axle" + std::to_string(index);
    GameObject* axle = engine::ModelPieces::Child(name.c_str(), axlesGO, Vector3(0, 0, z));
    const int wheelLayer = TruckLayers::Layer(TruckLayers::kWheelColliderPlayer);
    for (const char* side : {"WheelL", "WheelR"}) {
        // Character 5 is the letter after "Wheel". Left is negative x, and the order of the list
        // makes WheelL child 0 and WheelR child 1.
        const float x = side[5] == 'L' ? -kHalfTrack : kHalfTrack;
        GameObject* wheel = engine::ModelPieces::Child(side, axle->transform(), Vector3(x, 0, 0));
        wheel->SetLayer(wheelLayer);
        engine::ModelPieces::Child("WheelModelContainer", wheel->transform());
        auto* collider = wheel->AddComponent<engine::WheelCollider>();
        collider->SetRadius(radius);
        collider->SetMass(kWheelColliderMass);
        // Travel starts at zero; Process sets the real distance from the axle's specs and tyre
        // pressure once its travel calculation is on.
        collider->SetSuspensionDistance(0.0f);
    }
    // Axle objects count from 0 and their beams from 1, so Axle0 holds Axle1Model.
    // TrailerLayers::IsBodyMesh knows the numbered beams up to Axle5Model, so a sixth axle's beam
    // would not count as a body mesh.
    const std::string beam = "Axle" + std::to_string(index + 1) + "Model";
    // The beam is 1.54 m long and ends 0.15 m short of each wheel's centre.
    kPieces.RodX(beam.c_str(), axle->transform(), steel, Vector3(0, 0.0f, 0), 0.075f,
                 2.0f * kHalfTrack - 0.3f);
    return axle;
}

// Landing legs under the deck at z: the moving part (posts, feet, their colliders and the ground
// trigger) and the fixed housings.
GameObject* BuildLegs(Transform* root, Transform* body, float z, float topY, float halfSpan) {
    engine::MaterialPalette& p = Shared();
    const auto steel = p.Lit("Trailer Legs", Color(0.18f, 0.18f, 0.19f), 0.4f);
    const auto housing = p.Lit("Trailer Frame", Color(0.10f, 0.10f, 0.11f), 0.3f);
    // This object carries the z offset, so the moving parts below sit at z = 0 within it and
    // follow when its height changes. The housings hang on the body instead and need z themselves.
    GameObject* legs = engine::ModelPieces::Child("LandingLegs", root, Vector3(0, 0, z));
    for (float x : {-halfSpan, halfSpan}) {
        kPieces.Block("Legs", legs->transform(), steel, Vector3(x, 0.55f, 0), Vector3(0.1f, 1.0f, 0.1f));
        kPieces.Block("Legs", legs->transform(), steel, Vector3(x, 0.025f, 0), Vector3(0.32f, 0.05f, 0.32f));
        Box("LegFoot", legs->transform(), Vector3(x, 0.025f, 0), Vector3(0.32f, 0.05f, 0.32f));
        // The housing fills the space from 0.75 m up to topY: with the deck at 1.42 m it is 0.67 m
        // high and centred at 1.085 m.
        kPieces.Block("Body", body, housing, Vector3(x, (0.75f + topY) * 0.5f, z),
                      Vector3(0.16f, topY - 0.75f, 0.16f));
    }
    kPieces.Block("Legs", legs->transform(), steel, Vector3(0, 0.75f, 0),
                  Vector3(2.0f * halfSpan, 0.06f, 0.06f));
    // The crank lever turns about its own z axis, the shaft sticking out sideways; it is out only
    // while the player works it.
    GameObject* lever = engine::ModelPieces::Child("PalancaMalacate", legs->transform(),
                                                   Vector3(halfSpan + 0.05f, 0.95f, 0));
    // The quarter turn points the lever's local z outwards along the trailer's x, so the z offsets
    // of the three handle blocks are distances out from the leg.
    lever->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    kPieces.Block("ManijaMalacate", lever->transform(), steel, Vector3(0, 0, 0.15f), Vector3(0.04f, 0.04f, 0.3f));
    kPieces.Block("ManijaMalacate", lever->transform(), steel, Vector3(0, -0.1f, 0.3f),
                  Vector3(0.04f, 0.24f, 0.04f));
    kPieces.Block("ManijaMalacate", lever->transform(), steel, Vector3(0, -0.2f, 0.36f),
                  Vector3(0.05f, 0.05f, 0.12f));
    lever->SetActive(false);
    // The trigger reaches from 5 cm below the soles to 1 cm above them, so it meets the ground
    // slightly before the feet do. At a half span of 0.9 m it is 2.1 m wide and covers both feet.
    engine::BoxCollider* trigger = Box("GroundTrigger", legs->transform(), Vector3(0, -0.02f, 0),
                                       Vector3(2.0f * halfSpan + 0.3f, 0.06f, 0.3f), true);
    trigger->gameObject()->AddComponent<DetectGound>();
    return legs;
}

// Works in the frame of whichever body carries the rear end: the root for a semi-trailer, the
// second body for a drawbar trailer. rearZ must be given in that same frame.
void Lamps(Transform* root, float rearZ, float y) {
    engine::MaterialPalette& p = Shared();
    const auto red = p.Glowing("Trailer Red Lamp", Color(0.9f, 0.05f, 0.04f), 0.6f);
    const auto amber = p.Glowing("Trailer Amber Lamp", Color(1.0f, 0.55f, 0.1f), 0.6f);
    const auto white = p.Glowing("Trailer Reverse Lamp", Color(1.0f, 0.97f, 0.9f), 0.6f);
    GameObject* lights = engine::ModelPieces::Child("Lights", root);
    GameObject* models = engine::ModelPieces::Child("Models", lights->transform());
    Transform* m = models->transform();
    for (float side : {-1.0f, 1.0f}) {
        kPieces.Block("LightStop", m, red, Vector3(side * 1.0f, y, rearZ - 0.03f),
                      Vector3(0.3f, 0.12f, 0.05f));
        kPieces.Block("LightTurn", m, amber, Vector3(side * 0.72f, y, rearZ - 0.03f),
                      Vector3(0.14f, 0.12f, 0.05f));
        kPieces.Block("LightReverse", m, white, Vector3(side * 0.5f, y, rearZ - 0.03f),
                      Vector3(0.1f, 0.1f, 0.05f));
        // Side lamps start 1 m behind the frame's origin and repeat every 3 m, stopping 1 m short
        // of the rear. A rearZ of -12.3 gives four per side, at -1, -4, -7 and -10; the drawbar
        // body's -5.9 gives two.
        for (float z = -1.0f; z > rearZ + 1.0f; z -= 3.0f)
            kPieces.Block("LightSide", m, amber,
                          Vector3(side * (kWidth * 0.5f + 0.02f), kDeckBottom - 0.05f, z),
                          Vector3(0.03f, 0.06f, 0.12f));
    }
}

// The wheels and axles of a group ending `firstZ` and spaced back, under "Axles" of `parent`.
void BuildAxleGroup(Trailer& trailer, const TrailerSpecs& specs, Transform* parent, size_t first,
                    size_t count, float firstZ, bool liftFirst) {
    // The group's first axle sets the radius for the whole group through its left tyre; a missing
    // axle or tyre falls back to 0.54 m.
    const float radius = specs.stockAxles.size() > first && specs.stockAxles[first].tyreL
                             ? specs.stockAxles[first].tyreL->radius
                             : 0.54f;
    // The container's height is set only when it is created: a radius of 0.54 m puts the axles
    // 0.51 m up. A container that already exists keeps its own height.
    Transform* axlesGo = parent->Find("Axles");
    if (!axlesGo)
        axlesGo = engine::ModelPieces::Child("Axles", parent, Vector3(0, radius - kSag, 0))->transform();
    for (size_t k = 0; k < count; ++k) {
        // i counts through the whole trailer while k counts within the group. The drawbar's rear
        // group starts at 1, so its object names, telemetry numbers and stock axles carry on from
        // the dolly's.
        const size_t i = first + k;
        GameObject* go =
            BuildAxle(axlesGo, static_cast<int>(i), firstZ - kAxleSpacing * static_cast<float>(k), radius);
        TrailerAxle axle;
        axle.go = go;
        axle.hasBrake = true;
        // Only the first axle of a group can lift, and among the layouts only Flat asks for it.
        axle.hasHydraulicLift = liftFirst && k == 0;
        axle.hydraulicLiftedPos = 0.2f;
        axle.telemetryID = static_cast<int>(i);
        axle.hasDualTyres = false;
        // Groups must be built in ascending order, because the position in this list is what pairs
        // an axle with its entry in the stock axles.
        trailer.axles.push_back(std::move(axle));
    }
}

// z is in the frame of the given body. The flaps hang from 0.85 m down to 0.25 m above the ground,
// in line with the wheels.
void MudFlaps(Transform* body, float z) {
    const auto rubber = Shared().Lit("Mud Flap", Color(0.04f, 0.04f, 0.04f), 0.1f);
    kPieces.Block("MudFlapsLeft", body, rubber, Vector3(-kHalfTrack, 0.55f, z), Vector3(0.55f, 0.6f, 0.02f));
    kPieces.Block("MudFlapsRight", body, rubber, Vector3(kHalfTrack, 0.55f, z), Vector3(0.55f, 0.6f, 0.02f));
}

void Brakes(TrailerBrake& brake) {
    brake.powerXKg = 9.0f;
    brake.heatingSpeed = 0.012f;
    brake.coolingSpeed = 0.8f;
    brake.hasABS = true;
    brake.absBias = 0.3f;
    // Process multiplies the initial brake power by this curve. Power is full at 250, 60 percent
    // at 400 and 40 percent at 500, the highest temperature Process allows, so the last key is the
    // worst fade that can occur.
    brake.powerByTempMultiplier.AddKey(0.0f, 1.0f);
    brake.powerByTempMultiplier.AddKey(250.0f, 1.0f);
    brake.powerByTempMultiplier.AddKey(400.0f, 0.6f);
    brake.powerByTempMultiplier.AddKey(500.0f, 0.4f);
}

// A semi-trailer: deck and frame from the kingpin back, the body of its kind, legs, axles.
void BuildSemi(GameObject* root, Trailer& trailer, const TrailerSpecs& specs, BodyKind kind,
               const Layout& layout, ModelUse use) {
    engine::MaterialPalette& p = Shared();
    Transform* t = root->transform();
    // The specs' name is part of the material's name, which keeps the paints of different trailers
    // apart in the shared palette.
    const auto paint = p.Lit("Trailer Paint " + specs.name(), layout.body, 0.45f);
    const auto frame = p.Lit("Trailer Frame", Color(0.10f, 0.10f, 0.11f), 0.3f);
    const auto steel = p.Lit("Trailer Steel", Color(0.35f, 0.36f, 0.38f), 0.5f);
    const auto plate = p.Lit("Trailer Plate", Color(0.95f, 0.85f, 0.2f), 0.4f);
    // The kingpin is the origin and z runs forward, so the rear is negative: a 13.6 m trailer
    // starts at 1.3 and ends at -12.3.
    const float rearZ = kFront - layout.length;
    const float deckTop = kDeckBottom + kDeckThickness;
    // Parts as long as the trailer are centred here rather than at the kingpin; for 13.6 m this is
    // -5.5.
    const float midZ = (kFront + rearZ) * 0.5f;
    GameObject* bodyGo = engine::ModelPieces::Child("Model", t);
    Transform* b = bodyGo->transform();

    // Frame rails and deck.
    kPieces.Block("Body", b, frame, Vector3(0, deckTop - 0.05f, midZ), Vector3(kWidth, 0.1f, layout.length));
    for (float x : {-0.5f, 0.5f})
        kPieces.Block("Body", b, frame, Vector3(x, kDeckBottom + 0.05f, midZ),
                      Vector3(0.14f, 0.2f, layout.length - 0.3f));
    // The painted band is 2 cm wider than the deck, so its sides stand 1 cm proud instead of
    // sharing a plane with the deck's edges, which would flicker.
    kPieces.Block("Body", b, paint, Vector3(0, kDeckBottom + 0.08f, midZ),
                  Vector3(kWidth + 0.02f, 0.16f, layout.length));
    kPieces.Block("Body", b, frame, Vector3(0, kDeckBottom - 0.02f, 0),
                  Vector3(1.1f, 0.04f, 1.1f));  // upper coupler
    // Under-run guards.
    kPieces.Block("Body", b, steel, Vector3(0, 0.55f, rearZ + 0.1f), Vector3(kWidth - 0.2f, 0.12f, 0.12f));
    for (float x : {-1.0f, 1.0f})
        kPieces.Block("Body", b, steel, Vector3(x, 0.95f, rearZ + 0.15f), Vector3(0.08f, 0.8f, 0.08f));
    // The side guard runs from 0.6 m behind the legs to 4.6 m ahead of the rear, where the axles
    // need the room. At 13.6 m it is 5.2 m long, on the 10.5 m tipper 2.1 m. A length of 8.4 m or
    // less would leave it nothing, so shorter layouts need other offsets.
    for (float side : {-1.0f, 1.0f})
        kPieces.Block("Body", b, steel,
                      Vector3(side * (kWidth * 0.5f - 0.05f), 1.05f, (kLegsZ - 0.6f + rearZ + 4.6f) * 0.5f),
                      Vector3(0.05f, 0.08f, (kLegsZ - 0.6f) - (rearZ + 4.6f)));

    const auto glass = p.Lit("Trailer Dark", Color(0.05f, 0.05f, 0.06f), 0.6f);
    // Each case adds only what stands on the deck. Kingpin, deck collider, legs, axles and lamps
    // follow after the switch for every kind.
    switch (kind) {
        case BodyKind::Curtain:
        case BodyKind::Reefer: {
            // Box height above the deck; the walls end at 1.62 + 2.45 = 4.07 m, and the roof plate
            // sits on top of that.
            const float h = 2.45f;
            const float y = deckTop + h * 0.5f;
            kPieces.Block("Body", b, paint, Vector3(0, y, midZ), Vector3(kWidth, h, layout.length - 0.02f));
            kPieces.Block("Body", b, p.Lit("Trailer Roof", Color(0.72f, 0.74f, 0.76f), 0.3f),
                          Vector3(0, deckTop + h + 0.03f, midZ),
                          Vector3(kWidth + 0.04f, 0.06f, layout.length));
            // Two doors, each 1.15 m wide and centred 0.6 m off the middle, which leaves a 5 cm
            // gap between them.
            for (float x : {-0.6f, 0.6f}) {
                // The rear doors, with their locking bars.
                const auto door = p.Lit("Trailer Doors", Color(0.62f, 0.64f, 0.67f), 0.4f);
                kPieces.Block("Body", b, door, Vector3(x, y, rearZ - 0.02f), Vector3(1.15f, h - 0.1f, 0.02f));
                for (float bar : {-0.3f, 0.3f})
                    kPieces.Block("Body", b, steel, Vector3(x + bar, y, rearZ - 0.04f),
                                  Vector3(0.04f, h - 0.2f, 0.03f));
            }
            if (kind == BodyKind::Curtain) {
                // Curtain straps down the sides.
                const auto strap = p.Lit("Curtain Strap", Color(0.08f, 0.09f, 0.1f), 0.2f);
                // Straps every 0.9 m, ending 0.4 m before the rear: a 13.6 m curtain trailer gets
                // 14 on each side, 1 cm outside the wall.
                for (float z = kFront - 0.7f; z > rearZ + 0.4f; z -= 0.9f)
                    for (float side : {-1.0f, 1.0f})
                        kPieces.Block("Body", b, strap, Vector3(side * (kWidth * 0.5f + 0.01f), y, z),
                                      Vector3(0.01f, h, 0.05f));
            } else {
                // The cooling unit on the front wall, with its two fans and its display.
                const auto unit = p.Lit("Reefer Unit", Color(0.85f, 0.86f, 0.88f), 0.5f);
                // The unit is 0.5 m deep and centred 0.25 m ahead of the front, so its back lies
                // exactly on the front plane. Fans and screen are placed relative to it and move
                // with it.
                GameObject* thermo = engine::ModelPieces::Child("ThermokingUnit", b,
                                                                Vector3(0, deckTop + 1.55f, kFront + 0.25f));
                kPieces.Block("Body", thermo->transform(), unit, Vector3::zero(), Vector3(1.9f, 1.6f, 0.5f));
                kPieces.Block("Body", thermo->transform(), glass, Vector3(0, 0.35f, 0.26f),
                              Vector3(1.6f, 0.6f, 0.02f));
                GameObject* fan1 = engine::ModelPieces::Child("FanRotor1", thermo->transform(),
                                                              Vector3(-0.45f, 0.35f, 0.28f));
                GameObject* fan2 = engine::ModelPieces::Child("FanRotor2", thermo->transform(),
                                                              Vector3(0.45f, 0.35f, 0.28f));
                // Each fan is a cross of two bars under its rotor object. The bars carry the names
                // Fan1 and Fan2 that TrailerLayers::IsBodyMesh looks for, so the rotors need names
                // of their own.
                for (GameObject* fan : {fan1, fan2}) {
                    const char* name = fan == fan1 ? "Fan1" : "Fan2";
                    kPieces.Block(name, fan->transform(), steel, Vector3::zero(),
                                  Vector3(0.5f, 0.06f, 0.02f));
                    kPieces.Block(name, fan->transform(), steel, Vector3::zero(),
                                  Vector3(0.06f, 0.5f, 0.02f));
                }
                fan1->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
                fan2->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
                GameObject* screen =
                    engine::ModelPieces::Child("Screen", thermo->transform(), Vector3(0.6f, -0.45f, 0.26f));
                kPieces.Block("Body", screen->transform(),
                              p.Glowing("Reefer Display", Color(0.2f, 0.95f, 0.45f), 0.6f), Vector3::zero(),
                              Vector3(0.3f, 0.14f, 0.02f));
                auto* reefer = root->AddComponent<Thermoking>();
                reefer->maxSpeed1 = 900.0f;
                reefer->maxSpeed2 = 780.0f;
                reefer->accel = 0.8f;
                reefer->decel = 0.5f;
                // Thermoking receives the rotor objects and not the bars, so turning one transform
                // turns the whole cross.
                reefer->fan1 = fan1->transform();
                reefer->fan2 = fan2->transform();
                reefer->screen = screen;
            }
            // One closed box stands for walls, roof and doors, so nothing collides with the inside
            // of the body.
            Box("ColliderBody", t, Vector3(0, y, midZ), Vector3(kWidth, h, layout.length));
            break;
        }
        case BodyKind::Tipper: {
            const float h = 1.5f;
            const float y = deckTop + h * 0.5f;
            for (float side : {-1.0f, 1.0f})
                kPieces.Block("Body", b, paint, Vector3(side * (kWidth * 0.5f - 0.04f), y, midZ),
                              Vector3(0.08f, h, layout.length));
            // The front wall is 0.2 m taller than the sides. Moving its centre up by half of that
            // keeps its foot on the deck: it spans 1.62 to 3.32 m, the sides end at 3.12 m.
            kPieces.Block("Body", b, paint, Vector3(0, y + 0.1f, kFront - 0.04f),
                          Vector3(kWidth, h + 0.2f, 0.08f));
            kPieces.Block("Body", b, frame, Vector3(0, y, rearZ + 0.04f), Vector3(kWidth - 0.1f, h, 0.08f));
            // The open tub collides as a solid block up to the height of its side walls.
            Box("ColliderBody", t, Vector3(0, y, midZ), Vector3(kWidth, h, layout.length));
            break;
        }
        case BodyKind::Flat: {
            // Stakes in pairs every 1.6 m from 0.6 m behind the front; the 13.6 m flatbed gets
            // eight pairs.
            for (float z = kFront - 0.6f; z > rearZ + 0.3f; z -= 1.6f)
                for (float side : {-1.0f, 1.0f})
                    kPieces.Block("Body", b, steel,
                                  Vector3(side * (kWidth * 0.5f - 0.03f), deckTop + 0.4f, z),
                                  Vector3(0.06f, 0.8f, 0.06f));
            kPieces.Block("Body", b, paint, Vector3(0, deckTop + 0.6f, kFront - 0.05f),
                          Vector3(kWidth, 1.2f, 0.1f));
            // This kind adds no ColliderBody: above the deck it is open, and the Deck box below
            // provides the solid contact.
            break;
        }
        case BodyKind::Tank: {
            const float r = 1.15f;
            // The barrel is sunk 0.1 m into the deck, which puts its centre at 2.67 m, so a round
            // body does not touch the flat deck along just one line.
            kPieces.RodZ("Body", b, paint, Vector3(0, deckTop + r - 0.1f, midZ), r, layout.length - 0.6f);
            // The end caps lie exactly at the barrel's ends, which is 0.6 m shorter than the
            // trailer. The cylinder mesh stands upright by default, hence the 90 degrees about x.
            for (float z : {kFront - 0.3f, rearZ + 0.3f})
                kPieces.Solid("Body", b, p.UnitCylinder(24), steel, Vector3(0, deckTop + r - 0.1f, z),
                              Vector3(2 * r - 0.1f, 0.1f, 2 * r - 0.1f), Vector3(90, 0, 0));
            kPieces.Block("Body", b, steel, Vector3(0, deckTop + 2 * r - 0.05f, midZ),
                          Vector3(0.5f, 0.1f, layout.length - 1.5f));
            // The collider is the square box around the round barrel, so its corners reach beyond
            // the visible tank.
            Box("ColliderBody", t, Vector3(0, deckTop + r - 0.1f, midZ),
                Vector3(2 * r, 2 * r, layout.length - 0.6f));
            break;
        }
        default:
            break;
    }

    // Kingpin and its collider.
    kPieces.Solid("Body", b, p.UnitCylinder(24), steel, Vector3(0, kDeckBottom - 0.07f, 0),
                  Vector3(0.09f, 0.1f, 0.09f));
    engine::BoxCollider* perno =
        Box("Perno", t, Vector3(0, TrailerTemplates::kKingpinHeight, 0), Vector3(0.12f, 0.1f, 0.12f));
    perno->gameObject()->AddComponent<CheckScriptPerno>();
    // Trailer keeps this object for the coupling: HookTrailer switches it off, Uncouple switches
    // it on again, and BuildTrailer takes the joint's anchor height from it.
    trailer.pernoCollider = perno->gameObject();

    GameObject* colliders = engine::ModelPieces::Child("Colliders", t);
    Box("Deck", colliders->transform(), Vector3(0, kDeckBottom + kDeckThickness * 0.5f, midZ),
        Vector3(kWidth, kDeckThickness, layout.length));
    // Traffic and the driver on foot meet only the driving model.
    if (use == ModelUse::Driving)
        Box("ColliderForIA", t, Vector3(0, 2.0f, midZ), Vector3(kWidth, 3.0f, layout.length), true);

    GameObject* legs = BuildLegs(t, b, kLegsZ, kDeckBottom, kLegsX);
    trailer.legs.go = legs;
    trailer.legs.standardPosition = 0.0f;
    // These are local heights of the legs object, where 0 puts the soles at the model's ground
    // level. Lowering may go 0.3 m further to find lower ground, and raising lifts the feet 0.45 m
    // clear.
    trailer.legs.extendedPosition = -0.3f;
    trailer.legs.risedPosition = 0.45f;
    // Where the driver on foot uncouples (beside the fifth wheel) and cranks the legs (at the lever).
    if (use == ModelUse::Driving) {
    GameObject* areas =
        engine::ModelPieces::Child("Areas", engine::ModelPieces::Child("Triggers", t)->transform());
    InteractableArea::Build(engine::ModelPieces::Child("EngancheTrailer", areas->transform(),
                                                       Vector3(-kWidth * 0.5f - 0.7f, 0, 0.2f)),
                            InteractableAreaType::EngancheTrailer, Vector3(1.2f, 2.0f, 1.6f));
    // This area is on the positive x side because BuildLegs puts the crank lever there, and it
    // shares kLegsZ with the legs. Move one and the other has to follow.
    InteractableArea::Build(engine::ModelPieces::Child("Malacate", areas->transform(),
                                                       Vector3(kWidth * 0.5f + 0.6f, 0, kLegsZ)),
                            InteractableAreaType::Malacate, Vector3(1.2f, 2.0f, 1.4f));
    }

    const size_t axles = specs.stockAxles.size();
    // Counts forward from the rear so that the last axle stays 2.4 m ahead of it whatever the
    // number of axles. With three axles and a rear at -12.3 the first is at -7.28 and the last at
    // -9.9. The test for zero keeps the unsigned subtraction from wrapping round.
    const float firstAxleZ = rearZ + 2.4f + kAxleSpacing * static_cast<float>(axles > 0 ? axles - 1 : 0);
    BuildAxleGroup(trailer, specs, t, 0, axles, firstAxleZ, layout.liftFirstAxle);
    // Takes the last axle's position again and goes 0.75 m further back, behind its tyres: -10.65
    // in the three-axle example.
    MudFlaps(b, firstAxleZ - kAxleSpacing * static_cast<float>(axles > 0 ? axles - 1 : 0) - 0.75f);
    kPieces.Block("Patente", b, plate, Vector3(0, 0.8f, rearZ - 0.01f), Vector3(0.52f, 0.12f, 0.01f));
    Lamps(t, rearZ, 0.8f);

    // The middle of the axle group, where its load acts: -8.59 for axles from -7.28 to -9.9.
    const float axleCenter = firstAxleZ - kAxleSpacing * static_cast<float>(axles > 1 ? axles - 1 : 0) * 0.5f;
    // Standing alone, the trailer rests on legs and axles, and this point lies between them:
    // (-8.59 - 1.9) * 0.45 is about -4.72.
    trailer.com =
        engine::ModelPieces::Child("CoM", t, Vector3(0, 1.5f, (axleCenter + kLegsZ) * 0.45f))->transform();
    // Coupled, the front support is the kingpin at 0 instead of the legs, and the point is a share
    // of the way from there to the axles: -8.59 * 0.62 is about -5.33. A larger factor puts more
    // of the load on the axles and less on the truck.
    trailer.comConnected =
        engine::ModelPieces::Child("CoMConnected", t, Vector3(0, 1.45f, axleCenter * 0.62f))->transform();
    trailer.measures.pinToEnd = -rearZ;
}

// A drawbar trailer: the dolly with its drawbar and front axle is the main body; the tipping body
// with the rear axle is the second body, turning on the dolly's turntable.
void BuildDrawbar(GameObject* root, Trailer& trailer, const TrailerSpecs& specs, const Layout& layout) {
    engine::MaterialPalette& p = Shared();
    Transform* t = root->transform();
    const auto paint = p.Lit("Trailer Paint " + specs.name(), layout.body, 0.45f);
    const auto frame = p.Lit("Trailer Frame", Color(0.10f, 0.10f, 0.11f), 0.3f);
    const auto steel = p.Lit("Trailer Steel", Color(0.35f, 0.36f, 0.38f), 0.5f);
    // The same height as the hitch trigger that AddRearHitch puts on a rigid truck. The two must
    // agree for the drawbar to lie level when coupled.
    const float eyeY = 0.92f;
    // The dolly's plate, its axle and the second body's origin all use this z, so the body turns
    // directly above the front axle.
    const float turntableZ = -3.2f;
    GameObject* model = engine::ModelPieces::Child("Model", t);
    Transform* b = model->transform();
    // Drawbar from the eye to the dolly.
    kPieces.Block("Body", b, frame, Vector3(0, eyeY, -1.2f), Vector3(0.14f, 0.12f, 2.4f));
    for (float x : {-0.5f, 0.5f})
        kPieces.Block("Body", b, frame, Vector3(x * 0.8f, eyeY + 0.05f, -2.6f), Vector3(0.1f, 0.1f, 1.3f));
    kPieces.Block("Body", b, frame, Vector3(0, 1.12f, turntableZ), Vector3(1.9f, 0.12f, 1.5f));
    engine::BoxCollider* perno = Box("Perno", t, Vector3(0, eyeY, 0), Vector3(0.12f, 0.1f, 0.12f));
    perno->gameObject()->AddComponent<CheckScriptPerno>();
    trailer.pernoCollider = perno->gameObject();
    GameObject* colliders = engine::ModelPieces::Child("Colliders", t);
    Box("Dolly", colliders->transform(), Vector3(0, 1.12f, turntableZ), Vector3(1.9f, 0.12f, 1.5f));
    Box("Drawbar", colliders->transform(), Vector3(0, eyeY + 0.08f, -1.4f), Vector3(0.2f, 0.12f, 2.0f));
    // A jockey leg under the drawbar, so the dolly stands level uncoupled.
    GameObject* legs = engine::ModelPieces::Child("LandingLegs", t, Vector3(0, 0, -0.6f));
    kPieces.Block("Legs", legs->transform(), steel, Vector3(0, 0.45f, 0), Vector3(0.08f, 0.8f, 0.08f));
    kPieces.Block("Legs", legs->transform(), steel, Vector3(0, 0.025f, 0), Vector3(0.25f, 0.05f, 0.25f));
    Box("LegFoot", legs->transform(), Vector3(0, 0.025f, 0), Vector3(0.25f, 0.05f, 0.25f));
    Box("GroundTrigger", legs->transform(), Vector3(0, -0.02f, 0), Vector3(0.3f, 0.06f, 0.3f), true)
        ->gameObject()
        ->AddComponent<DetectGound>();
    trailer.legs.go = legs;
    trailer.legs.standardPosition = 0.0f;
    trailer.legs.extendedPosition = -0.2f;
    trailer.legs.risedPosition = 0.35f;
    // The dolly takes stock axle 0 and must be built before the rear group, which continues at
    // index 1.
    BuildAxleGroup(trailer, specs, t, 0, 1, turntableZ, false);
    trailer.com = engine::ModelPieces::Child("CoM", t, Vector3(0, 0.9f, -2.6f))->transform();
    trailer.comConnected =
        engine::ModelPieces::Child("CoMConnected", t, Vector3(0, 0.9f, -2.8f))->transform();

    // The body: its own body of physics, on the turntable.
    GameObject* second = engine::ModelPieces::Child("Body2", t, Vector3(0, 0, turntableZ));
    Transform* s = second->transform();
    auto* rb2 = second->AddComponent<engine::Rigidbody>();
    rb2->SetMass(static_cast<float>(layout.tara1));
    rb2->SetSleepThreshold(0.0f);
    // Starts held like the main body. ActivatePhysics later releases both in one call, so neither
    // half falls while the other is still fixed.
    rb2->SetIsKinematic(true);
    rb2->SetUseGravity(false);
    const float bodyLength = kDrawbarBodyLength;
    const float bodyFront = kDrawbarBodyFront;
    // The middle of the body, 0.7 - 3.3 = -2.6 from the turntable.
    const float bodyMid = bodyFront - bodyLength * 0.5f;
    const float bed = kDrawbarBed;
    kPieces.Block("Body", s, frame, Vector3(0, bed - 0.08f, bodyMid), Vector3(1.1f, 0.16f, bodyLength));
    kPieces.Block("Body", s, paint, Vector3(0, bed + 0.05f, bodyMid), Vector3(kWidth, 0.1f, bodyLength));
    for (float side : {-1.0f, 1.0f})
        kPieces.Block("Body", s, paint, Vector3(side * (kWidth * 0.5f - 0.04f), bed + 0.75f, bodyMid),
                      Vector3(0.08f, 1.3f, bodyLength));
    kPieces.Block("Body", s, paint, Vector3(0, bed + 0.75f, bodyFront - 0.04f), Vector3(kWidth, 1.3f, 0.08f));
    kPieces.Block("Body", s, frame, Vector3(0, bed + 0.75f, bodyFront - bodyLength + 0.04f),
                  Vector3(kWidth - 0.1f, 1.3f, 0.08f));
    kPieces.Block("Patente", s, p.Lit("Trailer Plate", Color(0.95f, 0.85f, 0.2f), 0.4f),
                  Vector3(0, 0.8f, bodyFront - bodyLength - 0.01f), Vector3(0.52f, 0.12f, 0.01f));
    GameObject* bodyColliders = engine::ModelPieces::Child("Colliders", s);
    Box("Bed", bodyColliders->transform(), Vector3(0, bed + 0.6f, bodyMid),
        Vector3(kWidth, 1.2f, bodyLength));
    // The remaining stock axles go under the second body, the first of them 1.6 m ahead of its
    // rear, at -4.3. The size is tested before subtracting, since an empty list would wrap to a
    // huge count.
    BuildAxleGroup(trailer, specs, s, 1, specs.stockAxles.size() > 1 ? specs.stockAxles.size() - 1 : 0,
                   bodyFront - bodyLength + 1.6f, false);
    MudFlaps(s, bodyFront - bodyLength + 0.8f);
    Lamps(s, bodyFront - bodyLength, 0.8f);
    // The turntable turns the body on the dolly and lets it pitch a little, as the drawbar's hinge on
    // the dolly does: held stiff in pitch, dolly, drawbar and body made one beam on the truck's hitch
    // and its own axles, and the hitch took tonnes of the body's weight off the trailer's springs,
    // lifting the truck's steer axle.
    auto* turntable = second->AddComponent<engine::ConfigurableJoint>();
    // The second body's origin already lies on the turntable, so a zero anchor puts the pivot
    // there.
    turntable->SetAnchor(Vector3::zero());
    // With right as the main axis and up as the second, the joint's X is pitch, Y is yaw and Z is
    // roll. Below, pitch is limited to 10 degrees either way and roll is locked; yaw is not
    // restricted, so the body can steer over the dolly.
    turntable->SetAxis(Vector3::right());
    turntable->SetSecondaryAxis(Vector3::up());
    turntable->SetXMotion(engine::ConfigurableJointMotion::Locked);
    turntable->SetYMotion(engine::ConfigurableJointMotion::Locked);
    turntable->SetZMotion(engine::ConfigurableJointMotion::Locked);
    turntable->SetLowAngularXLimit({-kTurntablePitch, 0.0f});
    turntable->SetHighAngularXLimit({kTurntablePitch, 0.0f});
    turntable->SetAngularXMotion(engine::ConfigurableJointMotion::Limited);
    turntable->SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
    // The root's rigid body must already exist at this point; BuildTrailer adds it before it calls
    // this function.
    turntable->SetConnectedBody(root->GetComponent<engine::Rigidbody>());
    trailer.rb2 = rb2;
    trailer.rb2InitPosition = Vector3(0, 0, turntableZ);
    trailer.com2 = engine::ModelPieces::Child("CoM2", s, Vector3(0, 1.4f, bodyMid - 0.3f))->transform();
    // Both states share one point, so coupling does not shift the balance of the tipping body;
    // only the dolly has a separate coupled centre.
    trailer.com2Connected = trailer.com2;
    // The rear is worked out in the root's frame, turntable offset included: -(-3.2 + 0.7 - 6.6) =
    // 9.1 m.
    trailer.measures.pinToEnd = -(turntableZ + bodyFront - bodyLength);
}

// A cargo model sized for the body it rides in.
GameObject* BuildCargo(const std::string& key, LoadItem item, BodyKind kind, float length) {
    // The model's origin is that of the body it rides in, so it fits when placed there without an
    // offset: the kingpin for a semi-trailer, the turntable for a drawbar trailer.
    engine::MaterialPalette& p = Shared();
    GameObject* root = GameObject::Create(key);
    Transform* t = root->transform();
    float deckTop = kDeckBottom + kDeckThickness;
    // Leaves 0.3 m free at either end: a 13.6 m trailer has 13 m of load space, from 1.0 to -12.0.
    float front = kFront - 0.3f;
    float usable = length - 0.6f;
    if (kind == BodyKind::Drawbar) {
        // Rides in the second body, in its frame: on its bed, inside its walls.
        deckTop = kDrawbarBed + 0.1f;
        // The length parameter is not used for this kind, since it measures the whole trailer and
        // not the tipping body. The load runs from 0.55 to -5.75, clear of the walls at both ends.
        front = kDrawbarBodyFront - 0.15f;
        usable = kDrawbarBodyLength - 0.3f;
    }
    const float mid = front - usable * 0.5f;
    switch (kind) {
        case BodyKind::Tipper:
        case BodyKind::Drawbar: {
            // Items other than sand and gravel share the last, dark grey colour.
            const Color color = item == LoadItem::BulkSand     ? Color(0.80f, 0.68f, 0.45f)
                                : item == LoadItem::BulkGravel ? Color(0.52f, 0.50f, 0.47f)
                                                               : Color(0.42f, 0.41f, 0.40f);
            // The item's number in the material name keeps the colours of different bulk loads
            // apart in the shared palette.
            const auto heap = p.Lit("Cargo Heap " + std::to_string(static_cast<int>(item)), color, 0.05f);
            kPieces.Block("LoadMesh", t, heap, Vector3(0, deckTop + 0.55f, mid),
                          Vector3(kWidth - 0.2f, 1.1f, usable - 0.2f));
            // A smaller slab on top rounds off the heap. It starts 5 cm below the top of the lower
            // block, so no gap shows between them.
            kPieces.Block("LoadMesh", t, heap, Vector3(0, deckTop + 1.2f, mid),
                          Vector3(kWidth - 0.8f, 0.3f, usable - 1.6f));
            break;
        }
        case BodyKind::Flat: {
            const Color color = item == LoadItem::Hay      ? Color(0.86f, 0.74f, 0.35f)
                                : item == LoadItem::Bricks ? Color(0.62f, 0.26f, 0.18f)
                                                           : Color(0.78f, 0.62f, 0.40f);
            const auto stack = p.Lit("Cargo Stack " + std::to_string(static_cast<int>(item)), color, 0.1f);
            const auto strap = p.Lit("Cargo Strap", Color(0.9f, 0.5f, 0.05f), 0.2f);
            // Stacks are 2.2 m long and repeat every 2.4 m, which leaves 0.2 m between them; 13 m
            // of load space takes five, each with a strap over its middle.
            for (float z = front - 1.1f; z > front - usable + 1.0f; z -= 2.4f) {
                kPieces.Block("LoadMesh", t, stack, Vector3(0, deckTop + 0.6f, z),
                              Vector3(kWidth - 0.2f, 1.2f, 2.2f));
                kPieces.Block("LoadMesh", t, strap, Vector3(0, deckTop + 0.6f, z),
                              Vector3(kWidth - 0.15f, 1.22f, 0.05f));
            }
            break;
        }
        default: {
            // Pallets inside a closed body: seen through its open doors.
            const auto pallet = p.Lit("Cargo Pallet", Color(0.66f, 0.52f, 0.34f), 0.1f);
            const auto goods = p.Lit("Cargo Goods " + std::to_string(static_cast<int>(item)),
                                     Color(0.75f, 0.72f, 0.65f), 0.2f);
            // Rows of two pallets every 1.25 m. A 13.6 m trailer takes ten rows, 20 pallets; a
            // shorter one simply ends the loop earlier.
            for (float z = front - 0.7f; z > front - usable + 0.6f; z -= 1.25f) {
                for (float x : {-0.6f, 0.6f}) {
                    kPieces.Block("LoadMesh", t, pallet, Vector3(x, deckTop + 0.07f, z),
                                  Vector3(1.1f, 0.14f, 1.15f));
                    kPieces.Block("LoadMesh", t, goods, Vector3(x, deckTop + 0.85f, z),
                                  Vector3(1.05f, 1.4f, 1.1f));
                }
            }
            break;
        }
    }
    return root;
}

}  // namespace

GameObject* TrailerTemplates::BuildTrailer(const TrailerSpecs& specs, ModelUse use) {
    const BodyKind kind = KindOf(specs);
    const Layout layout = LayoutOf(kind);
    const bool stage = use == ModelUse::Stage;
    GameObject* root =
        GameObject::Create(stage ? specs.assetModelMenu.runtimeKey() : specs.assetModelGame.runtimeKey());
    root->SetLayer(TrailerLayers::Layer(TrailerLayers::kTrailer));
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(static_cast<float>(layout.tara0));
    body->SetAngularDrag(0.05f);
    // A threshold of zero keeps the physics engine from putting the body to sleep by itself;
    // ProcessAutoPhysics decides when the trailer rests.
    body->SetSleepThreshold(0.0f);
    // Held until the truck's delayed set-up wakes it where the level put it.
    body->SetIsKinematic(true);
    // Goes with the kinematic state above. ActivatePhysics switches the two together, so a body
    // that is held is also free of gravity.
    body->SetUseGravity(false);
    auto* trailer = root->AddComponent<Trailer>();
    trailer->weight.tara0 = layout.tara0;
    trailer->weight.tara1 = layout.tara1;
    trailer->sidewaySlipFineTuneValue = 1.0f;
    trailer->bumpSoundTreshold = 0.3f;
    Brakes(trailer->brake);
    if (kind == BodyKind::Drawbar) {
        BuildDrawbar(root, *trailer, specs, layout);
    } else {
        BuildSemi(root, *trailer, specs, kind, layout, use);
    }
    // The stage's trailer couples to nothing: the menu makes its own trailer of what this build
    // recorded on the trailer's component, which then goes.
    if (stage) {
        // Handlers must copy what they need during this call, because the component they are given
        // is destroyed on the next line. Returning from here also means a stage model gets no
        // coupling joint and no onTrailerBuilt event.
        onStageTrailerBuilt.Invoke(*root, *trailer, specs);
        engine::Object::DestroyImmediate(trailer);
        return root;
    }
    // The anchor follows the kingpin actually built: the drawbar's eye sits at 0.92 m, a
    // semi-trailer's pin at kKingpinHeight, which also serves when there is no pin object.
    const float anchorY =
        trailer->pernoCollider ? trailer->pernoCollider->transform()->localPosition().y : kKingpinHeight;
    CouplingJointSettings joint;
    joint.anchor = Vector3(0, anchorY, 0);
    // A load beyond these limits breaks the joint. Process then finds a connected trailer without
    // one and calls UnhookTrailerByCrash.
    joint.breakForce = 3.0e6f;
    joint.breakTorque = 2.5e6f;
    joint.Build(*root);
    // Raised last, so handlers see the finished model with axles, legs and joint in place.
    onTrailerBuilt.Invoke(*root, *trailer, specs);
    return root;
}

void TrailerTemplates::RegisterAll() {
    // The layers come before the templates, so they have their numbers by the time a factory
    // builds a model.
    TruckLayers::EnsureLayers();
    for (const char* layer : {TrailerLayers::kTrailer, TrailerLayers::kIAObstacles})
        TrailerLayers::Layer(layer);
    for (const TrailerSpecs* trailer : DataCatalogue::All<TrailerSpecs>()) {
        // The factories run later, so they hold a copy of the name and look the specs up again
        // instead of keeping the loop's pointer. If the name is no longer in the catalogue they
        // return null.
        const std::string name = trailer->name();
        if (const std::string stageKey = trailer->assetModelMenu.runtimeKey(); !stageKey.empty())
            engine::AssetCatalog::RegisterTemplate(stageKey, [name]() -> GameObject* {
                const TrailerSpecs* specs = DataCatalogue::Find<TrailerSpecs>(name);
                return specs ? BuildTrailer(*specs, ModelUse::Stage) : nullptr;
            });
        const std::string key = trailer->assetModelGame.runtimeKey();
        // A trailer without a game model also registers no cargo, as the loads are handled below
        // this line; its stage model is already registered by then.
        if (key.empty()) continue;
        engine::AssetCatalog::RegisterTemplate(key, [name]() -> GameObject* {
            const TrailerSpecs* specs = DataCatalogue::Find<TrailerSpecs>(name);
            return specs ? BuildTrailer(*specs) : nullptr;
        });
        // Kind and length are fixed at registration, so a cargo template is sized for the trailer
        // that lists it.
        const BodyKind kind = KindOf(*trailer);
        const float length = LayoutOf(kind).length;
        for (const TrailerLoads& load : trailer->loadsCompatible) {
            const std::string cargoKey = load.assetModel.runtimeKey();
            // A load without a model key or without specs is skipped, since the item in the specs
            // decides how the cargo looks.
            if (cargoKey.empty() || !load.specs) continue;
            const LoadItem item = load.specs->item;
            engine::AssetCatalog::RegisterTemplate(cargoKey, [cargoKey, item, kind, length]() -> GameObject* {
                return BuildCargo(cargoKey, item, kind, length);
            });
        }
    }
}

}  // namespace game
