// The trailer's physics step on the test ground: its automatic sleep, air leaks, tyre bursts, brake
// cooling, and an uncoupled trailer that never brakes.

#include "TrailerOnGroundFixture.h"

TEST_F(TrailerOnGround, AParkedTrailerSleepsAfterASecondAndWakesWhenItsLegsAreCranked) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    FinishSetUp(false, 0);
    ASSERT_TRUE(RunUntil([&] { return trailer->rb->isKinematic(); }, 5.0f));
    EXPECT_GT(trailer->wheelsGrounded, 4);
    const float height = trailer->legs.go->transform()->localPosition().y;
    trailer->LegsRise(true);
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, height + 0.01f, 1e-5f);
    Frames(2);
    EXPECT_FALSE(trailer->rb->isKinematic()) << "cranking wakes it";
    // It stands on its legs and wheels, and goes back to sleep.
    ASSERT_TRUE(RunUntil([&] { return trailer->rb->isKinematic(); }, 5.0f));
    // Cranking at the raised end does nothing.
    for (int i = 0; i < 100; ++i) trailer->LegsRise(true);
    EXPECT_NEAR(trailer->legs.go->transform()->localPosition().y, trailer->legs.risedPosition, 1e-5f);
}

TEST_F(TrailerOnGround, AHalfLeakLosesOnePercentOfTheAirEachStepUnlessTheTyreIsBeingInflated) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    FinishSetUp(false, 0);
    game::Wheel& leaking = trailer->axles[0].leftWheel;
    game::Wheel& filling = trailer->axles[0].rightWheel;
    leaking.airLeak = filling.airLeak = 0.5f;
    filling.isBeingInflated = true;
    const float volume = leaking.airVolume;
    Frames(1);
    EXPECT_NEAR(leaking.airVolume, volume * 0.99f, 1e-4f);
    EXPECT_FLOAT_EQ(filling.airVolume, volume);
    Frames(1);
    EXPECT_NEAR(leaking.airVolume, volume * 0.99f * 0.99f, 1e-4f);
}

TEST_F(TrailerOnGround, AnOverheatedTyreBlowsOutOnceWithOneMessage) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    FinishSetUp(false, 0);
    ASSERT_TRUE(trailer->isRandomFailuresLoaded);
    game::Wheel& wheel = trailer->axles[2].rightWheel;
    wheel.temperature = wheel.maxSupportedTemp + 50.0f;
    Frames(1);
    EXPECT_EQ(wheel.status, game::WheelStatus::SoloLlanta);
    EXPECT_FALSE(wheel.tyreModel) << "the tyre is gone";
    ASSERT_TRUE(wheel.destroyedTyre);
    EXPECT_TRUE(wheel.destroyedTyre->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(MessagesWith("tire_blew_overheat"), 1);
    EXPECT_FLOAT_EQ(wheel.temperature, 0.0f);
    EXPECT_FLOAT_EQ(wheel.health, 0.0f);
    // Pricing: one tyre to replace, none to patch.
    const engine::Vector2 prices = trailer->GetTyresStatus();
    EXPECT_FLOAT_EQ(prices.x, 0.0f);
    EXPECT_FLOAT_EQ(prices.y, static_cast<float>(wheel.tyreSpecs->price));
    trailer->TowRepairAllTyres();
    EXPECT_EQ(wheel.status, game::WheelStatus::Normal);
}

TEST_F(TrailerOnGround, AStandingTrailersBrakesCoolToTheAirAndItNeverBrakesUncoupled) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    level.temperature = 20.0f;
    FinishSetUp(false, 0);
    trailer->brake.SetTemp(300.0f);
    Seconds(1.0f);
    // Standing, each of the three axles cools it by its cooling speed per second.
    EXPECT_NEAR(trailer->brake.Temp(), 300.0f - 3.0f * trailer->brake.coolingSpeed, 0.05f);
    Seconds(125.0f);
    EXPECT_FLOAT_EQ(trailer->brake.Temp(), 20.0f) << "standing, no colder than the air";
    for (const game::TrailerAxle& axle : trailer->axles) {
        EXPECT_FLOAT_EQ(axle.leftWheel.frenoAplicado, axle.leftWheel.tyreFriction);
        EXPECT_FLOAT_EQ(axle.rightWheel.frenoAplicado, axle.rightWheel.tyreFriction);
    }
}
