// The tyre inflator on a truck of the test ground: the routine runs on the truck's looks, reaches the
// pressure asked for from either side, stops when the chassis stops it, and a second request
// replaces the first.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/presentation/VehicleVisuals.h"
#include "tests/game/presentation/LooksOnGroundFixture.h"

namespace {

class TyreInflator : public LooksOnGround {
  protected:
    game::Chasis& chasis() { return vehicle->chasis; }
    game::Wheel& RearLeft() { return vehicle->chasis.axles[1].leftWheel; }
    bool Idle(const game::Wheel& wheel) const {
        return !wheel.isBeingInflated && !visuals->IsInflatingTyre() && !vehicle->forcedPhysicsInflatingTyre;
    }
};

}  // namespace

TEST_F(TyreInflator, TheRoutineBringsTheTyreToTheTargetFromBelowAndAbove) {
    struct Case {
        float startVolume;
        int target;
    };
    for (const Case c : {Case{12.0f, 110}, Case{26.0f, 90}}) {
        SCOPED_TRACE(c.target);
        game::Wheel& wheel = RearLeft();
        wheel.airVolume = c.startVolume;
        Frames(2);
        engine::LogCapture capture;
        chasis().InflarTyre(wheel, c.target);
        EXPECT_EQ(
            capture.Count(engine::LogLevel::Info, "IEnumerator InflarTyre(" + std::to_string(c.target) + ")"),
            1);
        // While it works the wheel, the looks and the truck say so.
        EXPECT_TRUE(wheel.isBeingInflated);
        EXPECT_TRUE(visuals->IsInflatingTyre());
        Frames(1);
        EXPECT_TRUE(vehicle->forcedPhysicsInflatingTyre);
        ASSERT_TRUE(RunUntil([&] { return Idle(wheel); }, 20.0f));
        Frames(2);
        EXPECT_NEAR(wheel.airPressure, static_cast<float>(c.target), 0.5f);
    }
}

TEST_F(TyreInflator, ATargetEqualToThePressureEndsAtOnceWithoutTouchingTheAir) {
    game::Wheel& wheel = RearLeft();
    const float volume = 20.0f;
    wheel.airVolume = volume;
    Frames(2);
    // The pressure is a whole number only by chance; make it one.
    const float perVolume =
        game::ResourcesManager::Options()->tyreTempVsPressCurve.Evaluate(wheel.temperature) * 0.275f;
    wheel.airVolume = 100.0f / perVolume;
    wheel.airPressure = 100.0f;
    const float exact = wheel.airVolume;
    chasis().InflarTyre(wheel, 100);
    EXPECT_TRUE(Idle(wheel));
    EXPECT_FLOAT_EQ(wheel.airVolume, exact);
}

TEST_F(TyreInflator, StoppingHalfwayKeepsTheAirAndLetsTheTruckSleep) {
    game::Wheel& wheel = RearLeft();
    wheel.airVolume = 12.0f;
    Frames(2);
    chasis().InflarTyre(wheel, 110);
    Seconds(1.0f);
    ASSERT_TRUE(wheel.isBeingInflated);
    const float halfway = wheel.airVolume;
    ASSERT_GT(halfway, 12.5f);
    chasis().StopInflarTyre();
    EXPECT_TRUE(Idle(wheel));
    // The air stays where the inflator left it, and the parked truck goes to sleep.
    EXPECT_TRUE(RunUntil([&] { return vehicle->rb->isKinematic(); }, 5.0f));
    EXPECT_NEAR(wheel.airVolume, halfway, 0.05f);
    // Stopping again, with nothing running, does nothing.
    chasis().StopInflarTyre();
    EXPECT_TRUE(Idle(wheel));

    wheel.PunctureTyre(50.0f);
    vehicle->OneShotActivatePhysics();
    Seconds(2.0f);
    EXPECT_LT(wheel.airVolume, halfway * 0.7f) << "a leak after a stopped inflation removes air";
}

TEST_F(TyreInflator, ASecondRequestCancelsTheFirst) {
    game::Wheel& first = RearLeft();
    game::Wheel& second = vehicle->chasis.axles[0].rightWheel;
    first.airVolume = 12.0f;
    second.airVolume = 12.0f;
    Frames(2);
    chasis().InflarTyre(first, 110);
    Seconds(0.5f);
    const float firstAir = first.airVolume;
    chasis().InflarTyre(second, 100);
    EXPECT_FALSE(first.isBeingInflated);
    EXPECT_TRUE(second.isBeingInflated);
    EXPECT_TRUE(visuals->IsInflatingTyre());
    ASSERT_TRUE(RunUntil([&] { return Idle(second); }, 20.0f));
    Frames(2);
    EXPECT_NEAR(second.airPressure, 100.0f, 0.5f);
    EXPECT_NEAR(first.airVolume, firstAir, 0.05f) << "the cancelled tyre keeps the air it had";
}

TEST_F(TyreInflator, ATyreOnItsRimOrACurveWithoutPressureEndsTheInflation) {
    game::Wheel& wheel = RearLeft();
    wheel.airVolume = 15.0f;
    Frames(2);
    // A tuning curve that reads 0 at the tyre's temperature has no volume for any pressure.
    game::GameOptions* options = game::ResourcesManager::Options();
    const engine::AnimationCurve curve = options->tyreTempVsPressCurve;
    options->tyreTempVsPressCurve = engine::AnimationCurve::Constant(-50.0f, 400.0f, 0.0f);
    chasis().InflarTyre(wheel, 110);
    Frames(5);
    options->tyreTempVsPressCurve = curve;
    EXPECT_TRUE(Idle(wheel));
    EXPECT_FLOAT_EQ(wheel.airVolume, 15.0f);

    chasis().InflarTyre(wheel, 110);
    Seconds(0.5f);
    ASSERT_TRUE(wheel.isBeingInflated);
    wheel.status = game::WheelStatus::SoloLlanta;
    Frames(2);
    EXPECT_TRUE(Idle(wheel));
}
