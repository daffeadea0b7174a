// The chassis of a truck on the test ground: steering, the coupled state, fuel, tyre services and the
// tyre model's pressure, wear and grip. The tyre inflator runs on the looks: tests/game/presentation.

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "game/data/ResourcesManager.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

namespace {

// The expected numbers below (the 40 degree lock, the 1000 and 200 wheel masses, the 110 pressure)
// belong to this truck, so naming another one here means checking them all again.
constexpr const char* kTractor = "Kordane_K420";

// The accessors go through `vehicle`, so a test must call Spawn first and stop if it returns null.
// Index 0 is the front axle and 1 the rear.
class ChasisTest : public TruckOnGround {
  protected:
    game::Chasis& chasis() { return vehicle->chasis; }
    game::Axle& front() { return vehicle->chasis.axles[0]; }
    game::Axle& rear() { return vehicle->chasis.axles[1]; }
};

}  // namespace

TEST_F(ChasisTest, SteeringTurnsTheOuterWheelLessByHalfTheAckermannShare) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // The angles in the table are worked out from these two values; if the truck's data changes,
    // the test stops here instead of failing in every case.
    ASSERT_EQ(chasis().maxSteerAngle, 40);
    ASSERT_FLOAT_EQ(chasis().ackerman, 0.2f);
    struct Case {
        float input, left, right, percent;
    };
    // Positive input makes the right wheel the inner one, which takes the full angle. The outer
    // one loses half of 0.2: 40 × (1 - 0.1) = 36, and at half input 20 × 0.9 = 18.
    const Case cases[] = {
        {1.0f, 36.0f, 40.0f, 100.0f},
        {-1.0f, -40.0f, -36.0f, -100.0f},
        {0.5f, 18.0f, 20.0f, 50.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        input->held.steerInput = c.input;
        Frames(2);
        EXPECT_NEAR(front().leftWheel.wc->steerAngle(), c.left, 1e-4f);
        EXPECT_NEAR(front().rightWheel.wc->steerAngle(), c.right, 1e-4f);
        EXPECT_NEAR(chasis().steerAnglePercent, c.percent, 1e-3f);
        // The rear axle does not steer.
        EXPECT_FLOAT_EQ(rear().leftWheel.wc->steerAngle(), 0.0f);
    }
}

TEST_F(ChasisTest, CouplingATrailerLoadsTheSuspensionAndUncouplingRestoresIt) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    const float normal = chasis().normalWeight;
    ASSERT_FLOAT_EQ(vehicle->rb->mass(), normal);
    // 15 % of a 7000 kg trailer rests on the fifth wheel.
    chasis().SetStatusWeighted(true, 1050.0f);
    // The load goes on top of the normal weight, while the springs, wheel mass and centre of mass
    // switch to a second set of values.
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), normal + 1050.0f);
    EXPECT_EQ(chasis().weightStatus, game::WeightStatus::Weighted);
    EXPECT_FLOAT_EQ(rear().leftWheel.wc->suspensionSpring().spring,
                    static_cast<float>(rear().axleSpecs->springLoaded));
    EXPECT_FLOAT_EQ(rear().leftWheel.wc->mass(), 1000.0f);
    EXPECT_EQ(vehicle->rb->centerOfMass(), chasis().comWeighted->localPosition());
    chasis().SetStatusWeighted(false, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->rb->mass(), normal);
    EXPECT_FLOAT_EQ(rear().leftWheel.wc->suspensionSpring().spring,
                    static_cast<float>(rear().axleSpecs->spring));
    EXPECT_FLOAT_EQ(rear().leftWheel.wc->mass(), 200.0f);
    EXPECT_EQ(vehicle->rb->centerOfMass(), chasis().com->localPosition());
}

