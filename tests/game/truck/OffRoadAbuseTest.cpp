// Rough ground driven fast, the rule of every truck and trailer wheel: a sound tyre takes a long run
// at speed before it gives in, a worn one a short one; and a truck driven off the asphalt onto dirt at
// road speed for half a minute keeps every tyre.

#include <gtest/gtest.h>

#include "TruckOnGroundFixture.h"
#include "game/truck/OffRoadAbuse.h"
#include "game/truck/Wheel.h"

namespace {

using game::OffRoadAbuse;
using game::Surface;
using game::Wheel;
using game::WheelStatus;

constexpr float kStep = 0.02f;

Wheel OnDirt(float health, float mult, float kmh) {
    Wheel wheel;
    wheel.surface = Surface::Terreno;
    wheel.health = health;
    wheel.timeMultOffRoadAbuse = mult;
    wheel.speedKmh = kmh;
    return wheel;
}

// Seconds of driving until the tyre is punctured, or -1 within `maxSeconds`.
float SecondsToPuncture(Wheel& wheel, float maxSeconds) {
    for (int i = 1; i <= static_cast<int>(maxSeconds / kStep); ++i) {
        if (OffRoadAbuse::Step(wheel, kStep)) return static_cast<float>(i) * kStep;
    }
    return -1.0f;
}

TEST(OffRoadAbuse, ATyreGivesInAfterLongerTheSounderItIs) {
    struct Case {
        float health, mult, seconds;
    };
    for (const Case& c :
         {Case{0, 0.5f, 40}, Case{0, 1, 20}, Case{50, 1, 70}, Case{100, 1, 120}, Case{100, 0.1f, 1200}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", rate " << c.mult);
        Wheel wheel = OnDirt(c.health, c.mult, 45.0f);
        // Within a step, and the float sum's drift over a long count.
        EXPECT_NEAR(SecondsToPuncture(wheel, 2000.0f), c.seconds, 0.05f + c.seconds * 1e-3f);
        EXPECT_EQ(wheel.status, WheelStatus::Pinchada);
        EXPECT_FLOAT_EQ(wheel.airLeak, 0.5f);
        EXPECT_EQ(wheel.timeOffRoadAbuse, 0.0f);
        EXPECT_EQ(wheel.timeToNextPuncture, Wheel::kNoPuncturePending);
        // A punctured tyre counts no more.
        EXPECT_FALSE(OffRoadAbuse::Step(wheel, kStep));
        EXPECT_EQ(wheel.timeOffRoadAbuse, 0.0f);
    }
}

TEST(OffRoadAbuse, SlowOnDirtHoldsTheCountAndLeavingTheDirtResetsIt) {
    Wheel wheel = OnDirt(100, 1, 45.0f);
    EXPECT_EQ(SecondsToPuncture(wheel, 10.0f), -1.0f);
    EXPECT_NEAR(wheel.timeOffRoadAbuse, 10.0f, 0.05f);
    wheel.speedKmh = 20.0f;
    EXPECT_EQ(SecondsToPuncture(wheel, 10.0f), -1.0f);
    EXPECT_NEAR(wheel.timeOffRoadAbuse, 10.0f, 0.05f) << "held at 20 km/h or less";
    for (Surface ground : {Surface::Banquina, Surface::CaminoTierra, Surface::Ruta}) {
        wheel.surface = ground;
        wheel.speedKmh = 80.0f;
        EXPECT_FALSE(OffRoadAbuse::Step(wheel, kStep));
        EXPECT_EQ(wheel.timeOffRoadAbuse, 0.0f);
        wheel.surface = Surface::Terreno;
        EXPECT_EQ(SecondsToPuncture(wheel, 5.0f), -1.0f);
    }
}

// Onto the dirt at 40 km/h for 30 s (the patch is 400 m long) with every tyre at the quickest abuse rate
// drawn: no tyre is punctured or worn, and the driver is only cautioned.
TEST_F(TruckOnGround, HalfAMinuteOnDirtAtRoadSpeedKeepsEveryTyre) {
    game::Chasis::_offroadAbuseWarningShown = false;
    ASSERT_NE(Spawn({}, game::TestGround::kDirtX, game::TestGround::kDirtZ - 200.0f), nullptr);
    for (game::Axle& axle : vehicle->chasis.axles) {
        axle.leftWheel.timeMultOffRoadAbuse = 1.0f;
        axle.rightWheel.timeMultOffRoadAbuse = 1.0f;
    }
    ASSERT_TRUE(StartEngine());
    SelectForward();
    ASSERT_TRUE(AccelerateTo(40.0f));
    const Wheel& front = vehicle->chasis.axles[0].leftWheel;
    ASSERT_TRUE(RunUntil([&] { return front.surface == Surface::Terreno; }, 20.0f));
    float abused = 0.0f;
    HoldSpeed(40.0f, 30.0f, [&] { abused = std::max(abused, front.timeOffRoadAbuse); });
    ASSERT_EQ(front.surface, Surface::Terreno)
        << "still on the dirt at " << Position().x << ", " << Position().z << ", " << Speed();
    EXPECT_GT(abused, 20.0f) << "driven fast enough to count";
    for (const game::Axle& axle : vehicle->chasis.axles) {
        for (const Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            EXPECT_EQ(wheel->status, WheelStatus::Normal);
            EXPECT_GT(wheel->health, 99.0f);
        }
    }
    EXPECT_EQ(MessagesWith("tire_damaged_offroad"), 0);
    EXPECT_EQ(MessagesWith("tire_caution_offroad"), 1);
}

}  // namespace
