// The truck on the test ground under a scripted driver: ignition, pulling away and shifting in the
// three gearbox modes, top speed, braking distance, park brake and spring brake, cruise control.

#include <cmath>
#include <vector>

#include "TruckScenarioFixture.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/TruckSpecs.h"

using game::GearboxMode;
using game::InputType;

namespace {

constexpr const char* kTractor = "Kordane_K420";
constexpr float kPi = 3.1415927f;

// One automatic shift as the driver assist started it.
struct Shift {
    int fromGear = 0;
    int toGear = 0;
    int rpm = 0;         // engine speed in the step the shift began
    int shiftPoint = 0;  // the up-shift point in force then
    float tilt = 0.0f;   // frontal tilt then, m
};

}  // namespace

TEST_F(TruckScenario, IgnitionTurnsTheContactOnThenCranksAndRunsTheEngine) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Engine& engine = vehicle->engine;
    EXPECT_FALSE(engine.isContactOn);

    input->Press(Request::StartEngine);
    Seconds(0.3f);
    EXPECT_FALSE(engine.isContactOn) << "the key takes half a second";
    Seconds(0.4f);
    EXPECT_TRUE(engine.isContactOn);
    EXPECT_FALSE(engine.isOn);
    EXPECT_EQ(vehicle->lastEngineStartState, game::LastEngineStartState::Stopping);

    const int starts = vehicle->battery.battStarts;
    input->Press(Request::StartEngine);
    Frames(2);
    EXPECT_TRUE(engine.isStarting);
    EXPECT_EQ(vehicle->battery.battStarts, starts + 1);
    EXPECT_EQ(vehicle->lastEngineStartState, game::LastEngineStartState::Starting);
    // A press while cranking does nothing.
    input->Press(Request::StartEngine);
    Frames(2);
    EXPECT_EQ(vehicle->battery.battStarts, starts + 1);

    ASSERT_TRUE(RunUntil([&] { return engine.isOn && !engine.isStarting; }, 6.0f));
    Seconds(3.0f);
    EXPECT_NEAR(engine.engineRPM, engine.specs->RPMRalenti, 60);

    // A press with the engine running stops it and turns the contact off.
    input->Press(Request::StartEngine);
    ASSERT_TRUE(RunUntil([&] { return !engine.isOn && !engine.isContactOn; }, 3.0f));
}

TEST_F(TruckScenario, AutomaticGearboxPullsAwayInFirstAndShiftsUpAboveTheShiftPointOnFlatGround) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    const game::GearBox& box = vehicle->gearBox;
    const int shiftUp = Assist().CurrentMode().rpmShiftUp;
    const float startZ = Position().z;

    input->held.throttleType = InputType::Digital;
    input->held.throttleInput = 1.0f;
    int firstGear = 0;
    std::vector<Shift> shifts;
    bool wasBusy = false;
    for (int i = 0; i < static_cast<int>(60.0f / kDt); ++i) {
        const int gear = box.currentGlobalGear;
        const int rpm = vehicle->engine.engineRPM;
        engine::PlayerLoop::RunFrame(kDt);
        if (firstGear == 0 && box.currentGlobalGear != 0) firstGear = box.currentGlobalGear;
        const bool busy = Assist().isGearboxBusy;
        if (busy && !wasBusy && gear > 0) {
            shifts.push_back({gear, 0, rpm, Assist().rpmShiftModByAttackAngle, vehicle->frontalTilt});
        }
        if (!busy && wasBusy && !shifts.empty() && shifts.back().toGear == 0)
            shifts.back().toGear = box.currentGlobalGear;
        wasBusy = busy;
    }
    EXPECT_EQ(firstGear, 1);
    EXPECT_GT(Position().z - startZ, 200.0f) << "the truck drove forwards";
    ASSERT_GE(shifts.size(), 3u);
    for (const Shift& s : shifts) {
        SCOPED_TRACE(::testing::Message() << "shift from " << s.fromGear << " at " << s.rpm << " rpm");
        EXPECT_GT(s.toGear, s.fromGear);
        EXPECT_EQ(s.shiftPoint, shiftUp) << "flat ground uses the mode's own point";
        EXPECT_GT(s.rpm, shiftUp);
        EXPECT_LT(std::fabs(s.tilt), 0.1f);
    }
}

