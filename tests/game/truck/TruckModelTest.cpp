// The truck models built in code, as the truck's set-up finds them: named children, wheel colliders
// set up from the axle and tyre assets, wheel models, mesh layers.

#include <cmath>
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/TruckTemplates.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Adds nothing to the ground fixture; it gives these tests a suite name of their own.
class TruckModels : public TruckOnGround {};

// Returns copies of the names, so the loop over the models holds no pointer into the catalogue
// while the ground is reset and trucks are spawned.
std::vector<std::string> CatalogueTrucks() {
    std::vector<std::string> names;
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>())
        names.push_back(specs->name());
    return names;
}

}  // namespace

// Spawns each catalogue model in turn and compares what its set-up found with the model's own
// assets. Asserts guard the pointers and sizes that later lines rely on, and the trace names the
// model that failed.
TEST_F(TruckModels, EveryTruckCarriesTheChildrenAndComponentsTheTruckLooksUp) {
    const std::vector<std::string> trucks = CatalogueTrucks();
    // Without a lower bound an empty catalogue would skip the loop and the test would pass with
    // nothing checked.
    ASSERT_GE(trucks.size(), 4u);
    for (const std::string& name : trucks) {
        SCOPED_TRACE(name);
        ResetGround();
        // Made anew for each model, after the reset and before the spawn, so the count below
        // covers this model's set-up alone.
        LogCapture capture;
        ASSERT_NE(Spawn(name), nullptr);
        // Every mesh of the model matches a layer rule.
        EXPECT_EQ(capture.Count(LogLevel::Error, "No se encuadra"), 0);
        const game::TruckSpecs& specs = *vehicle->specs;
        engine::Transform* t = vehicle->transform();

        // Has to stop the test on a mismatch, because the loop below uses the index of the stock
        // axle for the truck's axle too.
        ASSERT_EQ(vehicle->chasis.axles.size(), specs.stockAxles.size());
        ASSERT_NE(vehicle->axlesGO.get(), nullptr);
        EXPECT_EQ(vehicle->axlesGO->gameObject()->name(), "Axles");
        for (size_t i = 0; i < specs.stockAxles.size(); ++i) {
            const game::Axle& axle = vehicle->chasis.axles[i];
            ASSERT_NE(axle.go.get(), nullptr);
            // The order counts as well as the name: the left wheel must be child 0 and the right
            // one child 1.
            EXPECT_EQ(axle.go->transform()->GetChild(0)->gameObject()->name(), "WheelL");
            EXPECT_EQ(axle.go->transform()->GetChild(1)->gameObject()->name(), "WheelR");
            // Compares addresses: the axle must refer to the catalogue's own asset, and a copy
            // with equal values would fail.
            EXPECT_EQ(axle.axleSpecs, specs.stockAxles[i].axleSpecs.get());
            for (const game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
                const engine::WheelCollider* wc = wheel->wc.get();
                ASSERT_NE(wc, nullptr);
                EXPECT_EQ(wc->transform()->GetChild(0)->gameObject()->name(), "WheelModelContainer");
                EXPECT_EQ(wc->gameObject()->layer(),
                          engine::Layers::NameToLayer(game::TruckLayers::kWheelColliderPlayer));
                // Plus the few millimetres a tyre a little under 110 PSI lets the axle sink.
                EXPECT_NEAR(wc->suspensionDistance(), axle.axleSpecs->suspensionDistance, 0.003f);
                EXPECT_FLOAT_EQ(wc->suspensionSpring().spring, static_cast<float>(axle.axleSpecs->spring));
                EXPECT_FLOAT_EQ(wc->wheelDampingRate(), axle.axleSpecs->wheelDampingRate);
                ASSERT_NE(wheel->tyreSpecs, nullptr);
                // The collider's radius must come from the tyre mounted on this wheel, to within a
                // thousandth of a unit.
                EXPECT_NEAR(wc->radius(), wheel->tyreSpecs->radius, 1e-3f);
                // The tyre model sits in its holder; the left side's faces the other way.
                ASSERT_NE(wheel->tyreModel.get(), nullptr);
                EXPECT_EQ(wheel->tyreModel->parent()->gameObject()->name(), "WheelModelContainer");
                EXPECT_EQ(wheel->tyreModel->gameObject()->name(), "TyreModel");
                // The absolute value lets a half turn pass whether it is reported as 180 or as
                // -180.
                EXPECT_NEAR(std::fabs(wheel->tyreModel->localEulerAngles().y),
                            wheel->side == game::WheelSide::Left ? 180.0f : 0.0f, 0.1f);
            }
        }
        // Awake and slower than 30 km/h, the wheels take 30 sub-steps a physics step.
        input->held.steerInput = 0.05f;
        // A slight steer input is held through these frames while the throttle is left alone, so
        // the truck stays far below the speed limit of the rule.
        Frames(3);
        for (const game::Axle& axle : vehicle->chasis.axles)
            EXPECT_EQ(axle.rightWheel.wc->lastSubsteps(), 30);
        EXPECT_NE(t->Find("Triggers/Areas"), nullptr);
        ASSERT_NE(vehicle->firstPersonSpawn.get(), nullptr);
        EXPECT_EQ(vehicle->firstPersonSpawn->gameObject()->name(), "DoorLeft");
        EXPECT_NE(t->Find("Sound"), nullptr);
        ASSERT_NE(vehicle->GetCameraTarget(), nullptr);
        EXPECT_NE(t->Find("GPS"), nullptr);
        EXPECT_NE(vehicle->chasis.com.get(), nullptr);
        EXPECT_NE(vehicle->chasis.comWeighted.get(), nullptr);
        // Picks the set of parts to expect: a rigid truck has the tipper and no coupling, any
        // other type has the coupling and its trigger and no tipper.
        const bool rigid = specs.type == game::TruckType::ChasisBatea;
        // The fifth wheel's trigger of a tractor, the tipper of a rigid truck.
        const engine::Transform* trigger = t->Find("TriggerPlato");
        // Checks both directions in one line. For a rigid truck the trigger must be null, so false
        // equals !true; for a tractor it must exist, so true equals !false.
        ASSERT_EQ(trigger != nullptr, !rigid);
        if (trigger) {
            const auto* box = trigger->gameObject()->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
        }
        EXPECT_EQ(vehicle->chasis.platoEnganche.get() != nullptr, !rigid);
        EXPECT_EQ(t->Find("BateaVolcadora") != nullptr, rigid);
        // The spawn asked for no changes to the record, so the engine and the gearbox must be the
        // very stock assets of the model.
        EXPECT_EQ(vehicle->engine.specs, specs.stockEngine.get());
        EXPECT_EQ(vehicle->gearBox.specs, specs.stockGearbox.get());
        EXPECT_NE(vehicle->clutch.specs, nullptr);
    }
}

