// The truck object's own step and services: speeds and tilt, automatic sleep and wake, surfaces under
// the wheels, its delayed initialisation and slow step, cargo, lift axle and axle heights.

#include <cmath>

#include "game/control/CameraManager.h"
#include "game/truck/TruckTemplates.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace {

// The tests that use this truck rely on its layout: two axles of two wheels, the front one at
// index 0. A replacement must also have less torque than the engine fitted in the swap test.
constexpr const char* kTractor = "Kordane_K420";

// Adds nothing to the fixture, but gives these tests a suite of their own, for which the catalogue
// is loaded before the first test and unloaded after the last.
class VehicleStep : public TruckOnGround {};

}  // namespace

TEST_F(VehicleStep, DelayedInitWakesTheTruckAndAnnouncesItselfAboutASecondIn) {
    int announced = 0;
    int slowSteps = 0;
    // The event is static and outlives the test, while the handler holds a reference to a local
    // counter, so it is removed at the end.
    engine::EventHandle handle = game::Vehicle::onDelayedInitFinish += [&] { ++announced; };
    // Counted from the model's building on, so that the step inside Init counts.
    engine::EventHandle slowStepHandle;
    // The truck does not exist yet, so its own event can only be joined from this hook, which
    // hands over the truck while it is being built.
    engine::EventHandle built = game::TruckTemplates::onTruckBuilt +=
        [&](engine::GameObject&, game::Vehicle& truck, const game::TruckSpecs&) {
            slowStepHandle = truck.SlowStepped += [&] { ++slowSteps; };
        };
    // SpawnTruck and not Spawn, which would run 2.5 s of frames and pass the moments checked here.
    vehicle = SpawnTruck(kTractor);
    game::TruckTemplates::onTruckBuilt -= built;
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->rb->isKinematic()) << "held until set up";
    EXPECT_EQ(slowSteps, 1) << "the slow step runs once in Init";
    EXPECT_FALSE(vehicle->autoPhysicsCheckerIsOn);
    Seconds(0.7f);
    EXPECT_FALSE(vehicle->rb->isKinematic()) << "awake after the first wait";
    EXPECT_TRUE(vehicle->engine.isRandomFailuresLoaded);
    EXPECT_TRUE(vehicle->chasis.isRandomFailuresLoaded);
    EXPECT_EQ(announced, 0);
    // 1.2 s in total: the announcement must fall between 0.7 s and here.
    Seconds(0.5f);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(vehicle->autoPhysicsCheckerIsOn);
    Seconds(2.0f);
    // 3.2 s after the spawn: the one step in Init plus those at about 1, 2 and 3 s.
    EXPECT_EQ(slowSteps, 4) << "then every second";
    vehicle->SlowStepped -= slowStepHandle;
    game::Vehicle::onDelayedInitFinish -= handle;
}

TEST_F(VehicleStep, ParkedTruckFallsAsleepAfterASecondAndSteeringWakesIt) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // The test needs a sleeping truck to start from, or the wake-up below would prove nothing.
    ASSERT_TRUE(vehicle->rb->isKinematic()) << "asleep after settling";
    // Read in one frame, set on the wheels at the end of the next step, awake in the step after.
    input->held.steerInput = 0.3f;
    Frames(3);
    EXPECT_FALSE(vehicle->rb->isKinematic());
    input->held.steerInput = 0.0f;
    // Still for just over a second, then kinematic again.
    Seconds(1.0f);
    EXPECT_FALSE(vehicle->rb->isKinematic());
    // Together with the check above, this places the moment of falling asleep between 1 and 2 s
    // after the steering is released.
    EXPECT_TRUE(RunUntil([&] { return vehicle->rb->isKinematic(); }, 1.0f));
    // A one-shot wake-up keeps it awake another second.
    vehicle->OneShotActivatePhysics();
    Frames(2);
    EXPECT_FALSE(vehicle->rb->isKinematic());
    // With the two frames before it this makes 0.84 s, still inside the second that the wake-up
    // grants.
    Seconds(0.8f);
    EXPECT_FALSE(vehicle->rb->isKinematic());
}

