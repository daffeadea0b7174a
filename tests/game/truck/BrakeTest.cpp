#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PowertrainFixture.h"

using game::BrakeAxleInput;

namespace {

BrakeAxleInput Axle(bool hasBrake, bool hasHandBrake, bool isFront) {
    BrakeAxleInput axle;
    axle.hasBrake = hasBrake;
    axle.hasHandBrake = hasHandBrake;
    axle.isFrontAxle = isFront;
    return axle;
}

}  // namespace

// A brake application is paid for with air once, when the brakes let go: its largest average force
// over 18000 and 21000 with a trailer, over 28000 and 32000 without.
TEST_F(PowertrainTest, ReleaseDrawsAirFromBothTanks) {
    struct ReleaseCase {
        bool trailer;
        float tank1Drop;
        float tank2Drop;
    };
    const std::vector<ReleaseCase> cases = {{true, 0.5f, 0.428571f}, {false, 0.321429f, 0.28125f}};
    truck.axles = {Axle(true, false, false)};
    brake.power = 9000.0f;
    brake.balance = 0.0f;  // the whole force on the rear axle
    Build();
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.trailer);
        truck.trailerConnected = c.trailer;
        brake.SetAirTanksPressure(6.0f);
        brake.Process(truck.axles, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(brake.powerAverage, 9000.0f);
        EXPECT_FLOAT_EQ(brake.airPressTank1, 6.0f);  // nothing drawn while held
        brake.Process(truck.axles, 1.0f, 1.0f);
        brake.Process(truck.axles, 0.0f, 0.0f);
        EXPECT_NEAR(6.0f - brake.airPressTank1, c.tank1Drop, 1e-5f);
        EXPECT_NEAR(6.0f - brake.airPressTank2, c.tank2Drop, 1e-5f);
        brake.Process(truck.axles, 0.0f, 0.0f);  // paid once
        EXPECT_NEAR(6.0f - brake.airPressTank1, c.tank1Drop, 1e-5f);
    }
}

// Running out of air: the service brake stops acting at 4 or less and the spring brake holds every
// axle that has a hand brake below 4.2, whichever axle that is.
TEST_F(PowertrainTest, LowAirPressureAppliesTheSpringBrake) {
    struct SpringCase {
        std::string name;
        std::vector<BrakeAxleInput> axles;
        bool holds;
    };
    const std::vector<SpringCase> cases = {
        {"hand brake on the last axle", {Axle(true, false, true), Axle(true, true, false)}, true},
        {"hand brake on the first axle only", {Axle(true, true, true), Axle(true, false, false)}, true},
        {"hand brake on a middle axle",
         {Axle(true, false, true), Axle(true, true, false), Axle(true, false, false)},
         true},
        {"no hand brake", {Axle(true, false, true), Axle(true, false, false)}, false},
    };
    Build();
    for (const SpringCase& c : cases) {
        SCOPED_TRACE(c.name);
        brake.SetAirTanksPressure(2.0f);
        brake.isLowPressAutoBrakeActive = false;
        brake.consumedAir = 0.0f;
        brake.Process(c.axles, 1.0f, 1.0f);
        EXPECT_TRUE(brake.isLowPressAutoBrakeActive);
        brake.Process(c.axles, 1.0f, 1.0f);
        for (const game::AxleForBrake& axle : brake.axlesForBrake) {
            EXPECT_FLOAT_EQ(axle.leftBrakeForce, 0.0f);
            EXPECT_FLOAT_EQ(axle.rightBrakeForce, 0.0f);
        }
        EXPECT_FLOAT_EQ(brake.handBrakeForce, c.holds ? brake.power : 0.0f);
        brake.Process(c.axles, 0.0f, 0.0f);  // the pedal held without effect costs no air
        EXPECT_FLOAT_EQ(brake.airPressTank1, 2.0f);
        EXPECT_FLOAT_EQ(brake.airPressTank2, 2.0f);
    }
    // With air again the spring brake lets go.
    brake.SetAirTanksPressure(2.2f);
    brake.Process(cases[0].axles, 0.0f, 0.0f);
    brake.Process(cases[0].axles, 0.0f, 0.0f);
    EXPECT_FALSE(brake.isLowPressAutoBrakeActive);
    EXPECT_FLOAT_EQ(brake.handBrakeForce, 0.0f);
}

