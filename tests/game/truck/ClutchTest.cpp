#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PowertrainFixture.h"

// The pedal (1 pressed) becomes the curves' input (1 released); the torque curve here passes
// (0, 0), (0.5, 0.1), (1, 1) with flat keys, the speed curve is a straight line.
TEST_F(PowertrainTest, ClutchCouplingFollowsThePedalThroughItsCurves) {
    struct CouplingCase {
        float pedal;
        float torque;
        float rpm;
    };
    const std::vector<CouplingCase> cases = {
        {-0.5f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {0.25f, 0.55f, 0.75f},
        {0.5f, 0.1f, 0.5f},  {1.0f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f},
    };
    clutchSpecs.curveTorque = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.1f}, {1.0f, 1.0f}});
    Build();
    for (const CouplingCase& c : cases) {
        SCOPED_TRACE(c.pedal);
        assist->clutch = c.pedal;
        clutch.Process();
        EXPECT_NEAR(clutch.clutchForTorque, c.torque, 1e-5f);
        EXPECT_NEAR(clutch.clutchForRPM, c.rpm, 1e-5f);
    }

    // A truck authored without a clutch model couples as the pedal says.
    clutch.specs = nullptr;
    assist->clutch = 0.3f;
    clutch.Process();
    EXPECT_FLOAT_EQ(clutch.clutchForTorque, 0.7f);
    EXPECT_FLOAT_EQ(clutch.clutchForRPM, 0.7f);
}

// The bite point: the pedal at which the disc starts to take torque, from the curve's first rise.
TEST_F(PowertrainTest, ClutchBitesWhereItsTorqueCurveFirstRises) {
    struct BiteCase {
        std::vector<std::pair<float, float>> curve;
        float bitePedal;
    };
    const std::vector<BiteCase> cases = {
        {{{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.7f}, {1.0f, 1.0f}}, 0.75f},  // a dead quarter of travel
        {{{0.0f, 0.0f}, {0.5f, 0.1f}, {1.0f, 1.0f}}, 1.0f},                  // takes torque at once
        {{{0.0f, 0.2f}, {1.0f, 1.0f}}, 1.0f},                                // never fully open
    };
    for (const BiteCase& c : cases) {
        engine::AnimationCurve curve;
        for (const auto& [time, value] : c.curve) curve.AddKey(time, value);
        clutchSpecs.curveTorque = curve;
        Build();
        EXPECT_FLOAT_EQ(clutch.BitePedal(), c.bitePedal);
    }
    clutch.specs = nullptr;
    EXPECT_FLOAT_EQ(clutch.BitePedal(), 1.0f);
}

TEST_F(PowertrainTest, ClutchWearsFiftyTimesFasterAtHighRevs) {
    Build();
    assist->clutch = 0.0f;
    RunEngineAt(500);
    clutch.Process();
    const float atIdle = clutch.useHs;
    RunEngineAt(4000);
    clutch.Process();
    const float atHighRevs = clutch.useHs - atIdle;
    EXPECT_GT(atIdle, 0.0f);
    EXPECT_NEAR(atHighRevs / atIdle, 50.0f, 1e-3f);
    engine.isOn = false;
    const float stopped = clutch.useHs;
    clutch.Process();
    EXPECT_FLOAT_EQ(clutch.useHs, stopped);
}

