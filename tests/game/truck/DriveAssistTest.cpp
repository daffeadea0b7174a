#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PowertrainFixture.h"

using game::AutoGearBoxSelection;
using game::GearboxMode;

namespace {

// The decisions of the driver assist under controlled inputs: the engine is not simulated, its speed
// is what the test says (by default what the driven wheels impose in the engaged gear), and the
// steps run in the engine loop so the shift sequences advance as in the game.
class DriveAssistTest : public PowertrainTest {
  protected:
    int shiftSounds = 0;
    engine::EventHandle soundHandle;
    std::function<int()> engineSpeed;

    void SetUp() override {
        PowertrainTest::SetUp();
        engineSpecs.RPMMax = 2500.0f;
        soundHandle = game::PlayerDriveAssist::GearSwitchedSound += [this] { ++shiftSounds; };
    }
    void TearDown() override {
        game::PlayerDriveAssist::GearSwitchedSound -= soundHandle;
        PowertrainTest::TearDown();
    }

    // Drive modes shifting up at 1800 rpm to at least 300 rpm below it (both alike, so the sport mode
    // a full pedal selects changes nothing).
    void BuildDriving(GearboxMode mode) {
        Build();
        for (game::DrivingMode& m : assist->drivingMode) {
            m.rpmShiftUp = 1800;
            m.rpmShiftDown = 1000;
            m.targetRPMDropAfterShift = 300;
            m.rpmTargetFirstGear = 1000;
            m.accelTarget = 1.0f;
        }
        truck.inputs.gearboxMode = mode;
        gearBox.mode = mode;
        engine.isContactOn = true;
        engine.isOn = true;
        engineSpeed = [this] {
            return static_cast<int>(static_cast<float>(truck.motion.tractionWheelRPM) * 4.0f *
                                    gearBox.currentRatio);
        };
        driver->fixed = [this] {
            engine.engineRPM = engineSpeed();
            assist->Process();
            clutch.Process();
            gearBox.Process();
        };
        driver->frame = [this] {
            gearBox.ProcessInput();
            assist->ProcessInput();
        };
    }

    // Runs frames until `done` or `seconds` pass; true when `done` was reached.
    bool RunUntil(const std::function<bool()>& done, float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // The automatic box selected forward, first gear in, the pedal floored.
    void DriveForwardInFirst() {
        BuildDriving(GearboxMode::Auto);
        gearBox.autoSelection = AutoGearBoxSelection::Forward;
        Engage(1);
        truck.inputs.throttleInput = 1.0f;
    }

    // Engages a gear as if the clutch were down.
    void Engage(int gear) {
        const bool running = engine.isOn;
        engine.isOn = false;
        gearBox.SwitchToGear(gear);
        engine.isOn = running;
    }

    void Press(bool game::DriverInputs::*button) {
        truck.inputs.*button = true;
        Frames(1);
        truck.inputs.*button = false;
    }
};

}  // namespace

// Flat ground, full throttle, first gear at 1880 rpm: above the 1800 rpm point the assist shifts to
// the lowest gear that lands below 1800 - 300 (second, at 1316 rpm), through a clutch press.
TEST_F(DriveAssistTest, AutomaticUpShiftAboveTheShiftPointOnFlatGround) {
    DriveForwardInFirst();
    truck.motion.tractionWheelRPM = 47;
    ASSERT_TRUE(RunUntil([&] { return assist->isGearboxBusy; }, 0.1f));
    EXPECT_EQ(assist->rpmShiftModByAttackAngle, 1800);
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear != 1; }));
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
    EXPECT_FLOAT_EQ(assist->clutch, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !assist->isGearboxBusy; }));
    EXPECT_FLOAT_EQ(assist->clutch, 0.0f);
    EXPECT_EQ(shiftSounds, 1);
    Frames(50);  // 1316 rpm: no further shift
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
}

TEST_F(DriveAssistTest, NoUpShiftBelowThePointOrWithoutThrottle) {
    DriveForwardInFirst();
    truck.motion.tractionWheelRPM = 44;  // 1760 rpm
    Frames(50);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    truck.inputs.throttleInput = 0.0f;
    truck.motion.tractionWheelRPM = 50;  // 2000 rpm, below RPMMax
    truck.motion.kmhSpeedometre = 10.0f;
    Frames(50);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    truck.motion.tractionWheelRPM = 65;  // 2600 rpm, over RPMMax: shifts even off throttle
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear != 1; }));
    EXPECT_EQ(gearBox.currentGlobalGear, 3);  // second would still give 1820
}