TEST_F(ChasisTest, TowQuotePatchesPuncturesAndPaysMissingTyresThenTheTowRefitsThemAll) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Wheel& punctured = front().leftWheel;
    game::Wheel& missing = rear().rightWheel;
    punctured.status = game::WheelStatus::Pinchada;
    punctured.airLeak = 0.2f;
    // A distance other than zero, so that the zero expected after the removal shows that
    // SacarNeumatico cleared it.
    missing.kms = 1234.0;
    chasis().SacarNeumatico(missing, true);
    EXPECT_EQ(missing.status, game::WheelStatus::SoloLlanta);
    EXPECT_FLOAT_EQ(missing.wc->radius(), missing.rimSpecs->wcRadius);
    EXPECT_TRUE(missing.destroyedTyre->activeSelf());
    EXPECT_EQ(missing.kms, 0.0);

    // x totals the patches and y the new tyres. With one wheel in each state, each part must equal
    // exactly one price.
    const engine::Vector2 quote = chasis().GetTyresStatus();
    EXPECT_FLOAT_EQ(quote.x, static_cast<float>(game::ResourcesManager::Options()->priceParcheCubierta));
    EXPECT_FLOAT_EQ(quote.y, static_cast<float>(missing.tyreSpecs->price));

    // This wheel is neither punctured nor stripped, so its distance must survive the refit that
    // every wheel goes through.
    rear().leftWheel.kms = 500.0;
    chasis().TowRepairAllTyres();
    for (const game::Axle& axle : chasis().axles) {
        // Taking addresses lets the loop check the truck's own wheels without copying them.
        for (const game::Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            EXPECT_EQ(wheel->status, game::WheelStatus::Normal);
            EXPECT_FLOAT_EQ(wheel->airVolume, 20.0f);
            EXPECT_FLOAT_EQ(wheel->airLeak, 0.0f);
            ASSERT_NE(wheel->tyreModel.get(), nullptr);
        }
    }
    EXPECT_EQ(rear().leftWheel.kms, 500.0) << "a refitted tyre keeps its wear";
    EXPECT_EQ(chasis().GetTyresStatus(), engine::Vector2(0.0f, 0.0f));
}

TEST_F(ChasisTest, TyrePressureFollowsTheAirAndTheTemperatureAndALeakEmptiesIt) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Wheel& wheel = rear().leftWheel;
    const engine::AnimationCurve& curve = game::ResourcesManager::Options()->tyreTempVsPressCurve;
    Frames(2);
    // With 20 units of air, 110 means the curve gives about 20 at this temperature: 20 × 20 ×
    // 0.275.
    EXPECT_NEAR(wheel.airPressure, wheel.airVolume * curve.Evaluate(wheel.temperature) * 0.275f, 1e-3f);
    EXPECT_NEAR(wheel.airPressure, 110.0f, 1.0f) << "full tyre at 20 degrees";
    // Half the air a second at most: 1 % a 0.02 s step.
    wheel.PunctureTyre(100.0f);
    EXPECT_FLOAT_EQ(wheel.airLeak, 0.5f);
    // Read after the puncture and just before a single frame, so the ratio below covers exactly
    // one step of leaking.
    const float volume = wheel.airVolume;
    Frames(1);
    EXPECT_NEAR(wheel.airVolume, volume * 0.99f, 1e-4f);
    Seconds(6.0f);
    EXPECT_LT(wheel.airPressure, 40.0f);
    // A flat tyre rolls on its deflated radius.
    EXPECT_NEAR(wheel.wc->radius(), wheel.tyreSpecs->radiusDeflated, 1e-3f);
    // The patch also restores the air: pressure and radius are back two frames later with no
    // separate inflating call.
    wheel.PatchTyre();
    Frames(2);
    EXPECT_EQ(wheel.status, game::WheelStatus::Normal);
    EXPECT_NEAR(wheel.airPressure, 110.0f, 1.0f);
    EXPECT_NEAR(wheel.wc->radius(), wheel.tyreSpecs->radius, 1e-3f);
}

TEST_F(ChasisTest, TyreHealthFollowsTheDistanceAgainstItsLifeAndSetsTheGrip) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::Wheel& wheel = front().rightWheel;
    const double life = wheel.tyreSpecs->usefulLife;
    struct Case {
        double share;
        float health;
        float grip;  // health factor of the stiffness: 0.8 + 0.2 × clamp01(health / 50)
    };
    // Health is 100 × (1 - share), held at 0 beyond the useful life. At 0.75 it is 25, so the grip
    // is 0.8 + 0.2 × 0.5 = 0.9; from 50 upwards grip is full. The zero share must stay first,
    // because it records the stiffness that the other cases are scaled from.
    const Case cases[] = {{0.0, 100.0f, 1.0f}, {0.5, 50.0f, 1.0f}, {0.75, 25.0f, 0.9f}, {1.5, 0.0f, 0.8f}};
    float fullGrip = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        wheel.kms = life * c.share;
        // The distance is written directly, so a frame has to run before health and stiffness
        // reflect it.
        Frames(1);
        EXPECT_NEAR(wheel.health, c.health, 1e-3f);
        if (c.share == 0.0) fullGrip = wheel.wc->sidewaysFriction().stiffness;
        EXPECT_NEAR(wheel.wc->sidewaysFriction().stiffness, fullGrip * c.grip, 1e-4f);
    }
    // Standing still wears nothing, however hot.
    wheel.kms = 0.0;
    // Only the heat is raised while the truck stands, and the exact comparison with zero would
    // catch even a tiny amount of wear.
    wheel.temperature = 150.0f;
    Frames(20);
    EXPECT_EQ(wheel.kms, 0.0);
}