TEST_F(VehicleStep, RollingBackwardsKeepsTheSpeedsPositiveAndTheSignedOnesNegative) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // A parked truck is kinematic and would not take the velocity set below. The automatic check
    // is switched off so that it cannot put the truck back to sleep meanwhile.
    vehicle->ActivatePhysics(true);
    vehicle->ActivateAutoPhysicsChecker(false);
    // 5 m/s is 18 km/h, which leaves a wide margin to the limits of 10 km/h after two frames of
    // rolling.
    vehicle->rb->SetVelocity(-5.0f * vehicle->transform()->forward());
    Frames(2);
    EXPECT_GT(vehicle->kmhRigidbody, 10.0f);
    EXPECT_LT(vehicle->kmhRigidbodyWSign, -10.0f);
    EXPECT_GT(vehicle->kmhSpeedometre, 0.0f);
    EXPECT_GT(vehicle->kmhTractionWheel, 0.0f);
    EXPECT_LT(vehicle->kmhForTrailerInertia, 0.0f);
    EXPECT_LT(vehicle->rpmForCardan, 0);
    EXPECT_NEAR(vehicle->kmhRigidbody, -vehicle->kmhRigidbodyWSign, 1e-4f);
}

TEST_F(VehicleStep, FrontalTiltIsTheHeightOfTheFrontContactsAboveTheRearOnes) {
    // 30 m beyond the foot of the ramp, so that both axles stand on the slope, with the truck
    // facing up it.
    ASSERT_NE(Spawn(kTractor, game::TestGround::kRampX, game::TestGround::kRampFootZ + 30.0f), nullptr);
    const float wheelbase = vehicle->chasis.axles[0].go->transform()->localPosition().z -
                            vehicle->chasis.axles[1].go->transform()->localPosition().z;
    // Grade times wheelbase gives the rise between the axles: a grade of 0.1 over 4 m, for
    // example, would be 0.4 m.
    EXPECT_NEAR(vehicle->frontalTilt, game::TestGround::kRampGrade * wheelbase, 0.03f);
}

TEST_F(VehicleStep, EachWheelKnowsTheSurfaceUnderIt) {
    // A spot on the test ground and the surface expected under every wheel of a truck parked
    // there.
    struct Case {
        float x, z;
        game::Surface surface;
    };
    const Case cases[] = {
        {0.0f, 0.0f, game::Surface::Ruta},
        {game::TestGround::kDirtX, game::TestGround::kDirtZ + 100.0f, game::Surface::Terreno},
        {-60.0f, 150.0f, game::Surface::Banquina},
        {-90.0f, 150.0f, game::Surface::CaminoTierra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.surface));
        // Each case builds the world anew, so the truck of the case before is not left standing in
        // it.
        ResetGround();
        ASSERT_NE(Spawn(kTractor, c.x, c.z), nullptr);
        for (const game::Axle& axle : vehicle->chasis.axles) {
            EXPECT_EQ(axle.leftWheel.surface, c.surface);
            EXPECT_EQ(axle.rightWheel.surface, c.surface);
        }
        EXPECT_EQ(vehicle->chasis.wheelsGrounded, 4);
    }
}

TEST_F(VehicleStep, ContactForcesBecomeLoadsThatAddUpToTheTrucksMass) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    const game::Chasis& chasis = vehicle->chasis;
    // The total comes from the contact forces and the mass from the truck's own sums, so 1% is
    // allowed between them.
    EXPECT_NEAR(chasis.totalWeight, vehicle->weight.totalMass, 0.01f * vehicle->weight.totalMass);
    float wheels = 0.0f;
    for (const game::Axle& axle : chasis.axles)
        wheels += axle.leftWheel.supportedWeight + axle.rightWheel.supportedWeight;
    // Both sides come from the same contacts, hence the much tighter limit of one unit.
    EXPECT_NEAR(wheels, chasis.totalWeight, 1.0f);
    EXPECT_GT(chasis.frontAxleSupportedWeight, chasis.rearAxleSupportedWeight)
        << "a tractor's weight is on its front";
}

