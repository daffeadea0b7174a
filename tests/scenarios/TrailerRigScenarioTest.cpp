// A loaded 40-tonne rig of the catalogue under a scripted driver on the test ground: pulling away,
// a lane change at 80 km/h, a straight stop from 80 km/h and 20 m in reverse, with the coupling
// holding its offset, the trailer following without swinging and never jack-knifing.

#include <algorithm>
#include <cmath>

#include "TrailerScenarioFixture.h"

namespace {

constexpr const char* k6x2 = "Kordane_K480_6x2";
constexpr float kRad = 57.29578f;

}  // namespace

class TrailerRig : public TrailerScenario {
  protected:
    // 8.8 t of truck, 7.2 t of trailer and 24 t of cargo.
    bool SpawnFortyTonnes() { return SpawnRig(k6x2, kCurtain, 24000); }

    // Heading of the truck, radians, positive to the right of +z.
    float Heading() const {
        const engine::Vector3 f = vehicle->transform()->forward();
        return std::atan2(f.x, f.z);
    }
    float TrailerRoll() const {
        const engine::Vector3 right = trailer->transform()->right();
        return std::asin(std::clamp(right.y, -1.0f, 1.0f)) * kRad;
    }

    // One frame steering towards the line x = `lineX` along +z, throttle held as given.
    void SteerTowards(float lineX, float gain = 0.05f, float limit = 0.25f) {
        const float error = lineX - Position().x;
        input->held.steerInput = std::clamp(gain * error - 1.2f * Heading(), -limit, limit);
        engine::PlayerLoop::RunFrame(kDt);
    }

    // Tracks what the coupling does over a stretch of driving.
    struct Watch {
        float maxArticulation = 0.0f;   // degrees
        float maxKingpinOffset = 0.0f;  // m
        float maxRoll = 0.0f;           // degrees
        void Sample(const TrailerRig& rig) {
            maxArticulation = std::max(maxArticulation, std::fabs(rig.Articulation()));
            maxKingpinOffset = std::max(maxKingpinOffset, rig.KingpinOffset());
            maxRoll = std::max(maxRoll, std::fabs(rig.TrailerRoll()));
        }
    };
};