// The hours rule of every wearing part, shown on the clutch: the health falls linearly from 100 at no
// use to 0 at the useful life / 80 hours; damage adds use, repair clears it.
TEST_F(PowertrainTest, WearHoursGiveTheHealth) {
    struct HoursCase {
        float hours;
        float limit;
        float health;
    };
    const std::vector<HoursCase> cases = {
        {0.0f, 8000.0f, 100.0f}, {50.0f, 8000.0f, 50.0f}, {100.0f, 8000.0f, 0.0f},
        {200.0f, 8000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
    };
    for (const HoursCase& c : cases) {
        EXPECT_FLOAT_EQ(game::WearingPart::HoursHealth(c.hours, c.limit), c.health)
            << c.hours << " of " << c.limit;
    }

    Build();
    clutch.Damage(30.0f);
    clutch.Process();
    EXPECT_NEAR(clutch.GetHealthPercentage(), 70.0f, 1e-3f);
    clutch.Damage(30.0f);
    clutch.Damage(30.0f);
    clutch.Damage(30.0f);  // beyond 0 the use keeps growing
    clutch.Process();
    EXPECT_FLOAT_EQ(clutch.GetHealthPercentage(), 0.0f);
    clutch.Repair();
    clutch.Process();
    EXPECT_FLOAT_EQ(clutch.GetHealthPercentage(), 100.0f);
    EXPECT_EQ(services.Count("Save"), 1);
}

TEST_F(PowertrainTest, WornClutchGripsThenSlipsWhileTheEngineRuns) {
    struct SlipCase {
        float damage;
        float gripMin;
        float gripMax;
        float slip;
    };
    const std::vector<SlipCase> cases = {{85.0f, 3.0f, 25.0f, 3.0f}, {95.0f, 1.0f, 3.0f, 2.0f}};
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(c.damage);
        Build();
        clutch.useHs = 0.0f;
        clutch.isRandomFailuresLoaded = false;
        clutch.isActionClutchFailureTimerSet = false;
        clutch.isFailing = false;
        clutch.Damage(c.damage);
        clutch.Process();  // failures not armed yet: no slipping scheduled
        EXPECT_FALSE(clutch.isActionClutchFailureTimerSet);
        clutch.SetRandomFailures();
        clutch.wearingPart.timeToNextFailure = game::WearingPart::kNoFailurePending;

        engine.isOn = false;
        for (int i = 0; i < 1500; ++i) clutch.Process();  // engine off: the cycle waits
        EXPECT_FALSE(clutch.isFailing);

        RunEngineAt(800);
        int grip = 0;
        while (!clutch.isFailing && grip < 2000) {
            clutch.Process();
            ++grip;
        }
        int slip = 0;
        while (clutch.isFailing && slip < 2000) {
            clutch.Process();
            ++slip;
        }
        EXPECT_GE(grip * kDt, c.gripMin);
        EXPECT_LE(grip * kDt, c.gripMax + 2 * kDt);
        EXPECT_NEAR(slip * kDt, c.slip, 2 * kDt);
    }
}

TEST_F(PowertrainTest, ARandomFailureTakesFortyToAHundredAndNineteenPointsOnce) {
    options.clutchUL = 8000.0f;
    Build();
    clutch.SetRandomFailures();
    clutch.wearingPart.timeToNextFailure = 1.0f;
    for (int i = 0; i < 60; ++i) clutch.Process();
    const float lost = 100.0f - clutch.GetHealthPercentage();
    EXPECT_GE(lost, 40.0f - 1e-3f);
    EXPECT_FLOAT_EQ(clutch.wearingPart.timeToNextFailure, game::WearingPart::kNoFailurePending);

    // A component already at 0 keeps its pending failure until repaired.
    clutch.Damage(200.0f);
    clutch.Process();
    clutch.wearingPart.timeToNextFailure = 1.0f;
    for (int i = 0; i < 100; ++i) clutch.Process();
    EXPECT_FLOAT_EQ(clutch.wearingPart.timeToNextFailure, 1.0f);
}

TEST_F(PowertrainTest, DifferentialWearsFasterLockedAtSpeedAndItsOilWithTheWheels) {
    differentialSpecs.hasAutolock = true;
    Build();
    game::WearingPart& record = differential.wearingPart[game::Differential::kDifferential];
    record.damageableGraph = {{"oil", {}}, {"lock", engine::AnimationCurve::Constant(0.0f, 1000.0f, 3.0f)}};
    truck.motion.tractionAxlesAvgRPM = 300.0f;
    differential.Process();  // engine off: only the oil
    EXPECT_FLOAT_EQ(differential.useHs, 0.0f);
    EXPECT_GT(differential.oilHs, 0.0f);

    RunEngineAt(900);
    differential.Process();
    const float open = differential.useHs;
    differential.SwitchLock();
    EXPECT_TRUE(differential.isAutolockOn);
    EXPECT_EQ(services.Count("DiffLock"), 1);
    differential.Process();
    EXPECT_NEAR((differential.useHs - open) / open, 3.0f, 1e-3f);

    differentialSpecs.hasAutolock = false;
    differential.SwitchLock();  // no lock fitted: ignored
    EXPECT_TRUE(differential.isAutolockOn);
    EXPECT_EQ(services.Count("DiffLock"), 1);

    differential.DamageOil(30.0f);
    differential.DamageOil(30.0f);
    truck.motion.tractionAxlesAvgRPM = 0.0f;
    differential.Process();
    EXPECT_NEAR(differential.GetOilHealthPercentage(), 70.0f, 1e-3f);
}