TEST_F(PowertrainTest, ParkBrakeHoldsWhenOnlyTheFrontAxleHasAHandBrake) {
    truck.axles = {Axle(true, true, true), Axle(true, false, false)};
    Build();
    brake.EngageParkBrake(true);
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_TRUE(brake.isParkBrakeActive);
    EXPECT_FLOAT_EQ(brake.handBrakeForce, 12000.0f);
    EXPECT_EQ(services.Count("Air"), 1);
    brake.EngageParkBrake(false);
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(brake.handBrakeForce, 0.0f);
}

// A wheel slipping beyond `absBias` under the service brake (front share 0.4 of 10000: 6000 on the
// rear wheels).
TEST_F(PowertrainTest, AntiLockAndLockedWheels) {
    struct AbsCase {
        std::string name;
        bool abs;
        bool fullBraking;
        bool slider;
        float brakeInput;
        float left;
        float right;
        bool absActing;
    };
    const std::vector<AbsCase> cases = {
        {"ABS releases the slipping wheel", true, false, false, 1.0f, 0.0f, 6000.0f, true},
        {"ABS releases it under full braking too", true, true, false, 1.0f, 0.0f, 6000.0f, true},
        {"without ABS a normal press releases it silently", false, false, false, 1.0f, 0.0f, 6000.0f, false},
        {"without ABS full braking keeps it locked", false, true, false, 1.0f, 6000.0f, 6000.0f, false},
        {"without ABS a floored slider keeps it locked", false, false, true, 0.9f, 6000.0f, 6000.0f, false},
        {"without ABS a slider at 0.7 releases it", false, false, true, 0.7f, 0.0f, 6000.0f, false},
    };
    BrakeAxleInput rear = Axle(true, true, false);
    rear.leftSlip = 0.5f;
    rear.rightSlip = 0.1f;
    truck.axles = {rear};
    brake.power = 10000.0f;
    Build();
    for (const AbsCase& c : cases) {
        SCOPED_TRACE(c.name);
        brake.hasABS = c.abs;
        assist->isFullBraking = c.fullBraking;
        brake.usingInputSlider = c.slider;
        brake.Process(truck.axles, 1.0f, c.brakeInput);
        EXPECT_FLOAT_EQ(brake.axlesForBrake[0].leftBrakeForce, c.left);
        EXPECT_FLOAT_EQ(brake.axlesForBrake[0].rightBrakeForce, c.right);
        EXPECT_EQ(brake.absActing, c.absActing);
    }
}

// The balance shares the force between the front axles and the rest: a tandem or a tridem splits
// its group's share, so each group's total stays that of a two-axle truck (front 0.4 of 10000).
TEST_F(PowertrainTest, TandemAndTridemSplitTheirGroupsShare) {
    struct ShareCase {
        std::string name;
        std::vector<BrakeAxleInput> axles;
        std::vector<float> perWheel;
    };
    const BrakeAxleInput front = Axle(true, false, true);
    const BrakeAxleInput rear = Axle(true, true, false);
    const BrakeAxleInput unbraked = Axle(false, false, false);
    const std::vector<ShareCase> cases = {
        {"two axles", {front, rear}, {4000.0f, 6000.0f}},
        {"tandem", {front, rear, rear}, {4000.0f, 3000.0f, 3000.0f}},
        {"tridem", {front, rear, rear, rear}, {4000.0f, 2000.0f, 2000.0f, 2000.0f}},
        {"an axle without a brake takes no share", {front, rear, unbraked}, {4000.0f, 6000.0f, 0.0f}},
        {"two steering axles", {front, front, rear}, {2000.0f, 2000.0f, 6000.0f}},
    };
    brake.power = 10000.0f;
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        truck.axles = c.axles;
        Build();
        brake.hasABS = true;
        brake.SetAirTanksPressure(6.0f);
        brake.Process(truck.axles, 1.0f, 1.0f);
        ASSERT_EQ(brake.axlesForBrake.size(), c.perWheel.size());
        for (size_t i = 0; i < c.perWheel.size(); ++i) {
            EXPECT_FLOAT_EQ(brake.axlesForBrake[i].leftBrakeForce, c.perWheel[i]) << "axle " << i;
            EXPECT_FLOAT_EQ(brake.axlesForBrake[i].rightBrakeForce, c.perWheel[i]) << "axle " << i;
        }
    }
}