TEST_F(TruckScenario, AutomaticGearboxRevsHigherBeforeShiftingUpWhileClimbingTheRamp) {
    ASSERT_NE(Spawn(kTractor, game::TestGround::kRampX, game::TestGround::kRampFootZ - 12.0f), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    const int shiftUp = Assist().CurrentMode().rpmShiftUp;
    // Climbing, the point is 1.2 times the mode's, capped at 0.9 of the engine's top speed.
    const int climbing =
        static_cast<int>(std::min(std::trunc(shiftUp * 1.2f), 0.9f * vehicle->engine.specs->RPMMax));
    ASSERT_GT(climbing, shiftUp);

    input->held.throttleType = InputType::Digital;
    input->held.throttleInput = 1.0f;
    std::vector<Shift> onSlope;
    bool wasBusy = false;
    float highestTilt = 0.0f;
    while (Position().z < game::TestGround::kRampFootZ + game::TestGround::kRampLength - 10.0f &&
           engine::Time::time() < 120.0f) {
        const int gear = vehicle->gearBox.currentGlobalGear;
        const int rpm = vehicle->engine.engineRPM;
        engine::PlayerLoop::RunFrame(kDt);
        highestTilt = std::max(highestTilt, vehicle->frontalTilt);
        const bool busy = Assist().isGearboxBusy;
        if (busy && !wasBusy && gear > 0 && vehicle->frontalTilt > 0.25f) {
            onSlope.push_back({gear, 0, rpm, Assist().rpmShiftModByAttackAngle, vehicle->frontalTilt});
        }
        wasBusy = busy;
    }
    // The front axle stands a wheelbase × the grade above the rear one.
    EXPECT_NEAR(highestTilt, game::TestGround::kRampGrade * 3.8f, 0.05f);
    ASSERT_FALSE(onSlope.empty()) << "no shift on the slope";
    for (const Shift& s : onSlope) {
        SCOPED_TRACE(::testing::Message() << "shift from " << s.fromGear << " at " << s.rpm << " rpm");
        EXPECT_EQ(s.shiftPoint, climbing);
        if (s.rpm <= vehicle->engine.specs->RPMMax) {
            EXPECT_GT(s.rpm, climbing);
        }
    }
}

TEST_F(TruckScenario, SequentialGearboxShiftsOneGearPerRequest) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    input->held.gearboxMode = GearboxMode::Secuential;
    input->held.throttleType = InputType::Digital;
    input->Press(Request::GearUp);
    Seconds(0.2f);
    input->held.throttleInput = 1.0f;
    ASSERT_TRUE(RunUntil([&] { return vehicle->gearBox.currentGlobalGear == 1 && Speed() > 3.0f; }, 15.0f));
    const float firstSpeed = Speed();
    for (int gear = 2; gear <= 4; ++gear) {
        ASSERT_TRUE(
            RunUntil([&] { return vehicle->engine.engineRPM > 1400 && !Assist().isGearboxBusy; }, 20.0f));
        input->Press(Request::GearUp);
        ASSERT_TRUE(RunUntil(
            [&] { return !Assist().isGearboxBusy && vehicle->gearBox.currentGlobalGear == gear; }, 5.0f))
            << "gear " << gear;
    }
    Seconds(2.0f);
    EXPECT_EQ(vehicle->gearBox.currentGlobalGear, 4);
    EXPECT_GT(Speed(), firstSpeed + 5.0f);
}