// The up-shift point in force: raised by a fifth on a climb (and by 850 rpm before that after a
// down-shift for lack of pull), never above 0.9 × RPMMax; a manual box shifts faster on the climb.
TEST_F(DriveAssistTest, ClimbingRaisesTheShiftPoint) {
    struct ClimbCase {
        std::string name;
        float tilt;
        bool upReving;
        float rpmMax;
        bool automaticBox;
        int shiftRPM;
        float shiftTime;
    };
    const std::vector<ClimbCase> cases = {
        {"flat", 0.0f, false, 2500.0f, false, 1800, 0.4f},
        {"gentle slope", 0.2f, false, 2500.0f, false, 1800, 0.4f},
        {"climb", 0.3f, false, 2500.0f, false, 2160, 0.24f},
        {"climb after a down-shift for pull", 0.3f, true, 4000.0f, false, 3180, 0.24f},
        {"climb, capped at 0.9 RPMMax", 0.3f, true, 2500.0f, false, 2250, 0.24f},
        {"climb with an automatic box", 0.3f, false, 2500.0f, true, 2160, 0.4f},
    };
    DriveForwardInFirst();
    truck.motion.tractionWheelRPM = 30;  // 1200 rpm: no shift either way
    engine.engineRPM = 1200;
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        engineSpecs.RPMMax = c.rpmMax;
        gearBoxSpecs.isAutomatic = c.automaticBox;
        truck.motion.frontalTilt = c.tilt;
        assist->isUpRevingForCompensateAccel = c.upReving;
        assist->Process();
        EXPECT_EQ(assist->rpmShiftModByAttackAngle, c.shiftRPM);
        EXPECT_FLOAT_EQ(assist->shiftTimeAttackAngle, c.shiftTime);
        EXPECT_FALSE(assist->isGearboxBusy);
    }
}

// On a ramp the truck holds first gear past 1800 rpm and shifts only above 2160 rpm, to the lowest
// gear below 2160 - 300.
TEST_F(DriveAssistTest, OnARampTheUpShiftWaitsForTheRaisedPoint) {
    DriveForwardInFirst();
    truck.motion.frontalTilt = 0.3f;
    truck.motion.tractionWheelRPM = 50;  // 2000 rpm
    Frames(50);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    EXPECT_FALSE(assist->isGearboxBusy);
    truck.motion.tractionWheelRPM = 55;  // 2200 rpm: second would give 1540
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear != 1; }));
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
}

TEST_F(DriveAssistTest, SpinningDrivenWheelsForbidTheUpShift) {
    DriveForwardInFirst();
    truck.motion.averageForwardSlipTraction = 0.5f;
    truck.motion.tractionWheelRPM = 47;
    Frames(50);
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    truck.motion.averageForwardSlipTraction = 0.0f;
    EXPECT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear == 2; }));
}

// Spinning driven wheels hold every up-shift while the throttle is on, the one at the engine's
// limit too (a tight turn pulling hard stays in its gear); off the throttle the hold ends and an
// engine over its limit shifts up.
TEST_F(DriveAssistTest, SpinningWheelsHoldTheUpShiftOnlyWhileTheThrottleIsOn) {
    DriveForwardInFirst();
    truck.motion.averageForwardSlipTraction = 0.5f;
    // The driven wheels spin at 65 rpm (2600 rpm in first, above the 2500 rpm limit) where the road
    // gives them 47 (1880 in first, 1316 in second).
    truck.motion.tractionWheelRPM = 65;
    truck.motion.kmhTractionWheel = 28.0f;
    truck.motion.roadWheelRPM = 47.0f;
    truck.motion.kmhRigidbody = 20.0f;
    EXPECT_FALSE(RunUntil([&] { return gearBox.currentGlobalGear > 1; }, 2.0f));
    EXPECT_EQ(gearBox.currentGlobalGear, 1);
    truck.inputs.throttleInput = 0.0f;
    EXPECT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear > 1; }));
    EXPECT_EQ(gearBox.currentGlobalGear, 2);
}

