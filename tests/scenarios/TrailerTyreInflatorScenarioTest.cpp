// The workshop's inflator on a trailer tyre of a coupled rig: the routine runs on the truck's looks,
// fills the tyre to the pressure asked for and keeps truck and trailer awake until it is done.

#include "TrailerScenarioFixture.h"
#include "game/presentation/VehicleVisuals.h"

TEST_F(TrailerScenario, TheInflatorFillsATrailerTyreAndKeepsTheRigAwakeMeanwhile) {
    ASSERT_TRUE(SpawnRig());
    Seconds(2.0f);
    auto* visuals = vehicle->GetComponent<game::VehicleVisuals>();
    ASSERT_NE(visuals, nullptr);
    game::Wheel& wheel = trailer->axles[0].leftWheel;
    wheel.airVolume = 12.0f;
    Seconds(0.2f);
    ASSERT_LT(wheel.airPressure, 100.0f);
    const engine::Coroutine inflation = trailer->InflarTyre(wheel, 110);
    ASSERT_TRUE(inflation);
    EXPECT_TRUE(wheel.isBeingInflated);
    EXPECT_TRUE(visuals->IsInflatingTyre());
    Frames(1);
    EXPECT_TRUE(trailer->forcedPhysicsInflatingTyre);
    EXPECT_TRUE(vehicle->forcedPhysicsInflatingTyre);
    ASSERT_TRUE(RunUntil([&] { return !wheel.isBeingInflated; }, 20.0f));
    EXPECT_FALSE(trailer->forcedPhysicsInflatingTyre);
    EXPECT_FALSE(vehicle->forcedPhysicsInflatingTyre);
    EXPECT_FALSE(visuals->IsInflatingTyre());
    Seconds(0.2f);
    EXPECT_NEAR(wheel.airPressure, 110.0f, 0.5f);
}
