// The trailer's set-up from its save record on the test ground: centre of mass, brake power, cargo
// and its model, the tyres' air and their drawn limits.

#include <cmath>

#include "TrailerOnGroundFixture.h"

namespace {

// Looks at direct children only, not deeper ones; each match adds 1, and no match gives 0.
int ChildrenNamed(const engine::Transform* t, const std::string& name) {
    int n = 0;
    for (const engine::Transform* child : t->children()) n += child->gameObject()->name() == name;
    return n;
}

}  // namespace

TEST_F(TrailerOnGround, AFreshTrailerStartsUncoupledOnItsUncoupledCentreOfMass) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::NotConnected);
    // Stays on until the delayed set-up, played by FinishSetUp, turns it off.
    EXPECT_TRUE(trailer->overrideIsAlignedToHook);
    ASSERT_TRUE(trailer->com && trailer->comConnected);
    // The two centres must differ, or the comparison below would pass with the coupled one in use
    // as well.
    ASSERT_NE(trailer->com->localPosition(), trailer->comConnected->localPosition());
    const engine::Vector3 centre = trailer->rb->centerOfMass();
    EXPECT_NEAR((centre - trailer->com->localPosition()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(TrailerOnGround, BrakePowerComesFromTheBrakedWheelsAndATrailerWithoutAnyHasNone) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    // Three axles with a left and a right wheel each.
    EXPECT_EQ(trailer->brake.QtyWheelsWithBrake(), 6);
    // Power per wheel from the tare as it stands at set-up: 9 N·m per kg over six wheels.
    EXPECT_EQ(trailer->brake.InitPower(), static_cast<int>(9.0f / 6.0f * 7200.0f));

    // The reset clears the first trailer and the ground with it, so the ground is laid again
    // before a second trailer is spawned in the same test.
    engine::Runtime::Reset();
    ResetGround();
    ASSERT_NE(SpawnTrailer(kCurtain, 0.0f, 0.0f, 0, {},
                           [](game::Trailer& t) {
                               // The brakes are taken off in beforeInit because the set-up counts
                               // the braked wheels; changing them afterwards would leave the count
                               // at 6.
                               for (game::TrailerAxle& axle : t.axles) axle.hasBrake = false;
                           }),
              nullptr);
    EXPECT_EQ(trailer->brake.QtyWheelsWithBrake(), 0);
    // The power is shared out over the braked wheels, so a count of zero must give 0 and not a
    // division by zero.
    EXPECT_EQ(trailer->brake.InitPower(), 0);
    EXPECT_FLOAT_EQ(trailer->brake.Power(), 0.0f);
    FinishSetUp(false, 0);
    Seconds(0.5f);
    for (const game::TrailerAxle& axle : trailer->axles) {
        // An infinite or NaN power would spread to the wheels and show here.
        EXPECT_TRUE(std::isfinite(axle.leftWheel.frenoAplicado));
        // Without brake power, what is left on the wheel is its tyre friction alone.
        EXPECT_FLOAT_EQ(axle.leftWheel.frenoAplicado, axle.leftWheel.tyreFriction);
    }
}

TEST_F(TrailerOnGround, LoadingAgainShowsOneCargoModelAndUnloadingTakesItAway) {
    ASSERT_NE(SpawnTrailer(kCurtain, 0.0f, 0.0f, 24000), nullptr);
    // The weight is given twice: SpawnTrailer writes it to the record and the job, FinishSetUp
    // loads it onto the trailer.
    FinishSetUp(true, 24000);
    engine::Transform* t = trailer->transform();
    EXPECT_EQ(ChildrenNamed(t, "Load"), 1);
    // 7200 kg tare plus 24000 kg cargo.
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 31200.0f);
    EXPECT_FLOAT_EQ(trailer->weight.totalMass, 31200.0f);
    trailer->LoadTrailer(true, 24000);
    // The released model is counted as gone only after a frame has run.
    Frames(1);
    EXPECT_EQ(ChildrenNamed(t, "Load"), 1) << "the first model is released, not stacked";
    trailer->LoadTrailer(false, 0);
    Frames(1);
    EXPECT_EQ(ChildrenNamed(t, "Load"), 0);
    // Back to the bare tare, so loading twice has left no cargo weight behind.
    EXPECT_FLOAT_EQ(trailer->rb->mass(), 7200.0f);
    EXPECT_EQ(trailer->weight.loadStatus, game::LoadStatus::Empty);
}

TEST_F(TrailerOnGround, ATyreSavedAsPressureIsGivenItsVolume) {
    ASSERT_NE(SpawnTrailer(kCurtain, 0.0f, 0.0f, 0,
                           [](game::TrailerSaveData& record) {
                               // A pressure with no volume and the flag off is the form that asks
                               // for migration; only this one tyre is changed.
                               record.axlesData[1]->tyreL->hasMigredFromPressureToVolume = false;
                               record.axlesData[1]->tyreL->airPressure = 110.0f;
                               record.axlesData[1]->tyreL->airVolume = 0.0f;
                           }),
              nullptr);
    const game::Wheel& wheel = trailer->axles[1].leftWheel;
    EXPECT_TRUE(wheel.hasMigredFromPressureToVolume);
    // 110 / 0.275 = 400, and 400 / 20 = 20.
    EXPECT_FLOAT_EQ(wheel.airVolume, 110.0f / 0.275f / 20.0f);
    EXPECT_TRUE(trailer->isMigrationFromPressureToVolumeDone);
}