// The compressor fills both tanks with (0.1 + 0.9 load) × 0.8 per second, the load rising from idle
// to ten times idle; full tanks blow off through the valve.
TEST_F(PowertrainTest, CompressorFillsTheTanksWithEngineSpeed) {
    struct CompressorCase {
        int rpm;
        float perSecond;
    };
    const std::vector<CompressorCase> cases = {{600, 0.08f}, {3300, 0.44f}, {6000, 0.8f}, {9000, 0.8f}};
    Build();
    for (const CompressorCase& c : cases) {
        SCOPED_TRACE(c.rpm);
        RunEngineAt(c.rpm);
        brake.SetAirTanksPressure(3.0f);
        for (int i = 0; i < 50; ++i) brake.Process(truck.axles, 0.0f, 0.0f);
        EXPECT_NEAR(brake.airPressTank1, 3.0f + c.perSecond, 1e-4f);
        EXPECT_NEAR(brake.airPressTank2, 3.0f + c.perSecond, 1e-4f);
    }
    engine.isOn = false;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_NEAR(brake.airPressTank1, 3.8f, 1e-4f);  // no compressor without the engine

    RunEngineAt(6000);
    brake.SetAirTanksPressure(brake.airTanksMaxPressure);
    for (int i = 0; i < 100; ++i) brake.Process(truck.axles, 0.0f, 0.0f);  // 1.6 through the valve
    EXPECT_EQ(services.Count("Air"), 1);
    EXPECT_FLOAT_EQ(brake.airPressTank1, brake.airTanksMaxPressure);
}

TEST_F(PowertrainTest, BrakesHeatWhenUsedAndCoolFasterWithSpeed) {
    truck.airTemperature = 20.0f;
    Build();
    truck.motion.kmhSpeedometre = 50.0f;
    brake.Process(truck.axles, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(brake.temp, 14.0f);  // raised from 0 to its floor at 50 km/h: 0.7 × 20
    brake.Process(truck.axles, 1.0f, 1.0f);
    EXPECT_NEAR(brake.temp, 14.8f, 1e-4f);  // + 0.02 × 50 / 1.25
    brake.temp = 499.9f;
    brake.Process(truck.axles, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(brake.temp, 500.0f);

    brake.temp = 300.0f;
    truck.motion.kmhSpeedometre = 0.0f;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_NEAR(brake.temp, 300.0f - 0.02f * 2.0f, 1e-4f);
    truck.motion.kmhSpeedometre = 100.0f;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_NEAR(brake.temp, 300.0f - 0.02f * 2.0f - 0.02f * 20.0f, 1e-4f);

    brake.temp = 8.2f;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(brake.temp, 8.0f);  // the floor at 100 km/h: 0.4 × 20
    truck.motion.kmhSpeedometre = 0.0f;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(brake.temp, 20.0f);
}

TEST_F(PowertrainTest, HotBrakesLosePower) {
    brake.power = 10000.0f;
    Build();
    truck.motion.kmhSpeedometre = 0.0f;
    brake.temp = 400.0f;
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_NEAR(brake.power, 10000.0f * brake.powerByTempMultiplier.Evaluate(400.0f), 0.01f);
    EXPECT_LT(brake.power, 10000.0f);
}

// A truck whose brake is stepped before its axles exist must not fill its readings with NaN.
TEST_F(PowertrainTest, BrakeWithoutAxlesKeepsFiniteValues) {
    truck.axles.clear();
    Build();
    truck.motion.kmhSpeedometre = 30.0f;
    for (int i = 0; i < 5; ++i) brake.Process(truck.axles, 1.0f, 1.0f);
    brake.Process(truck.axles, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(brake.powerAverage, 0.0f);
    EXPECT_TRUE(std::isfinite(brake.consumedAir));
    EXPECT_TRUE(std::isfinite(brake.airPressTank1));
    EXPECT_TRUE(std::isfinite(brake.airPressTank2));
    EXPECT_TRUE(std::isfinite(brake.temp));
}