TEST_F(TruckScenario, ManualGearboxEngagesTheHeldStickPositionOnlyWithTheClutchPressed) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    input->held.gearboxMode = GearboxMode::H;
    game::DriverInputs& held = input->held;

    // Without the clutch the stick cannot go in.
    held.gearPosition_1 = true;
    Frames(3);
    EXPECT_EQ(vehicle->gearBox.currentGear, 0);
    EXPECT_TRUE(vehicle->gearBox.isMissedClutchSwitch);

    held.gearPosition_1 = false;
    Frames(2);
    held.clutchInput = 1.0f;
    Frames(2);
    held.gearPosition_1 = true;
    Frames(2);
    ASSERT_EQ(vehicle->gearBox.currentGear, 1);
    // Lets the clutch in over the given time with some throttle.
    const auto letClutchIn = [&](float seconds, float throttle) {
        held.throttleInput = throttle;
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            held.clutchInput = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
            Frames(1);
        }
        held.clutchInput = 0.0f;
    };
    letClutchIn(2.0f, 0.45f);
    // The throttle asks the engine for a speed: 0.8 of the pedal is most of its range.
    held.throttleInput = 0.8f;
    ASSERT_TRUE(RunUntil([&] { return vehicle->engine.engineRPM > 1500; }, 20.0f));
    EXPECT_TRUE(vehicle->engine.isOn);
    const float firstSpeed = Speed();
    EXPECT_GT(firstSpeed, 2.0f);

    held.clutchInput = 1.0f;
    held.throttleInput = 0.0f;
    Frames(3);
    held.gearPosition_1 = false;
    held.gearPosition_2 = true;
    Frames(3);
    EXPECT_EQ(vehicle->gearBox.currentGear, 2);
    letClutchIn(1.0f, 0.6f);
    Seconds(4.0f);
    EXPECT_TRUE(vehicle->engine.isOn);
    EXPECT_GT(Speed(), firstSpeed);
}

TEST_F(TruckScenario, SpeedLimiterSetsTheTopSpeedUntilItIsRemoved) {
    // The longest straight the ground has.
    ASSERT_NE(Spawn(kTractor, 0.0f, 100.0f - game::TestGround::kHalfSize), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    const float limit = static_cast<float>(vehicle->engine.electronicSpeedLimit);
    ASSERT_TRUE(AccelerateTo(limit - 3.0f));
    input->held.throttleInput = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < static_cast<int>(30.0f / kDt); ++i) {
        Frames(1);
        highest = std::max(highest, Speed());
    }
    EXPECT_GT(Speed(), limit - 3.0f);
    EXPECT_LT(highest, limit + 0.5f);

    vehicle->engine.InstallLimiter(false);
    EXPECT_TRUE(RunUntil([&] { return Speed() > limit + 5.0f; }, 60.0f));
}

TEST_F(TruckScenario, HeldGearSetsTheTopSpeedByItsRatio) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    input->held.gearboxMode = GearboxMode::Secuential;
    input->held.throttleType = InputType::Digital;
    input->held.throttleInput = 1.0f;
    constexpr int kHeldGear = 8;
    for (int gear = 1; gear <= kHeldGear; ++gear) {
        input->Press(Request::GearUp);
        ASSERT_TRUE(RunUntil(
            [&] { return vehicle->gearBox.currentGlobalGear == gear && !Assist().isGearboxBusy; }, 20.0f));
        RunUntil([&] { return vehicle->engine.engineRPM > 1300; }, 20.0f);
    }
    input->held.throttleType = InputType::Analog;
    input->held.throttleInput = 1.0f;
    Seconds(40.0f);
    // The engine turns no faster than its top speed, so the wheels no faster than the ratios allow.
    const game::Engine& engine = vehicle->engine;
    const float ratio = vehicle->gearBox.currentRatio * vehicle->differential.Ratio();
    const float wheelRadius = vehicle->chasis.axles[1].rightWheel.wc->radius();
    const float gearingKmh = engine.specs->RPMMax / ratio * 2.0f * kPi * wheelRadius * 0.06f;
    EXPECT_EQ(vehicle->gearBox.currentGlobalGear, kHeldGear);
    EXPECT_NEAR(Speed(), gearingKmh, 0.05f * gearingKmh);
    EXPECT_NEAR(static_cast<float>(engine.engineRPM), engine.specs->RPMMax, 0.05f * engine.specs->RPMMax);
}

// Stopping distance from 60 km/h with a firm press of the pedal, empty and loaded: the distance the
// brake's applied torque and the mass predict.
class BrakingDistance : public TruckScenario {
  protected:
    struct Stop {
        float distance = 0.0f;  // m
        float predicted = 0.0f;
    };