TEST_F(VehicleStep, CargoAddsToTheBodyAndUnloadingRestoresTheEmptyMass) {
    ASSERT_NE(Spawn("Tessaro_Cava_380"), nullptr);
    // Read from the truck, so the test holds whatever empty mass the catalogue gives. An empty
    // mass of 9000, for example, would have to become 21000 with the load and 9000 again after it.
    const float empty = vehicle->weight.mainRbEmptyMass;
    ASSERT_FLOAT_EQ(vehicle->rb->mass(), empty);
    vehicle->LoadVehicle(true, 12000);
    EXPECT_EQ(vehicle->weight.loadStatus, game::LoadStatus::Loaded);
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), empty + 12000.0f);
    EXPECT_FLOAT_EQ(vehicle->weight.totalMass, empty + 12000.0f);
    vehicle->LoadVehicle(false, 0);
    EXPECT_EQ(vehicle->weight.loadStatus, game::LoadStatus::Empty);
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), empty);
    EXPECT_EQ(vehicle->weight.loadPrefab.get(), nullptr);
}

TEST_F(VehicleStep, LiftAxleStartsUpAndComesDownDrawingAir) {
    ASSERT_NE(Spawn("Kordane_K480_6x2"), nullptr);
    game::Chasis& chasis = vehicle->chasis;
    ASSERT_TRUE(chasis.hasHydraulicAxle);
    // A reference into the truck's own axle list, so the checks below see the live state. The
    // index is used only after hasHydraulicAxle has been confirmed.
    game::Axle& tag = chasis.axles[static_cast<size_t>(chasis.hydraulicAxleIndex)];
    EXPECT_EQ(tag.hydraulicStatus, game::HydraulicStatus::Up);
    EXPECT_FLOAT_EQ(tag.go->transform()->localPosition().y, tag.hydraulicLiftedPos);
    EXPECT_FALSE(tag.leftWheel.grounded);

    // The call only starts the movement, which then runs over the following frames. The same call
    // lowers a raised axle and raises a lowered one.
    vehicle->HydraulicAxleLift();
    Frames(2);
    EXPECT_TRUE(vehicle->isLiftAxleRunning);
    EXPECT_EQ(tag.hydraulicStatus, game::HydraulicStatus::MovingDown);
    // Air is drawn from both tanks only during the movement; the first tank's figure is checked to
    // be zero again after arrival.
    EXPECT_FLOAT_EQ(vehicle->brake.tank1TrailerBrakeConsume, 0.0045f);
    EXPECT_FLOAT_EQ(vehicle->brake.tank2TrailerBrakeConsume, 0.0048f);
    EXPECT_FALSE(vehicle->rb->isKinematic()) << "a moving lift axle keeps the truck awake";
    // 0.05 m/s down to its normal height.
    ASSERT_TRUE(RunUntil([&] { return !vehicle->isLiftAxleRunning; }, 12.0f));
    // The limit of 12 s leaves room for 0.6 m of travel at that speed.
    EXPECT_EQ(tag.hydraulicStatus, game::HydraulicStatus::Down);
    EXPECT_FLOAT_EQ(tag.go->transform()->localPosition().y, tag.hydraulicNormalPos);
    EXPECT_FLOAT_EQ(vehicle->brake.tank1TrailerBrakeConsume, 0.0f);
    // Gives the wheels time to settle on the ground and take up load before the contact force is
    // read.
    Seconds(1.0f);
    EXPECT_TRUE(tag.leftWheel.grounded);
    EXPECT_GT(tag.leftWheel.hit.force, 1000.0f) << "the lowered axle carries weight";

    vehicle->HydraulicAxleLift();
    // Waits for the Up status as well as the end of the movement, because a running flag that is
    // still false just after the call would end the wait too early.
    ASSERT_TRUE(RunUntil(
        [&] { return tag.hydraulicStatus == game::HydraulicStatus::Up && !vehicle->isLiftAxleRunning; },
        12.0f));
    // Not an exact match: the axle may end slightly above its lifted height.
    EXPECT_GE(tag.go->transform()->localPosition().y, tag.hydraulicLiftedPos);
}

