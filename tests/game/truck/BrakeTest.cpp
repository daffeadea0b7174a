#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PowertrainFixture.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"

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

// Every truck of the catalogue, its brake sized by its stock axles: each axle's brake stops the load
// it is rated for at 0.55 to 0.7 g on its own tyres (so a heavy tandem or tridem is not braked
// like one light axle, and no axle is so strong it locks first), the whole brake its gross weight
// likewise; and a full application costs the air it costs the nominal brake.
TEST_F(PowertrainTest, EachAxleIsBrakedForItsRatedLoad) {
    ASSERT_TRUE(game::DataCatalogue::Load());
    constexpr float kG = 9.81f;
    for (const game::TruckSpecs* specs : game::DataCatalogue::All<game::TruckSpecs>()) {
        SCOPED_TRACE(specs->name());
        std::vector<BrakeAxleInput> axles;
        std::vector<float> radius;
        float gross = 0.0f;
        for (size_t i = 0; i < specs->stockAxles.size(); ++i) {
            const game::FullAxle& stock = specs->stockAxles[i];
            ASSERT_NE(stock.axleSpecs.get(), nullptr);
            ASSERT_NE(stock.tyreL.get(), nullptr);
            BrakeAxleInput axle = Axle(true, i > 0, i == 0);
            axle.ratedLoad = static_cast<float>(stock.axleSpecs->ratedLoad);
            ASSERT_GT(axle.ratedLoad, 0.0f) << "kg the axle is rated for";
            gross += axle.ratedLoad;
            axles.push_back(axle);
            radius.push_back(stock.tyreL->radius);
        }
        truck.axles = axles;
        brake = game::Brake{};
        Build();
        brake.SizeFor(truck.axles);
        brake.SetAirTanksPressure(8.0f);
        brake.Process(truck.axles, 1.0f, 1.0f);
        float force = 0.0f;  // N at the ground, every wheel
        for (size_t i = 0; i < axles.size(); ++i) {
            const game::AxleForBrake& axle = brake.axlesForBrake[i];
            EXPECT_FLOAT_EQ(axle.leftBrakeForce, axle.rightBrakeForce);
            const float g = 2.0f * axle.leftBrakeForce / radius[i] / (axles[i].ratedLoad * kG);
            EXPECT_GT(g, 0.55f) << "g the brake of axle " << i << " gives its rated load";
            EXPECT_LT(g, 0.7f) << "g the brake of axle " << i << " gives its rated load";
            force += 2.0f * axle.leftBrakeForce / radius[i];
        }
        EXPECT_GT(force / (gross * kG), 0.55f) << "g at the gross weight";
        brake.Process(truck.axles, 0.0f, 0.0f);
        EXPECT_NEAR(8.0f - brake.airPressTank1,
                    game::Brake::kAirReferencePower / static_cast<float>(axles.size()) / 28000.0f, 1e-3f)
            << "bar a full application costs";
    }
}

// Sized by its axles, each axle brakes the load it carries now, up to its rating: a half-loaded axle
// half as hard, an overloaded one no harder than its rating, a wheel off the ground not at all.
TEST_F(PowertrainTest, ASizedBrakeFollowsEachAxlesLoad) {
    struct LoadCase {
        float load;      // kg on the rear axle now; below 0 unknown
        float fraction;  // of the rated brake
    };
    const std::vector<LoadCase> cases = {{-1.0f, 1.0f}, {11500.0f, 1.0f}, {5750.0f, 0.5f}, {20000.0f, 1.0f}, {0.0f, 0.0f}};
    BrakeAxleInput front = Axle(true, false, true);
    front.ratedLoad = 7100.0f;
    BrakeAxleInput rear = Axle(true, true, false);
    rear.ratedLoad = 11500.0f;
    truck.axles = {front, rear};
    Build();
    brake.SizeFor(truck.axles);
    brake.hasABS = true;
    const float rated = game::Brake::kTorquePerRatedKg * 11500.0f;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.load);
        truck.axles[1].load = c.load;
        brake.SetAirTanksPressure(8.0f);
        brake.Process(truck.axles, 1.0f, 1.0f);
        EXPECT_NEAR(brake.axlesForBrake[1].leftBrakeForce, c.fraction * rated, 1.0f);
        EXPECT_NEAR(brake.axlesForBrake[1].rightBrakeForce, c.fraction * rated, 1.0f);
        EXPECT_NEAR(brake.axlesForBrake[0].leftBrakeForce, game::Brake::kTorquePerRatedKg * 7100.0f, 1.0f)
            << "the front axle's load unknown: its rated brake";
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