// Looks up sample meshes by their path from the truck's root and compares layer and shadow flags.
// The table mixes body parts that cast a shadow with trim, glass, guards, exhaust and an axle that
// do not; every one of them receives shadows.
TEST_F(TruckModels, MeshesTakeTheirLayerAndShadowsFromTheirNames) {
    ASSERT_NE(Spawn(), nullptr);
    const int player = engine::Layers::NameToLayer(game::TruckLayers::kPlayer);
    struct Case {
        const char* path;
        bool casts;
        bool receives;
    };
    const Case cases[] = {
        {"Body/Cabin", true, true},
        {"Body/Cockpit/Vidrios/Windshield", false, true},
        {"Body/Hood/CapotHinge/Insignias/Grille", false, true},
        {"Body/GuardaBarros/GuardL", false, true},
        {"Body/Exhaust", false, true},
        {"Body/Chasis/FuelTankL/Chasis", true, true},
        {"Axles/Axle0/Axle1Model", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Transform* found = vehicle->transform()->Find(c.path);
        ASSERT_NE(found, nullptr);
        const auto* renderer = found->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(found->gameObject()->layer(), player);
        // Reduces the mode to yes or no: any mode other than On counts as not casting.
        EXPECT_EQ(renderer->shadowCastingMode() == engine::ShadowCastingMode::On, c.casts);
        EXPECT_EQ(renderer->receiveShadows(), c.receives);
    }
    // The tyres under the wheel holders cast shadows.
    const engine::Transform* tyre = vehicle->chasis.axles[0].rightWheel.tyreModel.get();
    // Checked first, as GetChild(0) below needs the holder to have a mesh under it.
    ASSERT_GT(tyre->childCount(), 0);
    const auto* tyreMesh = tyre->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(tyreMesh, nullptr);
    EXPECT_EQ(tyreMesh->shadowCastingMode(), engine::ShadowCastingMode::On);
    // The truck's own list must be as long as a fresh search of its children. The argument true
    // takes in inactive objects too, so hidden meshes have to be listed as well.
    EXPECT_EQ(vehicle->meshes.size(), vehicle->GetComponentsInChildren<engine::MeshRenderer>(true).size());
}

// Renders one frame from a camera beside the truck, then sorts each receiver of each projector
// into truck or ground and counts both.
TEST_F(TruckModels, TheBlobShadowFallsOnTheGroundAndNotOnTheTruck) {
    ASSERT_NE(Spawn(), nullptr);
    ASSERT_NE(vehicle->projectorShadow.get(), nullptr);
    // Switched on here, so the outcome does not depend on whether the truck had its shadow enabled
    // after spawning.
    vehicle->projectorShadow->SetEnabled(true);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    // The offset is in the truck's own axes and turned into a world position, so the view stays
    // the same wherever the truck was spawned.
    eye->transform()->SetPosition(vehicle->transform()->TransformPoint(engine::Vector3(6, 5, -12)));
    eye->transform()->LookAt(vehicle->transform()->position());
    eye->AddComponent<engine::Camera>();
    // The view read below is the one left by the last rendered frame, so a frame has to run once
    // the camera exists.
    Frames(1);
    const engine::RenderView& view = engine::SceneRenderer::lastView();
    const int player = engine::Layers::NameToLayer(game::TruckLayers::kPlayer);
    int onTruck = 0, onGround = 0;
    for (const engine::ProjectorDraw& draw : view.projectors) {
        // The receivers of all projectors share one flat array and each draw owns a stretch of it:
        // a first index of 4 with a count of 3 means entries 4, 5 and 6.
        for (uint32_t i = 0; i < draw.receiverCount; ++i) {
            const engine::Renderer* r = view.projectorReceivers[draw.firstReceiver + i].renderer;
            // Its body on the player's layer and its lamps on their own: none of them.
            const bool truck = r->gameObject()->layer() == player || r->transform()->IsChildOf(vehicle->transform());
            onTruck += truck ? 1 : 0;
            onGround += truck ? 0 : 1;
        }
    }
    EXPECT_EQ(onTruck, 0);
    // Keeps the zero above from passing for the wrong reason: with no projector drawn at all, the
    // truck would receive nothing either.
    EXPECT_GT(onGround, 0);
    engine::Object::DestroyImmediate(eye);
}

// Changes one tyre asset, spawns a truck that carries it, and checks that each wheel collider took
// its friction from its own tyre.
TEST_F(TruckModels, EveryWheelGripsWithItsOwnTyre) {
    // The tag axle's tyre made different from the others, so that a side sharing one curve shows.
    game::TyreSpecs* tag = game::DataCatalogue::Find<game::TyreSpecs>("Tyre_Ostrel_RD2_Rear");
    ASSERT_NE(tag, nullptr);
    // The catalogue hands out its own object, so the edit below reaches whoever looks this tyre
    // up; the old values are kept to be put back at the end.
    const float savedSlip = tag->forwardFrictionNoSlipPoint;
    const float savedForce = tag->sidewayFrictionNoSlipForce;
    tag->forwardFrictionNoSlipPoint = 0.55f;
    tag->sidewayFrictionNoSlipForce = 0.7f;
    // Spawned after the edit, so that the set-up reads the changed values. The model must have at
    // least three axles, as the last check reads axles[2].
    ASSERT_NE(Spawn("Kordane_K480_6x2"), nullptr);
    for (const game::Axle& axle : vehicle->chasis.axles) {
        for (const game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            SCOPED_TRACE(axle.name);
            // One value is taken from each curve: the slip at the peak for the forward one and the
            // force at the peak for the sideways one.
            EXPECT_FLOAT_EQ(wheel->wc->forwardFriction().extremumSlip,
                            wheel->tyreSpecs->forwardFrictionNoSlipPoint);
            EXPECT_FLOAT_EQ(wheel->wc->sidewaysFriction().extremumValue,
                            wheel->tyreSpecs->sidewayFrictionNoSlipForce);
        }
    }
    // Proves that the tyres really differ. If the first and third axles had equal values, the loop
    // above would pass even with one curve shared by all wheels.
    EXPECT_NE(vehicle->chasis.axles[0].leftWheel.wc->forwardFriction().extremumSlip,
              vehicle->chasis.axles[2].leftWheel.wc->forwardFriction().extremumSlip);
    tag->forwardFrictionNoSlipPoint = savedSlip;
    tag->sidewayFrictionNoSlipForce = savedForce;
}

TEST_F(TruckModels, TestGroundCarriesTheRampAndTheSurfacesTheTyresRead) {
    struct Case {
        float x, z;
        const char* material;
        float height;
    };
    using G = game::TestGround;
    // The heights follow the ramp's shape: 5 halfway up, 10 on the plateau, and 5 again at one and
    // a half ramp lengths plus the plateau, which is halfway down the far side.
    const Case cases[] = {
        {0.0f, 0.0f, "Asfalto (Instance)", 0.0f},
        {G::kRampX, G::kRampFootZ + 50.0f, "Asfalto (Instance)", 5.0f},
        {G::kRampX, G::kRampFootZ + G::kRampLength + 20.0f, "Asfalto (Instance)", 10.0f},
        {G::kRampX, G::kRampFootZ + 1.5f * G::kRampLength + G::kPlateauLength, "Asfalto (Instance)", 5.0f},
        {G::kDirtX, G::kDirtZ + 100.0f, "Tierra (Instance)", 0.01f},
        {-60.0f, 150.0f, "Banquina (Instance)", 0.01f},
        {-90.0f, 150.0f, "CaminoTierra (Instance)", 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        engine::RaycastHit hit;
        // Starts 50 above the ground, clear of the 10 high plateau, and reaches down to -50, so
        // the first hit is the top surface.
        ASSERT_TRUE(engine::Physics::Raycast({c.x, 50.0f, c.z}, engine::Vector3::down(), hit, 100.0f));
        // The whole name has to match, including the instance suffix written in the table.
        EXPECT_EQ(hit.collider->material()->name(), c.material);
        EXPECT_NEAR(hit.point.y, c.height, 0.01f);
        // For points on the ramp's centre line, the formula must agree with the collider that was
        // built. The exact float comparison works because the table holds the same constant.
        if (c.x == G::kRampX) {
            EXPECT_NEAR(hit.point.y, G::RampHeight(c.z), 0.01f);
        }
    }
}

// The ramp is a solid wedge from the ground: from the side, at any height under its surface, a truck
// meets its wall instead of passing under a floating plate.
TEST_F(TruckModels, TheRampIsSolidFromTheGroundToItsSurface) {
    using G = game::TestGround;
    // The side at the lower x: half of the 12 m width away from the centre line.
    const float wall = G::kRampX - 6.0f;  // the ramp is 12 m wide
    // The four places are low and high on the way up, on the plateau, and halfway down the far
    // side.
    for (float z : {G::kRampFootZ + 20.0f, G::kRampFootZ + 80.0f, G::kRampFootZ + G::kRampLength + 30.0f,
                    G::kRampFootZ + 1.5f * G::kRampLength + G::kPlateauLength}) {
        // Near the ground, halfway up, and just under the surface. At 20 m from the foot the
        // surface is 2 high, which gives 0.3, 1.0 and 1.8.
        for (float height : {0.3f, 0.5f * G::RampHeight(z), G::RampHeight(z) - 0.2f}) {
            SCOPED_TRACE(::testing::Message() << "z " << z << ", height " << height);
            engine::RaycastHit hit;
            // Starts 20 m outside the wall and runs 40 m, so it would cross all 12 m of the ramp
            // and end 8 m beyond it. A gap under the surface would therefore show as a miss or as
            // a hit too far in.
            ASSERT_TRUE(
                engine::Physics::Raycast({wall - 20.0f, height, z}, engine::Vector3::right(), hit, 40.0f));
            EXPECT_NEAR(hit.point.x, wall, 0.05f);
        }
    }
    // Above the surface the kerbs stand along both edges.
    const float z = G::kRampFootZ + G::kRampLength + 30.0f;
    engine::RaycastHit kerb;
    // Starts on the ramp, 3 m in from the edge and 0.1 above the surface, and looks outwards. That
    // is low enough to meet the kerb and high enough not to touch the plateau.
    ASSERT_TRUE(engine::Physics::Raycast({wall + 3.0f, G::RampHeight(z) + 0.1f, z}, engine::Vector3::left(),
                                         kerb, 10.0f));
    // The kerb's inner face stands 0.35 m in from the wall, so the ray travels 2.65 m before it
    // hits.
    EXPECT_NEAR(kerb.point.x, wall + 0.35f, 0.05f);
}