TEST_F(VehicleStep, AxleHeightMovesAUnitASecondAndReportsWhenItArrives) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Axle& axle = vehicle->chasis.axles[1];
    int finished = 0;
    // No frame runs before the check, so a target equal to the present height must call back from
    // within StartCoroutine.
    vehicle->StartCoroutine(vehicle->SetAxleHeight(axle, axle.axleHeight, [&] { ++finished; }));
    EXPECT_EQ(finished, 1) << "already there: at once";

    const float start = axle.axleHeight;
    vehicle->StartCoroutine(vehicle->SetAxleHeight(axle, start + 0.5f, [&] { ++finished; }));
    // Rounds to 13 frames, or 0.26 s, so the axle should have moved about 0.26 units; the
    // tolerance covers the difference.
    Seconds(0.25f);
    EXPECT_NEAR(axle.axleHeight, start + 0.25f, 0.03f);
    EXPECT_EQ(finished, 1);
    Seconds(0.4f);
    // After 0.66 s the 0.5 units are done, and the height must stop exactly on the target without
    // running past it.
    EXPECT_FLOAT_EQ(axle.axleHeight, start + 0.5f);
    EXPECT_EQ(finished, 2);
    // The axle object takes the height of its curve.
    EXPECT_NEAR(axle.go->transform()->localPosition().y, axle.heightCurve.Evaluate(axle.axleHeight), 1e-5f);
}

TEST_F(VehicleStep, RepairsDropTheCrashRecordsThatAffectNothingAndKeepTheRestInOrder) {
    // The three marks of a crash record and whether it survives the clean-up, which takes at least
    // one mark.
    struct Case {
        bool body, radiator, engine;
        bool kept;
    };
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true}, {false, false, false, false},
        {false, true, false, true},   {false, false, true, true}, {true, true, true, true},
    };
    // Runs on the save record before the truck is built from it. The list is cleared first so that
    // its indices match those of the cases.
    const auto crashes = [&](game::TruckSaveData& record) {
        record.bodyData->crashesData.clear();
        for (const Case& c : cases) {
            auto crash = std::make_shared<game::CrashData>();
            crash->affectsBodyParts = c.body;
            crash->affectsRadiator = c.radiator;
            crash->affectsEngine = c.engine;
            record.bodyData->crashesData.push_back(crash);
        }
    };
    ASSERT_NE(Spawn(kTractor, 0.0f, 0.0f, crashes), nullptr);
    ASSERT_EQ(vehicle->crashData.size(), std::size(cases)) << "the record's crashes are the truck's";
    // Addresses taken before the clean-up, so the comparison below proves that the same records
    // remain in the same order, not copies of them.
    std::vector<const game::CrashData*> kept;
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].kept) kept.push_back(vehicle->crashData[i].get());
    }
    vehicle->EmptyUnusedCrashData();
    // Stops the test on a wrong size, since the loop below indexes the truck's list by the
    // expected one.
    ASSERT_EQ(vehicle->crashData.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(vehicle->crashData[i].get(), kept[i]) << i;
    // A repair that clears the last mark of a record drops it the next time.
    vehicle->crashData.front()->affectsBodyParts = false;
    // The front record is the second case, marked for the body only, so it now has no mark left
    // and the list goes from four to three.
    vehicle->EmptyUnusedCrashData();
    EXPECT_EQ(vehicle->crashData.size(), kept.size() - 1);
}