TEST_F(TrailerOnGround, TyreLimitsAreDrawnByHealth) {
    ASSERT_NE(SpawnTrailer(), nullptr);
    struct Case {
        float health, pMin, pMax, tMin, tMax;
    };
    // One health value from each band. The ranges of neighbouring bands meet at their ends: 50
    // gives a pressure limit of 135 to 160, 90 gives 160 to 190.
    for (const Case& c : {Case{90, 160, 190, 150, 200}, Case{50, 135, 160, 110, 150},
                          Case{20, 120, 135, 100, 110}, Case{5, 110, 120, 90, 100}}) {
        // The limits are random, so one draw could fall inside the range by luck; twenty make a
        // wrong range likely to show.
        for (int draw = 0; draw < 20; ++draw) {
            for (game::TrailerAxle& axle : trailer->axles)
                axle.leftWheel.health = axle.rightWheel.health = c.health;
            trailer->SetRandomFailures();
            // The index goes round the three axles, so each of them is read six or seven times per
            // case.
            const game::Wheel& wheel = trailer->axles[draw % 3].rightWheel;
            EXPECT_GE(wheel.maxSupportedPressure, c.pMin) << c.health;
            EXPECT_LE(wheel.maxSupportedPressure, c.pMax) << c.health;
            EXPECT_GE(wheel.maxSupportedTemp, c.tMin) << c.health;
            EXPECT_LE(wheel.maxSupportedTemp, c.tMax) << c.health;
        }
    }
    EXPECT_TRUE(trailer->isRandomFailuresLoaded);
}

// A drawbar trailer's body turns on its dolly's turntable. A saved pose on the turntable is taken; a
// record whose saved pose is off it (written before the body was saved, or zero) puts the body on
// its own place, and the trailer stands on the ground instead of bursting apart.
TEST_F(TrailerOnGround, ADrawbarBodyStandsOnItsTurntableWhateverItsRecordSaved) {
    struct Case {
        const char* what;
        engine::Vector3 saved;  // m, the record's second-body position
        float savedYaw;         // degrees, the record's second-body yaw
        float expectYaw;        // degrees, the body's yaw on the dolly after the set-up
    };
    // The body's own place in the dolly's space, 3.2 m behind its origin.
    const engine::Vector3 turntable(0, 0, -3.2f);
    // The third pose lies about 2.2 m off the turntable, so its yaw is dropped together with its
    // position: 0 degrees is expected, not the saved 12.
    for (const Case& c : {Case{"never saved", engine::Vector3::zero(), 0.0f, 0.0f},
                          Case{"saved turned on its turntable", turntable, 12.0f, 12.0f},
                          Case{"saved off its turntable", engine::Vector3(0, 0.4f, -1.0f), 12.0f, 0.0f}}) {
        // Each case starts from an empty runtime, so no earlier trailer stands in the way of the
        // next.
        engine::Runtime::Reset();
        ResetGround();
        ASSERT_NE(SpawnTrailer("Ferrant_DrawbarTipper", 0.0f, 0.0f, 0,
                               [&](game::TrailerSaveData& record) {
                                   record.shouldSpawnFromHome = false;
                                   record.rb2LocalPosition = c.saved;
                                   record.rb2LocalRotation = engine::Quaternion::Euler(0, c.savedYaw, 0);
                               }),
                  nullptr)
            << c.what;
        ASSERT_TRUE(trailer->rb2) << c.what;
        FinishSetUp(false, 0);
        // Gives a body forced into a wrong pose time to be thrown about, which the position and
        // speed checks below would catch.
        Seconds(1.0f);
        engine::Transform* body = trailer->rb2->transform();
        EXPECT_LT((body->localPosition() - turntable).magnitude(), 0.1f) << c.what;
        const engine::Vector3 f = body->localRotation() * engine::Vector3::forward();
        // Takes the yaw from the turned forward vector, in degrees: at 12 degrees f is about
        // (0.21, 0, 0.98). A small turn to the left reads as -0.5 and not 359.5, so the tolerance
        // works around zero.
        EXPECT_NEAR(std::atan2(f.x, f.z) * 57.2958f, c.expectYaw, 1.0f) << c.what;
        EXPECT_LT(trailer->rb->velocity().magnitude(), 0.2f) << c.what << ": m/s of the dolly, standing";
        EXPECT_LT(trailer->rb2->velocity().magnitude(), 0.2f) << c.what << ": m/s of the body, standing";
    }
}
