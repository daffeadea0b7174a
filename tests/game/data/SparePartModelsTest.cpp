/*
 * Checks how spare parts gather wear and turn it into a health percentage, and how a fluid's level
 * follows its litres. The parts are plain objects that each test drives by hand: Init, Damage,
 * Tick and Wear change the seconds used, and CalculateHealth compares them with the part's life
 * and writes to Health. The fixture runs one frame of 0.02 s beforehand, because each step of wear
 * is multiplied by that frame time.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/data/SparePartModels.h"

using namespace game;

namespace {

class SparePartModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PlayerLoop::RunFrame(0.02f);  // frame time 0.02 s for the wear steps
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(SparePartModelsTest, UsablePartHealthFollowsSecondsUsedAgainstItsLife) {
    FloatVariable health;
    UsablePart part;
    part.Health = &health;
    part.UsefulLifeInKms = 100;  // one hour at 100 km/h
    part.Init(900);
    EXPECT_FLOAT_EQ(part.usefulLifeInSeconds, 3600);
    // 900 of 3600 seconds leave 75%, and ticking with false adds no wear to that.
    part.Tick(false);
    EXPECT_FLOAT_EQ(health.Value, 75);
    part.Damage(900);
    part.CalculateHealth();
    EXPECT_FLOAT_EQ(health.Value, 50);
    // Far more than the life that is left, so health is held at 0 instead of going negative.
    part.Damage(10000);
    part.CalculateHealth();
    EXPECT_FLOAT_EQ(health.Value, 0);
    part.Repair();
    part.CalculateHealth();
    EXPECT_FLOAT_EQ(health.Value, 100);

    // A life of zero is worn out, not a division by zero.
    part.UsefulLifeInKms = 0;
    part.Init(0);
    part.CalculateHealth();
    EXPECT_FLOAT_EQ(health.Value, 0);
}

TEST_F(SparePartModelsTest, WearIsTheProductOfTheModificatorsTimesTheFrameTime) {
    FloatVariable temperature, load;
    temperature.Value = 90;
    load.Value = 0.5f;
    UsablePart part;
    part.UsefulLifeModificators.resize(2);
    part.UsefulLifeModificators[0].readingValue = &temperature;
    part.UsefulLifeModificators[0].modificatorCurve =
        engine::AnimationCurve::Linear(0, 1, 100, 3);  // 2.8 at 90
    part.UsefulLifeModificators[1].readingValue = &load;
    part.UsefulLifeModificators[1].modificatorCurve =
        engine::AnimationCurve::Linear(0, 0, 1, 10);  // 5 at 0.5
    part.Tick(true);
    EXPECT_NEAR(part.currentSecondsUsed, 2.8f * 5.0f * 0.02f, 1e-5f);

    Rings rings;
    rings.oilPressModCurve = engine::AnimationCurve::Constant(0, 10, 2);
    rings.oilHealthModCurve = engine::AnimationCurve::Constant(0, 100, 1.5f);
    rings.engineTempModCurve = engine::AnimationCurve::Constant(0, 150, 1);
    rings.airFilterModCurve = engine::AnimationCurve::Constant(0, 100, 0.5f);
    rings.rpmModCurve = engine::AnimationCurve::Linear(0, 0, 2000, 4);
    // Only the last curve slopes, giving 4 * 1000 / 2000 = 2, so the product is 3 and one frame
    // adds 0.06.
    rings.Wear(3, 80, 90, 50, 1000);
    EXPECT_NEAR(rings.currentSecondsUsed, 2 * 1.5f * 1 * 0.5f * 2 * 0.02f, 1e-5f);

    Radiator radiator;
    radiator.Wear(7);
    EXPECT_NEAR(radiator.currentSecondsUsed, 7 * 0.02f, 1e-6f);
}

TEST_F(SparePartModelsTest, AFluidRefilledIsFull) {
    Fluid oil;
    EXPECT_FLOAT_EQ(oil.Level, 100);
    oil.maxLts = 36;
    oil.CurrentLts = 9;
    // CalculateLevel turns litres into a percentage, 100 * 9 / 36 = 25; Refill below needs no such
    // call after it.
    oil.CalculateLevel();
    EXPECT_FLOAT_EQ(oil.Level, 25);
    oil.Refill();
    EXPECT_FLOAT_EQ(oil.CurrentLts, 36);
    EXPECT_FLOAT_EQ(oil.Level, 100);
    Fluid none;
    none.Refill();
    EXPECT_FLOAT_EQ(none.Level, 100);
}

}  // namespace