    // Below the pedal at which an empty tractor's rear wheels reach their grip.
    static constexpr float kPedal = 0.5f;

    Stop BrakeFrom(float kmh, int load) {
        Stop stop;
        if (!Spawn(kTractor)) return stop;
        if (load > 0) vehicle->LoadVehicle(true, load);
        if (!StartEngine()) return stop;
        SelectForward();
        if (!AccelerateTo(kmh)) return stop;
        const float v = vehicle->rb->velocity().magnitude();
        const engine::Vector3 start = Position();
        input->held.brakeType = InputType::Analog;
        input->held.brakeInput = kPedal;
        // The service brake's torque at every wheel, averaged over the stop: each axle brakes the
        // load it carries, which shifts forwards as the truck slows.
        double torqueSum = 0.0;
        int steps = 0;
        RunUntil(
            [&] {
                if (vehicle->rb->velocity().magnitude() > 1.0f) {
                    for (const game::AxleForBrake& axle : vehicle->brake.axlesForBrake)
                        torqueSum += axle.leftBrakeForce + axle.rightBrakeForce;
                    ++steps;
                }
                return vehicle->rb->velocity().magnitude() < 0.05f;
            },
            30.0f);
        const float torque = steps > 0 ? static_cast<float>(torqueSum / steps) : 0.0f;
        const float radius = vehicle->chasis.axles[0].leftWheel.wc->radius();
        const float deceleration = torque / radius / vehicle->weight.totalMass;
        stop.predicted = deceleration > 0.0f ? v * v / (2.0f * deceleration) : 0.0f;
        stop.distance = (Position() - start).magnitude();
        return stop;
    }
};

TEST_F(BrakingDistance, MatchesTheBrakePowerAndTheMass) {
    const Stop empty = BrakeFrom(60.0f, 0);
    SCOPED_TRACE(::testing::Message() << "empty: " << empty.distance << " m, predicted " << empty.predicted);
    ASSERT_GT(empty.predicted, 0.0f);
    // Rolling resistance, engine drag and air help a little; nothing lets it go further.
    EXPECT_LE(empty.distance, 1.05f * empty.predicted);
    EXPECT_GE(empty.distance, 0.8f * empty.predicted);

    engine::Runtime::Reset();
    ASSERT_TRUE(game::DriveTestScene::Prepare());
    game::TestGround::Build();
    const Stop loaded = BrakeFrom(60.0f, 10000);
    SCOPED_TRACE(::testing::Message()
                 << "loaded: " << loaded.distance << " m, predicted " << loaded.predicted);
    EXPECT_LE(loaded.distance, 1.05f * loaded.predicted);
    EXPECT_GE(loaded.distance, 0.8f * loaded.predicted);
    // Each axle brakes the load it carries: more than twice the mass stops in a little more distance
    // (the drive axle's rating caps its brake), never in less.
    EXPECT_GT(loaded.distance, empty.distance) << "the loaded truck stops in a longer distance";
    EXPECT_LT(loaded.distance, 1.5f * empty.distance) << "the load-sensed brake grows with the load";
}

