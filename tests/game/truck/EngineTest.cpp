/*
 * Takes the engine through curve building, single simulation steps, starting, stopping and burning
 * fuel. Most tests set the engine's state by hand, call Process with a throttle, the gearbox, the
 * clutch and the differential's ratio, and then read the engine's fields. Specs and options that a
 * test changes go in before Build(), and a later swap goes through ChangeSpecs. The onTurnOn and
 * onTurnOff events belong to the Engine class and not to one engine, so a handler that a test adds
 * has to come off before the locals it refers to are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PowertrainFixture.h"

using game::Battery;
using game::EngineCurve;

namespace {

struct CurveCase {
    std::string name;
    float hp;
    std::vector<EngineCurve> points;
    float rpm;     // where the torque curve is read
    float torque;  // expected there
    float maxTorque;
    int rpmWithMaxTorque;
    float maxHP;
    float maxRPM;
};

}  // namespace

// The torque curve is the data asset's points scaled by hp / 360, the power curve follows from
// it, and the maxima are taken while building.
TEST_F(PowertrainTest, TorqueAndPowerCurvesFollowTheDataAssetPoints) {
    const std::vector<EngineCurve> peaked = {{1000, 1600.0f}, {1500, 2000.0f}, {2000, 1600.0f}};
    // At 450 hp the points grow by 450 / 360 = 1.25, so 2000 becomes 2500. Reading at 1250 rpm
    // falls half-way between 2000 and 2500, hence 2250, and below the first point the curve holds
    // that point's torque. Power peaks at 2000 rpm, not at the torque peak, since 2000 × 2000 is
    // more than 2500 × 1500.
    const std::vector<CurveCase> cases = {
        {"on a point", 450.0f, peaked, 1500.0f, 2500.0f, 2500.0f, 1500, 561.31f, 2000.0f},
        {"half-way between points", 450.0f, peaked, 1250.0f, 2250.0f, 2500.0f, 1500, 561.31f, 2000.0f},
        {"below the first point", 450.0f, peaked, 500.0f, 2000.0f, 2500.0f, 1500, 561.31f, 2000.0f},
        {"equal maxima: the first wins",
         360.0f,
         {{1000, 1800.0f}, {1400, 1800.0f}, {2000, 1000.0f}},
         1400.0f,
         1800.0f,
         1800.0f,
         1000,
         353.63f,
         2000.0f},
        {"no points", 450.0f, {}, 1500.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f},
    };
    Build();
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::EngineSpecs specs;
        specs.hp = c.hp;
        specs.engineCurve = c.points;
        // The same engine takes every case in turn, so anything kept from the previous curve would
        // show, above all in the last case, where an empty list must bring all the maxima back to
        // zero.
        engine.ChangeSpecs(&specs);
        EXPECT_NEAR(engine.torqueCurveGraph.Evaluate(c.rpm), c.torque, 0.01f);
        EXPECT_NEAR(engine.maxTorque, c.maxTorque, 0.01f);
        EXPECT_EQ(engine.rpmWithMaxTorque, c.rpmWithMaxTorque);
        EXPECT_NEAR(engine.maxHP, c.maxHP, 0.01f);
        EXPECT_FLOAT_EQ(engine.maxRPM, c.maxRPM);
    }
}

// An engine swap must not keep the old engine's curves or price.
TEST_F(PowertrainTest, EngineSwapRebuildsCurvesAndPrice) {
    options.enginesPriceMultiplier = 1.5f;
    Build();
    EXPECT_EQ(engine.enginePrice, 15000);
    game::EngineSpecs bigger;
    // 720 / 360 doubles the points: 1000 becomes 2000 and 1500 becomes 3000. These are also the
    // values that the curve holds beyond its two ends, which the reads at 500 and 3000 rpm rely
    // on.
    bigger.hp = 720.0f;
    bigger.engineCurve = {{800, 1000.0f}, {1200, 1500.0f}};
    bigger.price = 30000;
    engine.ChangeSpecs(&bigger);
    // The engine points at the caller's specs and does not copy them, so they must stay alive
    // while the engine uses them.
    EXPECT_EQ(engine.specs, &bigger);
    EXPECT_EQ(engine.enginePrice, 45000);
    EXPECT_FLOAT_EQ(engine.maxTorque, 3000.0f);
    EXPECT_EQ(engine.rpmWithMaxTorque, 1200);
    EXPECT_FLOAT_EQ(engine.maxRPM, 1200.0f);
    // Only the new points: the old ones at 500 and 3000 rpm are gone.
    ASSERT_EQ(engine.torqueCurveGraph.length(), 2);
    EXPECT_FLOAT_EQ(engine.torqueCurveGraph.Evaluate(3000.0f), 3000.0f);
    EXPECT_FLOAT_EQ(engine.torqueCurveGraph.Evaluate(500.0f), 2000.0f);
}

namespace {

struct TorqueCase {
    std::string name;
    bool running;
    bool cranking;
    bool contact;
    float throttle;
    float coupling;  // both clutch factors
    bool premium;
    bool engineBrake;
    float virtualRPM;
    int engineRPM;
    int wheelRPM;  // driven wheels; × final drive 4 × first gear 10 at the engine
    float motorTorque;
    float brakeTorque;
};

}  // namespace

// One step from a set state, first gear (10), final drive 4, a flat torque curve of 1000 and drag
// `Retention` 1000: the drive and drag torques handed to the chassis.
TEST_F(PowertrainTest, DriveAndDragTorqueByCase) {
    // Full pull is 1000 × 10 × 4 = 40000; a half-engaged clutch halves it, premium fuel adds a
    // tenth, and the engine brake switch doubles the drag from 7500 to 15000. Rows with virtualRPM
    // at or above engineRPM drive, rows where the engine is turned faster than virtualRPM drag,
    // and no row expects both torques.
    const std::vector<TorqueCase> cases = {
        {"pulling at full throttle", true, false, true, 1.0f, 1.0f, false, false, 2000.0f, 1500, 0, 40000.0f,
         0.0f},
        {"pulling on a half-engaged clutch", true, false, true, 1.0f, 0.5f, false, false, 2000.0f, 1500, 0,
         20000.0f, 0.0f},
        {"pulling on premium fuel", true, false, true, 1.0f, 1.0f, true, false, 2000.0f, 1500, 0, 44000.0f,
         0.0f},
        {"idle hold", true, false, true, 0.0f, 1.0f, false, false, 600.0f, 600, 0, 8000.0f, 0.0f},
        {"creep", true, false, true, 0.05f, 1.0f, false, false, 600.0f, 600, 0, 48.0f, 0.0f},
        {"cranking", false, true, true, 1.0f, 1.0f, false, false, 240.0f, 200, 0, 2000.0f, 0.0f},
        {"engine braking off throttle", true, false, true, 0.0f, 1.0f, false, false, 600.0f, 1200, 30, 0.0f,
         7500.0f},
        {"engine brake switched on", true, false, true, 0.0f, 1.0f, false, true, 600.0f, 1200, 30, 0.0f,
         15000.0f},
        {"overrun", true, false, true, 1.0f, 1.0f, false, false, 1000.0f, 1600, 40, 0.0f, 7250.0f},
        {"rev cut", true, false, true, 1.0f, 1.0f, false, false, 2000.0f, 2600, 65, 0.0f, 7250.0f},
        {"dead engine turned by the wheels", false, false, false, 0.0f, 1.0f, false, false, 0.0f, 1200, 30,
         0.0f, 10000.0f},
    };
    Build();
    // The gear goes in while the engine is still off; with it running, the shift would need the
    // clutch pressed.
    gearBox.SwitchToGear(1);
    ASSERT_FLOAT_EQ(gearBox.currentRatio, 10.0f);
    for (const TorqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.isOn = c.running;
        engine.isStarting = c.cranking;
        // Contact matters for the dead engine's row: with contact on, wheels turning in gear can
        // start the engine, as the rolling start test below shows, and there would be drive
        // instead of pure drag.
        engine.isContactOn = c.contact;
        engine.isStopping = false;
        engine.isLimiterRemoved = true;
        engine.engineStatus = game::EngineStatus::Nothing;
        // The throttle can carry part of its last value into the next step, so it is cleared to
        // keep one row from leaking into the next.
        engine.throttle = 0.0f;
        engine.motorTorque = 0.0f;
        engine.brakeTorque = 0.0f;
        engine.EngageBrakeEngine(c.engineBrake);
        engine.virtualEngineRPM = c.virtualRPM;
        engine.engineRPM = c.engineRPM;
        // 40 is first gear's 10 times the final drive's 4, which keeps the engine side in line
        // with the wheels: 30 rpm there is 1200 here.
        engine.axleEngineRPM = c.wheelRPM * 40;
        truck.motion.tractionWheelRPM = c.wheelRPM;
        clutch.clutchForTorque = c.coupling;
        clutch.clutchForRPM = c.coupling;
        fuelPremiumLeft = c.premium ? 10.0f : 0.0f;
        engine.Process(c.throttle, gearBox, clutch, differential.Ratio());
        // The tolerance grows with the expected value, about 0.4 at 40000, while a torque expected
        // to be zero may be off by only 0.001.
        EXPECT_NEAR(engine.motorTorque, c.motorTorque, c.motorTorque * 1e-5f + 1e-3f);
        EXPECT_NEAR(engine.brakeTorque, c.brakeTorque, c.brakeTorque * 1e-5f + 1e-3f);
    }
}

// The electronic limiter cuts the throttle within the last 2 km/h; premium fuel and a removed
// limiter lift it.
TEST_F(PowertrainTest, SpeedLimiterScalesTheThrottle) {
    struct LimiterCase {
        float kmh;
        float premiumPercent;
        bool removed;
        float throttle;
    };
    // With the limit at 90, a speed of 89 has one of the last two km/h left and gets half the
    // throttle; from 90 up it gets none. Both ways of lifting the limiter are tried at 95, where
    // the throttle would otherwise be 0.
    const std::vector<LimiterCase> cases = {
        {80.0f, 0.0f, false, 1.0f}, {89.0f, 0.0f, false, 0.5f}, {90.0f, 0.0f, false, 0.0f},
        {95.0f, 0.0f, false, 0.0f}, {95.0f, 5.0f, false, 1.0f}, {95.0f, 0.0f, true, 1.0f},
    };
    Build();
    engine.electronicSpeedLimit = 90;
    for (const LimiterCase& c : cases) {
        SCOPED_TRACE(c.kmh);
        RunEngineAt(1500);
        truck.motion.kmhRigidbody = c.kmh;
        fuelPremiumPercent = c.premiumPercent;
        engine.isLimiterRemoved = c.removed;
        engine.Process(1.0f, gearBox, clutch, differential.Ratio());
        EXPECT_FLOAT_EQ(engine.throttle, c.throttle);
    }
}

TEST_F(PowertrainTest, ThrottleIsZeroWhileCrankingAndBelowOnePercent) {
    // The step is 0.02 s and 25 × 0.02 = 0.5, so one step from zero at full pedal ends at 0.5.
    engineSpecs.throttleDelay = 25.0f;  // keeps half of the previous value each step
    Build();
    engine.isLimiterRemoved = true;
    RunEngineAt(800);
    engine.throttle = 0.0f;
    engine.Process(1.0f, gearBox, clutch, differential.Ratio());
    EXPECT_FLOAT_EQ(engine.throttle, 0.5f);
    // Without this reset, half of the earlier 0.5 would be carried over and lift the small input
    // far above one percent.
    engine.throttle = 0.0f;
    engine.Process(0.015f, gearBox, clutch, differential.Ratio());  // 0.0075 after the delay
    EXPECT_FLOAT_EQ(engine.throttle, 0.0f);
    engine.isStarting = true;
    engine.Process(1.0f, gearBox, clutch, differential.Ratio());
    EXPECT_FLOAT_EQ(engine.throttle, 0.0f);
}

// The ignition's start routine by voltage: above 17 V a normal start (stages 1, 2, 3), above 1 V a
// weak one (stages 1 and 3), at 1 V or less no cranking at all.
TEST_F(PowertrainTest, ContactAndStartByBatteryVoltage) {
    struct StartCase {
        float volts;
        Battery::StartKind kind;
        bool runs;
        int startsCounted;
    };
    // Both limits are exclusive: exactly 17 V is already a weak start and exactly 1 V gives none.
    // A weak start counts in battStarts although the engine never runs.
    const std::vector<StartCase> cases = {
        {24.0f, Battery::StartKind::Normal, true, 1}, {17.01f, Battery::StartKind::Normal, true, 1},
        {17.0f, Battery::StartKind::Weak, false, 1},  {1.01f, Battery::StartKind::Weak, false, 1},
        {1.0f, Battery::StartKind::None, false, 0},   {0.0f, Battery::StartKind::None, false, 0},
    };
    Build();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.volts);
        // A successful start leaves the engine running and turning, so the state is wiped before
        // each row; otherwise the rows that expect no start would begin with a live engine.
        engine.isOn = engine.isStarting = engine.isStopping = engine.isContactOn = false;
        engine.stoppingTimer = 0.0f;
        engine.virtualEngineRPM = 0.0f;
        engine.engineRPM = 0;
        battery.tension = c.volts;
        battery.battStarts = 0;
        int turnedOn = 0;
        // The handler refers to this pass's turnedOn, so it is removed before the pass ends and
        // the counter goes out of scope.
        engine::EventHandle on = game::Engine::onTurnOn += [&] { ++turnedOn; };
        engine.TurnContactOn();
        EXPECT_TRUE(engine.isContactOn);
        const Battery::StartKind kind = battery.GetStartKind();
        EXPECT_EQ(kind, c.kind);
        // The test plays the ignition's part and picks the stages by the start kind. The 50 steps
        // give the starter one second of cranking before stage 3 ends the attempt.
        if (kind != Battery::StartKind::None) engine.StartEngine(1);
        if (kind == Battery::StartKind::Normal) engine.StartEngine(2);
        for (int step = 0; step < 50; ++step) engine.Process(0.0f, gearBox, clutch, differential.Ratio());
        if (kind != Battery::StartKind::None) engine.StartEngine(3);
        engine.Process(0.0f, gearBox, clutch, differential.Ratio());
        game::Engine::onTurnOn -= on;
        EXPECT_EQ(engine.isOn, c.runs);
        EXPECT_EQ(turnedOn, c.runs ? 1 : 0);
        EXPECT_FALSE(engine.isStarting);
        EXPECT_EQ(battery.battStarts, c.startsCounted);
    }
}

TEST_F(PowertrainTest, ContactOffStopsARunningEngineAndItCannotRollStart) {
    Build();
    RunEngineAt(700);
    int turnedOff = 0;
    engine::EventHandle off = game::Engine::onTurnOff += [&] { ++turnedOff; };
    engine.TurnContactOff();
    // One step is enough to switch the engine off and announce it once. It is still marked as
    // stopping afterwards, yet it must already give no drive torque.
    engine.Process(0.0f, gearBox, clutch, differential.Ratio());
    game::Engine::onTurnOff -= off;
    EXPECT_FALSE(engine.isOn);
    EXPECT_TRUE(engine.isStopping);
    EXPECT_EQ(turnedOff, 1);
    EXPECT_FLOAT_EQ(engine.motorTorque, 0.0f);
}

TEST_F(PowertrainTest, ATruckRollingInGearStartsTheEngineWithoutTheStarter) {
    Build();
    gearBox.SwitchToGear(1);
    engine.TurnContactOn();
    truck.motion.tractionWheelRPM = 20;  // 800 rpm at the engine in first gear
    engine.axleEngineRPM = 800;
    engine.engineRPM = 800;
    int turnedOn = 0;
    engine::EventHandle on = game::Engine::onTurnOn += [&] { ++turnedOn; };
    // StartEngine is not called here: contact, a gear and wheels that turn the engine at 20 × 40 =
    // 800 rpm have to be enough for a single step to start it.
    engine.Process(0.0f, gearBox, clutch, differential.Ratio());
    game::Engine::onTurnOn -= on;
    EXPECT_TRUE(engine.isOn);
    EXPECT_EQ(turnedOn, 1);
}

// Fuel burnt in two seconds at 1500 rpm: the flow grows with the throttle; closed throttle above
// 1.1 × idle burns nothing, at idle the idle flow of 0.001 l/s.
TEST_F(PowertrainTest, FuelFallsWithLoad) {
    engineSpecs.virtualEngineRPMAccel = 0.0f;  // hold the speed where it is set
    engineSpecs.virtualEngineRetention = 0.0f;
    Build();
    engine.isLimiterRemoved = true;
    float burnt[3] = {};
    const float throttles[3] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Speed and tank are set again for each throttle, so burnt[i] is that throttle's use
        // alone. Full throttle takes 0.15 l, well under the litre put in, so no pass runs dry.
        RunEngineAt(1500);
        fuelLeft = 1.0f;
        for (int step = 0; step < 100; ++step)
            engine.Process(throttles[i], gearBox, clutch, differential.Ratio());
        burnt[i] = 1.0f - fuelLeft;
    }
    EXPECT_FLOAT_EQ(burnt[0], 0.0f);
    EXPECT_GT(burnt[1], 0.0f);
    EXPECT_NEAR(burnt[2], 2.0f * burnt[1], 1e-4f);
    // 50 × 1500 rpm × 1e-6 per unit of throttle, for 2 s.
    EXPECT_NEAR(burnt[2], 0.075f * 2.0f, 1e-4f);

    // 600 rpm lies below 1.1 × 600 = 660, so the closed throttle that burnt nothing at 1500 rpm
    // now takes the idle flow.
    RunEngineAt(600);
    engine.Process(0.0f, gearBox, clutch, differential.Ratio());
    EXPECT_FLOAT_EQ(engine.fuelRealTimeConsume, 0.001f);
}

TEST_F(PowertrainTest, PremiumFuelBurnsLessAndItsReserveFallsByAQuarter) {
    engineSpecs.virtualEngineRPMAccel = 0.0f;
    engineSpecs.virtualEngineRetention = 0.0f;
    Build();
    engine.isLimiterRemoved = true;
    RunEngineAt(1500);
    fuelPremiumLeft = 45.0f;  // above the tank's 40: clamped by the first draw
    engine.Process(1.0f, gearBox, clutch, differential.Ratio());
    EXPECT_NEAR(engine.fuelRealTimeConsume, 0.075f * 0.8f, 1e-6f);
    // The limit has to be applied after the draw: cutting 45 to 40 first and then drawing would
    // leave about 39.9997.
    EXPECT_FLOAT_EQ(fuelPremiumLeft, 40.0f);
    // Taken after the clamp, because the next draw is only 0.25 × 0.06 × 0.02 = 0.0003 l and the
    // drop from 45 to 40 would swamp it.
    const float before = fuelPremiumLeft;
    engine.Process(1.0f, gearBox, clutch, differential.Ratio());
    EXPECT_NEAR(before - fuelPremiumLeft, 0.25f * engine.fuelRealTimeConsume * kDt, 1e-5f);
}

TEST_F(PowertrainTest, AnEmptyTankStopsTheEngine) {
    fuelLeft = 0.0f;
    Build();
    RunEngineAt(900);
    engine.Process(0.5f, gearBox, clutch, differential.Ratio());  // finds the tank empty
    engine.Process(0.5f, gearBox, clutch, differential.Ratio());
    EXPECT_FALSE(engine.isOn);
    // Steps on an empty tank must leave the level at 0 and not carry it below.
    EXPECT_FLOAT_EQ(fuelLeft, 0.0f);
}