// Gears are predicted from the driven wheels while they roll with the road, and from the road while
// they are locked or spinning.
TEST(DriveAssistPrediction, LockedOrSpinningWheelsPredictFromTheRoad) {
    struct PredictionCase {
        const char* name;
        float roadKmh;
        float wheelKmh;
        int wheelRPM;
        float expected;
    };
    const float road = 200.0f;  // rpm the road's speed gives the wheels
    const PredictionCase cases[] = {
        {"rolling with the road", 40.0f, 40.5f, 199, 199.0f},
        {"standing", 0.0f, 0.0f, 0, 0.0f},
        {"locked under the brakes", 40.0f, 0.0f, 0, road},
        {"spinning away", 20.0f, 45.0f, 450, road},
        {"a creep of slip at walking pace", 2.0f, 4.0f, 20, 20.0f},
    };
    for (const PredictionCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::TruckMotion motion;
        motion.kmhRigidbody = c.roadKmh;
        motion.kmhTractionWheel = c.wheelKmh;
        motion.tractionWheelRPM = c.wheelRPM;
        motion.roadWheelRPM = road;
        EXPECT_FLOAT_EQ(game::PlayerDriveAssist::PredictionWheelRPM(motion), c.expected);
    }
}

// From neutral with the selector forward and throttle, the assist presses the clutch, engages first
// and holds it until the engine reaches the start speed; lifting off returns to neutral.
TEST_F(DriveAssistTest, PullingAwayEngagesFirstAndLiftingOffReturnsToNeutral) {
    BuildDriving(GearboxMode::Auto);
    engineSpeed = [] { return 800; };  // revving freely, still below the start speed of 1000
    truck.inputs.throttleInput = 0.5f;
    Press(&game::DriverInputs::gearUp);
    EXPECT_EQ(gearBox.autoSelection, AutoGearBoxSelection::Forward);
    EXPECT_EQ(services.Count("GearboxButtons"), 1);
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear == 1; }, 0.2f));
    EXPECT_TRUE(assist->isGearboxBusy);
    EXPECT_TRUE(assist->isShiftingToFirstGear);
    EXPECT_FLOAT_EQ(assist->clutch, 1.0f);
    Frames(25);
    EXPECT_FALSE(assist->isThrottleTargetingToFirstGear);
    truck.inputs.throttleInput = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return gearBox.isInDeathPoint; }, 0.2f));
    EXPECT_FALSE(assist->isGearboxBusy);
    EXPECT_FLOAT_EQ(assist->clutch, 0.0f);
}

// Sequential: each press shifts one gear under a clutch press; pressing again within 0.4 s skips on
// under the same press and the shift is heard once, after the last.
TEST_F(DriveAssistTest, SequentialUpShifts) {
    BuildDriving(GearboxMode::Secuential);
    engineSpeed = [] { return 1200; };
    Press(&game::DriverInputs::gearUp);
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear == 1; }, 0.3f));
    EXPECT_EQ(gearBox.autoSelection, AutoGearBoxSelection::NotAutomatic);
    Frames(40);
    EXPECT_EQ(shiftSounds, 1);
    EXPECT_TRUE(assist->isShiftingToFirstGear);  // the start waits for throttle

    Press(&game::DriverInputs::gearUp);
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear == 2; }, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return !assist->isGearboxBusy; }, 4.0f));
    EXPECT_FLOAT_EQ(assist->clutch, 0.0f);
    EXPECT_EQ(shiftSounds, 2);

    for (int press = 0; press < 2; ++press) {
        Press(&game::DriverInputs::gearUp);
        Frames(9);  // more than six frames, less than 0.4 s
    }
    EXPECT_EQ(gearBox.currentGlobalGear, 4);
    EXPECT_FLOAT_EQ(assist->clutch, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !assist->isGearboxBusy; }, 4.0f));
    EXPECT_EQ(shiftSounds, 3);

    Press(&game::DriverInputs::gearDown);
    ASSERT_TRUE(RunUntil([&] { return gearBox.currentGlobalGear == 3; }, 0.3f));
    Press(&game::DriverInputs::gearN);
    EXPECT_TRUE(RunUntil([&] { return gearBox.isInDeathPoint; }, 1.0f));
}