TEST_F(TruckScenario, ParkBrakeHoldsTheTruckOnTheRamp) {
    ASSERT_NE(Spawn(kTractor, game::TestGround::kRampX, game::TestGround::kRampFootZ - 12.0f), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    input->held.throttleType = InputType::Digital;
    input->held.throttleInput = 1.0f;
    ASSERT_TRUE(RunUntil([&] { return Position().z > game::TestGround::kRampFootZ + 45.0f; }, 60.0f));
    input->held.throttleInput = 0.0f;
    input->held.brakeType = InputType::Analog;
    input->held.brakeInput = 1.0f;
    ASSERT_TRUE(RunUntil([&] { return Speed() < 0.2f; }, 20.0f));
    vehicle->brake.EngageParkBrake(true);
    input->Press(Request::GearN);
    Seconds(1.0f);
    input->held.brakeInput = 0.0f;
    // Held by the brake itself, not by the truck falling asleep.
    vehicle->ActivateAutoPhysicsChecker(false);
    ASSERT_FALSE(vehicle->rb->isKinematic());
    Seconds(1.0f);
    const engine::Vector3 parked = Position();
    Seconds(15.0f);
    EXPECT_LT((Position() - parked).magnitude(), 0.1f);
    EXPECT_GT(vehicle->frontalTilt, 0.25f) << "still on the slope";

    vehicle->brake.EngageParkBrake(false);
    Seconds(8.0f);
    EXPECT_LT(Position().z, parked.z - 2.0f) << "released, it rolls back down";
}

TEST_F(TruckScenario, LowAirPressureAppliesTheSpringBrake) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(30.0f));
    // Coast in neutral with the engine off, so that nothing refills the tanks.
    input->Press(Request::GearN);
    input->Press(Request::StartEngine);
    ASSERT_TRUE(RunUntil([&] { return !vehicle->engine.isOn; }, 3.0f));
    const float coasting = Speed();
    ASSERT_GT(coasting, 15.0f);
    vehicle->brake.SetAirTanksPressure(1.5f);
    Frames(2);
    EXPECT_TRUE(vehicle->brake.isLowPressAutoBrakeActive);
    EXPECT_FLOAT_EQ(vehicle->brake.handBrakeForce, vehicle->brake.power);
    // The pedal gives nothing without air; the spring brake stops the truck anyway.
    input->held.brakeType = InputType::Analog;
    input->held.brakeInput = 1.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(vehicle->brake.powerAverage, 0.0f);
    const engine::Vector3 start = Position();
    EXPECT_TRUE(RunUntil([&] { return Speed() < 0.3f; }, 10.0f));
    EXPECT_LT((Position() - start).magnitude(), 30.0f);
}

TEST_F(TruckScenario, CruiseControlEngagesAboveTwentyInSecondGearAndDropsOnBrakeClutchOrShift) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    game::PlayerDriveAssist& assist = Assist();

    ASSERT_TRUE(AccelerateTo(15.0f));
    Seconds(0.5f);
    assist.EngageCruiseControl();
    EXPECT_FALSE(assist.isCruiseControlOn) << "not at 15 km/h";

    ASSERT_TRUE(AccelerateTo(50.0f));
    Seconds(0.5f);
    ASSERT_GE(vehicle->gearBox.currentGlobalGear, 2);
    assist.EngageCruiseControl();
    ASSERT_TRUE(assist.isCruiseControlOn);
    const int set = assist.cruiseControlSpeed;
    EXPECT_NEAR(static_cast<float>(set), 50.0f, 3.0f);
    // It holds the speed with the pedals released.
    float lowest = 1000.0f, highest = 0.0f;
    for (int i = 0; i < static_cast<int>(20.0f / kDt); ++i) {
        Frames(1);
        if (i > 150) {
            lowest = std::min(lowest, Speed());
            highest = std::max(highest, Speed());
        }
    }
    EXPECT_TRUE(assist.isCruiseControlOn);
    EXPECT_GT(lowest, set - 3.0f);
    EXPECT_LT(highest, set + 2.0f);

    const auto dropsOn = [&](const std::function<void()>& act, const std::function<void()>& undo) {
        if (!assist.isCruiseControlOn) assist.EngageCruiseControl();
        Frames(3);
        if (!assist.isCruiseControlOn) return false;
        act();
        // A sequential shift changes the gear once its clutch is down, a few frames in.
        Frames(12);
        const bool dropped = !assist.isCruiseControlOn;
        undo();
        Frames(5);
        return dropped;
    };
    EXPECT_TRUE(dropsOn([&] { input->held.brakeInput = 0.2f; }, [&] { input->held.brakeInput = 0.0f; }));
    EXPECT_TRUE(dropsOn([&] { input->held.clutchInput = 0.5f; }, [&] { input->held.clutchInput = 0.0f; }));
    input->held.gearboxMode = GearboxMode::Secuential;
    Frames(2);
    EXPECT_TRUE(dropsOn([&] { input->Press(Request::GearDown); }, [] {}));
}