TEST_F(TrailerRig, AFortyTonneRigPullsAwayChangesLaneAt80AndStopsStraight) {
    ASSERT_TRUE(SpawnFortyTonnes());
    EXPECT_FLOAT_EQ(vehicle->rb->mass() + trailer->rb->mass(), 40000.0f);
    const float restOffset = KingpinOffset();
    ASSERT_TRUE(StartEngine());
    SelectForward();

    // Pulling away and up to 80 km/h, steering along the line x = 0.
    Watch pull;
    input->held.throttleType = game::InputType::Digital;
    input->held.throttleInput = 1.0f;
    const int maxFrames = static_cast<int>(180.0f / kDt);
    int frames = 0;
    for (; frames < maxFrames && Speed() < 80.0f; ++frames) {
        SteerTowards(0.0f);
        pull.Sample(*this);
    }
    ASSERT_GE(Speed(), 80.0f) << "after " << frames * kDt << " s";
    EXPECT_LT(pull.maxArticulation, 2.0f);
    EXPECT_LT(pull.maxKingpinOffset, restOffset + 0.05f) << "the coupling holds its offset under pull";
    EXPECT_GT(trailer->kmhRigidbody, 75.0f);

    // A lane change of 3.5 m to the right at 80 km/h.
    Watch lane;
    input->held.throttleType = game::InputType::Analog;
    const float startX = Position().x;
    for (int i = 0; i < static_cast<int>(14.0f / kDt); ++i) {
        input->held.throttleInput = std::clamp(0.3f + 0.08f * (80.0f - Speed()), 0.0f, 1.0f);
        SteerTowards(startX + 3.5f, 0.015f, 0.06f);
        lane.Sample(*this);
    }
    EXPECT_NEAR(Position().x - startX, 3.5f, 0.5f);
    EXPECT_GT(lane.maxArticulation, 0.2f) << "the trailer follows the truck through the change";
    EXPECT_LT(lane.maxArticulation, 6.0f);
    EXPECT_LT(lane.maxRoll, 4.0f);
    EXPECT_LT(lane.maxKingpinOffset, restOffset + 0.05f);
    // Settled in the new lane: no swinging left.
    float swing = 0.0f;
    for (int i = 0; i < static_cast<int>(3.0f / kDt); ++i) {
        SteerTowards(startX + 3.5f);
        swing = std::max(swing, std::fabs(Articulation()));
    }
    EXPECT_LT(swing, 0.6f);

    // Full brakes from 80 km/h, hands off the wheel.
    input->held.throttleInput = 0.0f;
    input->held.steerInput = 0.0f;
    input->held.brakeInput = 1.0f;
    const engine::Vector3 brakeStart = Position();
    const float heading = Heading();
    Watch stop;
    bool trailerBraked = false;
    const bool stopped = RunUntil(
        [&] {
            stop.Sample(*this);
            for (const game::TrailerAxle& axle : trailer->axles)
                trailerBraked = trailerBraked || axle.leftWheel.frenoAplicado > 1000.0f;
            return Speed() < 0.5f;
        },
        20.0f);
    ASSERT_TRUE(stopped);
    const engine::Vector3 travel = Position() - brakeStart;
    EXPECT_TRUE(trailerBraked) << "the trailer's own brakes work with the truck's";
    EXPECT_LT(travel.magnitude(), 90.0f);
    EXPECT_GT(travel.magnitude(), 25.0f);
    EXPECT_LT(std::fabs(Heading() - heading) * kRad, 2.0f) << "a straight stop";
    EXPECT_LT(std::fabs(travel.x - std::sin(heading) * travel.magnitude()), 1.0f);
    EXPECT_LT(stop.maxArticulation, 2.0f) << "no jack-knife";
    EXPECT_LT(stop.maxKingpinOffset, restOffset + 0.08f);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected);
}

TEST_F(TrailerRig, AFortyTonneRigReversesTwentyMetresInAStraightLine) {
    ASSERT_TRUE(SpawnFortyTonnes());
    const float restOffset = KingpinOffset();
    ASSERT_TRUE(StartEngine());
    input->held.gearboxMode = game::GearboxMode::Auto;
    input->Press(Request::GearDown);
    Frames(2);
    // Against the swing: the trailer turning right of the truck is met by steering left.
    const float kSteerGain = -0.2f;
    const engine::Vector3 start = Position();
    const engine::Vector3 back = -vehicle->transform()->forward();
    Watch reverse;
    input->held.throttleType = game::InputType::Analog;
    float travelled = 0.0f;
    for (int i = 0; i < static_cast<int>(90.0f / kDt) && travelled < 20.0f; ++i) {
        // A slow walking pace, steering against the trailer's swing.
        const float speed = Speed();
        input->held.throttleInput = std::clamp(0.25f + 0.1f * (5.0f - speed), 0.0f, 0.6f);
        // A nudge of the wheel at the start, then steering against the trailer's swing.
        input->held.steerInput =
            travelled < 2.0f ? 0.1f : std::clamp(kSteerGain * Articulation(), -0.3f, 0.3f);
        engine::PlayerLoop::RunFrame(kDt);
        reverse.Sample(*this);
        travelled = engine::Vector3::Dot(Position() - start, back);
    }
    input->held.throttleInput = 0.0f;
    input->held.brakeInput = 1.0f;
    Seconds(2.0f);
    EXPECT_GE(travelled, 20.0f);
    const engine::Vector3 moved = Position() - start;
    EXPECT_LT(std::fabs(moved.x), 1.0f) << "a straight line";
    EXPECT_GT(reverse.maxArticulation, 0.5f) << "the nudge swung the trailer";
    EXPECT_LT(reverse.maxArticulation, 5.0f) << "no jack-knife";
    EXPECT_LT(reverse.maxKingpinOffset, restOffset + 0.05f);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected);
}