// Cruise control engages above 20 km/h in second gear or higher and takes the shown speed in km/h.
TEST_F(DriveAssistTest, CruiseControlEngagesAboveTwentyInSecondOrHigher) {
    struct EngageCase {
        std::string name;
        float shown;
        bool miles;
        int gear;
        bool on;
        int speed;
    };
    const std::vector<EngageCase> cases = {
        {"25 km/h in second", 25.0f, false, 2, true, 25},  {"19 km/h in second", 19.0f, false, 2, false, 0},
        {"25 km/h in first", 25.0f, false, 1, false, 0},   {"25 km/h in reverse", 25.0f, false, -1, false, 0},
        {"25 km/h in neutral", 25.0f, false, 0, false, 0}, {"40 mph in third", 40.0f, true, 3, true, 64},
    };
    BuildDriving(GearboxMode::H);
    engine.isOn = false;  // gears go in freely
    for (const EngageCase& c : cases) {
        SCOPED_TRACE(c.name);
        assist->isCruiseControlOn = false;
        assist->cruiseControlSpeed = 0;
        services.calls.clear();
        services.shownSpeed = c.shown;
        services.miles = c.miles;
        gearBox.SwitchToGear(c.gear);
        assist->EngageCruiseControl();
        EXPECT_EQ(assist->isCruiseControlOn, c.on);
        EXPECT_EQ(assist->cruiseControlSpeed, c.speed);
        EXPECT_EQ(services.Count("Bip"), c.on ? 1 : 0);
        EXPECT_EQ(services.Count("CruisePage"), c.on ? 1 : 0);
    }
    assist->EngageCruiseControl();  // a second press switches it off
    EXPECT_FALSE(assist->isCruiseControlOn);
    EXPECT_EQ(assist->cruiseControlSpeed, 0);
    EXPECT_EQ(services.Count("SpeedPage"), 1);
}

TEST_F(DriveAssistTest, CruiseControlDropsOnBrakeClutchGearChangeOrStall) {
    struct DropCase {
        std::string name;
        std::function<void()> act;
        bool tutorial;
        bool stays;
    };
    const std::vector<DropCase> cases = {
        {"nothing", [] {}, false, true},
        {"brake", [this] { truck.inputs.brakeInput = 0.1f; }, false, false},
        {"clutch", [this] { truck.inputs.clutchInput = 0.3f; }, false, false},
        {"gear change",
         [this] {
             clutch.clutchForTorque = 0.0f;
             gearBox.SwitchToGear(3);
         },
         false, false},
        {"engine off", [this] { engine.isOn = false; }, false, false},
        {"brake in the driving school", [this] { truck.inputs.brakeInput = 0.1f; }, true, true},
    };
    BuildDriving(GearboxMode::H);
    services.shownSpeed = 60.0f;
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.isOn = false;
        gearBox.SwitchToGear(2);
        gearBox.Process();  // the change is old news
        RunEngineAt(1500);
        truck.inputs.brakeInput = 0.0f;
        truck.inputs.clutchInput = 0.0f;
        truck.isTutorial = c.tutorial;
        assist->isCruiseControlOn = false;
        assist->EngageCruiseControl();
        ASSERT_TRUE(assist->isCruiseControlOn);
        c.act();
        assist->Process();
        EXPECT_EQ(assist->isCruiseControlOn, c.stays);
    }
}

// An on-off throttle held in gear aims at the drive mode's acceleration (1.0 here): full below 0.7,
// 0.52 at the target, 0.02 at 1.3 or more.
TEST_F(DriveAssistTest, DigitalThrottleAimsAtTheTargetAcceleration) {
    struct ShapeCase {
        float acceleration;
        bool reverse;
        float throttle;
    };
    const std::vector<ShapeCase> cases = {
        {0.5f, false, 1.0f},  {0.7f, false, 1.0f},  {1.0f, false, 0.52f},
        {1.3f, false, 0.02f}, {2.0f, false, 0.02f}, {1.0f / 3.0f, true, 0.52f},
    };
    BuildDriving(GearboxMode::Auto);
    engine.engineRPM = 1000;
    truck.inputs.throttleInput = 1.0f;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.acceleration);
        engine.isOn = false;
        gearBox.SwitchToGear(c.reverse ? -1 : 2);
        assist->accelerationForThrottle = c.acceleration;
        assist->ProcessTrottle();
        EXPECT_NEAR(assist->throttle, c.throttle, 1e-5f);
    }
    truck.inputs.throttleInput = 0.0f;
    assist->ProcessTrottle();
    EXPECT_FLOAT_EQ(assist->throttle, 0.0f);
    gearBox.SwitchToGear(0);
    truck.inputs.throttleInput = 0.6f;
    assist->ProcessTrottle();
    EXPECT_FLOAT_EQ(assist->throttle, 0.6f);
}