TEST_F(VehicleStep, StarterTurnsByTheBatteryAndTheFuelDecidesWhetherTheEngineRuns) {
    // Battery voltage and fuel at the key press, with the result expected of them. A start is
    // counted when the starter turns, even if the engine does not catch.
    struct Case {
        const char* name;
        float volts;
        float fuel;
        int startsCounted;
        bool runs;
        const char* message;  // text id of the live message shown, or empty
    };
    const Case cases[] = {
        {"healthy", 24.0f, 100.0f, 1, true, ""},
        {"weak at 17 V", 17.0f, 100.0f, 1, false, "battery_drained"},
        {"flat at 1 V", 1.0f, 100.0f, 0, false, "battery_drained"},
        {"no fuel", 24.0f, 0.0f, 1, false, "fuel_out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the messages kept so far, so each case counts only its own.
        ResetGround();
        ASSERT_NE(Spawn(kTractor), nullptr);
        // Set after Spawn has let the truck settle, so these are the values the starter meets.
        vehicle->battery.tension = c.volts;
        vehicle->chasis.fuelLeft = c.fuel;
        const int starts = vehicle->battery.battStarts;
        // Contact, then starter, as in StartEngine. That helper waits for a running engine, which
        // three of the four cases never get.
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        input->Press(Request::StartEngine);
        Seconds(5.0f);
        EXPECT_EQ(vehicle->battery.battStarts - starts, c.startsCounted);
        EXPECT_EQ(vehicle->engine.isOn, c.runs);
        EXPECT_FALSE(vehicle->engine.isStarting);
        if (*c.message) {
            // Exactly one: a message repeated during the 5 s would fail too.
            EXPECT_EQ(MessagesWith(c.message), 1);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST_F(VehicleStep, TeleportMovesTheTruckAfterTheNextStepAndAnnouncesIt) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    engine::Transform* moved = nullptr;
    engine::EventHandle handle = game::Vehicle::onTeleported += [&](engine::Transform* t) { moved = t; };
    // A yaw of 90 degrees turns the truck from +z to +x, which is why the x of its forward vector
    // is checked below.
    vehicle->Teleport(engine::Vector3(40.0f, 0.05f, 60.0f), engine::Vector3(0.0f, 90.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(moved, vehicle->transform());
    EXPECT_NEAR(Position().x, 40.0f, 0.05f);
    EXPECT_NEAR(Position().z, 60.0f, 0.05f);
    EXPECT_NEAR(vehicle->transform()->forward().x, 1.0f, 1e-3f);
    game::Vehicle::onTeleported -= handle;
}

TEST_F(VehicleStep, EngineSwapFitsTheNewEnginesCurvesAndKeepsItsState) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    const game::EngineSpecs* bigger = game::DataCatalogue::Find<game::EngineSpecs>("Engine_Kordane_KD13_480");
    ASSERT_NE(bigger, nullptr);
    // Read before the swap, which replaces the value.
    const float torque = vehicle->engine.maxTorque;
    // The truck's own spawn point is passed on, so only the engine changes and not its place.
    vehicle->PutEngine(bigger, vehicle->specs->engineSpawnPoint);
    // Compares addresses: the engine must refer to the catalogue's record itself.
    EXPECT_EQ(vehicle->engine.specs, bigger);
    EXPECT_GT(vehicle->engine.maxTorque, torque);
    EXPECT_TRUE(vehicle->engine.isOn) << "the rest of the engine's state stays";
}

TEST_F(VehicleStep, CabViewButtonsToggleBetweenTheirViewAndTheCockpit) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::CameraManager& cameras = *vehicle->cameraManager;
    // The starting view is set explicitly, as the button's effect depends on the view it is
    // pressed in.
    cameras.SetCam(game::CameraManager::kOutside);
    vehicle->SwitchToGPSCam();
    EXPECT_EQ(cameras.currentPosition, game::CameraManager::kOutside) << "nothing from the outside view";
    cameras.SetCam(game::CameraManager::kCockpit);
    vehicle->SwitchToGPSCam();
    // Position 3 is the view this button opens; pressed again there, it leads back to the cockpit.
    EXPECT_EQ(cameras.currentPosition, 3);
    vehicle->SwitchToGPSCam();
    EXPECT_EQ(cameras.currentPosition, game::CameraManager::kCockpit);
    // Counted over the whole test, so the three presses together bring one recentring, not one
    // each.
    EXPECT_EQ(cameras.recenters, 1);
}