// A held on-off brake gives at least 0.2 at once and ramps up over a second; a double press gives
// full braking until the pedal is let go.
TEST_F(DriveAssistTest, DigitalBrakeRampsAndDoublePressBrakesFully) {
    BuildDriving(GearboxMode::Auto);
    truck.inputs.brakeType = game::InputType::Digital;
    truck.inputs.brakeInput = 1.0f;
    assist->acceleration = 0.0f;
    truck.motion.kmhRigidbody = 50.0f;  // target -2 m/s²: the brake is needed in full
    assist->ProcessBrake();
    EXPECT_NEAR(assist->brake, 0.2f + kDt, 1e-5f);
    for (int i = 0; i < 60; ++i) assist->ProcessBrake();
    EXPECT_FLOAT_EQ(assist->brake, 1.0f);
    truck.inputs.brakeInput = 0.0f;
    assist->ProcessBrake();
    EXPECT_FLOAT_EQ(assist->brake, 0.0f);
    EXPECT_FLOAT_EQ(assist->brakeTimerMod, 0.0f);

    truck.inputs.brakeInput = 1.0f;
    truck.inputs.brakeDoubleClick = true;
    assist->ProcessInput();
    truck.inputs.brakeDoubleClick = false;
    EXPECT_TRUE(assist->isFullBraking);
    assist->ProcessBrake();
    EXPECT_FLOAT_EQ(assist->brake, 1.0f);
    truck.inputs.brakeInput = 0.0f;
    assist->ProcessInput();
    EXPECT_FALSE(assist->isFullBraking);
    EXPECT_EQ(services.Count("BrakeMode"), 2);
}

TEST_F(DriveAssistTest, DriveModesFollowTheThrottle) {
    BuildDriving(GearboxMode::Auto);
    truck.inputs.throttleInput = 0.96f;
    assist->ProcessDriveMode();
    EXPECT_EQ(assist->selectedDrivingMode, 1);
    truck.inputs.throttleInput = 0.93f;
    assist->ProcessDriveMode();
    EXPECT_EQ(assist->selectedDrivingMode, 1);
    truck.inputs.throttleInput = 0.92f;
    assist->ProcessDriveMode();
    EXPECT_EQ(assist->selectedDrivingMode, 0);
    EXPECT_EQ(services.Count("DriveMode"), 2);

    // On-off pedals: a double press gives the sport mode until the throttle is let go.
    truck.inputs.throttleType = game::InputType::Digital;
    truck.inputs.throttleInput = 1.0f;
    truck.inputs.throttleDoubleClick = true;
    assist->isEcoModeLocked = true;
    assist->ProcessInput();
    EXPECT_EQ(assist->selectedDrivingMode, 0);
    assist->isEcoModeLocked = false;
    assist->ProcessInput();
    EXPECT_EQ(assist->selectedDrivingMode, 1);
    truck.inputs.throttleDoubleClick = false;
    truck.inputs.throttleInput = 0.0f;
    assist->isSportModeLocked = true;
    assist->ProcessInput();
    EXPECT_EQ(assist->selectedDrivingMode, 1);
    assist->isSportModeLocked = false;
    assist->ProcessInput();
    EXPECT_EQ(assist->selectedDrivingMode, 0);
}

TEST_F(DriveAssistTest, ACoupledTrailerRaisesTheStartSpeed) {
    BuildDriving(GearboxMode::Auto);
    assist->OnTrailerHooked();
    EXPECT_EQ(assist->drivingMode[0].rpmTargetFirstGear, 1100);
    assist->Setup(truck);  // a gearbox swap with the trailer coupled keeps the base
    assist->OnTrailerUnhooked();
    EXPECT_EQ(assist->drivingMode[0].rpmTargetFirstGear, 1000);
}
