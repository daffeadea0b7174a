/*
 * Checks small shared helpers: clock text, unit and text conversions, signed angles, lines and
 * planes, a PID controller, UTF-8 repair and the ray through the middle of the screen. Nearly all
 * tests are plain calls compared with values worked out by hand; the camera test alone builds an
 * engine scene, and resets the runtime before and after. Line and plane queries that fail return
 * false and set their output points to zero, so a caller must look at the result and not at the
 * point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/core/Epoch.h"
#include "game/core/PID.h"
#include "game/core/Utf8.h"
#include "game/data/VelkorMath.h"

using engine::Vector3;
using game::Epoch;
using game::Line;
using game::VelkorMath;

// 3725 s is 1 h, 2 min and 5 s. Zero minutes are dropped only when the hours are zero too, so 3600
// keeps its "00" minutes, and the seconds always stay, so 0 gives "00". Hours have no upper limit:
// 3 000 000 000 s is 833333 whole hours and 1200 s, which is 20 minutes.
TEST(EpochTest, ClockTextDropsEmptyHoursAndMinutes) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {3725, "01:02:05"},
        {125, "02:05"},
        {7, "07"},
        {0, "00"},
        {3600, "01:00:00"},
        {59, "59"},
        {60, "01:00"},
        {36000, "10:00:00"},
        {359999, "99:59:59"},
        // Past the 32-bit range of seconds.
        {int64_t{3'000'000'000}, "833333:20:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Epoch::ToStringHours(c.seconds), c.text) << c.seconds;
}

TEST(EpochTest, TimesPast2038StillCount) {
    const int64_t jan2038 = 2'147'483'647;  // 2038-01-19 03:14:07 UTC, the last second of 32 bits
    // The gap is 3600 + 60 s whichever time comes first, so the result carries no sign.
    EXPECT_EQ(Epoch::SecondsElapsed(jan2038 + 3600, jan2038 - 60), 3660);
    EXPECT_EQ(Epoch::SecondsElapsed(jan2038 - 60, jan2038 + 3600), 3660);
    const int64_t now = Epoch::Current();
    EXPECT_GT(now, int64_t{1'700'000'000});
    // With one argument the time is measured against the current clock, which may tick between the
    // two calls, hence the slack.
    EXPECT_LE(Epoch::SecondsElapsed(now), 2);
    EXPECT_EQ(Epoch::SecondsElapsed(now - 100, now), 100);
}

// A half goes to the even neighbour: 3.5 and 4.5 both give 4, 0.5 gives 0 and -4.5 gives -4. The
// asserts come first because the table proves this only if the float products are exact halves.
TEST(VelkorMathTest, MilesRoundHalvesToEven) {
    // Kilometre values whose product with 0.621371f is exactly a half.
    ASSERT_EQ(0.804672301f * 0.621371f, 0.5f);
    ASSERT_EQ(5.63270617f * 0.621371f, 3.5f);
    ASSERT_EQ(7.24205065f * 0.621371f, 4.5f);
    ASSERT_EQ(12.0700846f * 0.621371f, 7.5f);
    const struct {
        float km;
        int miles;
    } cases[] = {{1.0f, 1},        {4.0f, 2},        {100.0f, 62},       {0.804672301f, 0}, {5.63270617f, 4},
                 {7.24205065f, 4}, {12.0700846f, 8}, {-7.24205065f, -4}, {0.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(VelkorMath::ToMiles(c.km), c.miles) << c.km;
}

// The sign convention differs by axis. About X and Y the angle has the opposite sign to that
// component of the cross product: forward x right points to +Y, yet gives -90. About Z the signs
// agree: right x up points to +Z and gives +90.
TEST(VelkorMathTest, SignedAnglesOfDirectionsAndSegmentsHaveOppositeSigns) {
    const Vector3 forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    EXPECT_NEAR(VelkorMath::SignedAngle(forward, right, game::kAxisY), -90.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::SignedAngle(right, forward, game::kAxisY), 90.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::SignedAngle(forward, up, game::kAxisX), 90.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::SignedAngle(right, up, game::kAxisZ), 90.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::SignedAngle(up, right, game::kAxisZ), -90.0f, 1e-4f);
    // No axis (or an unknown one) leaves the angle unsigned.
    EXPECT_NEAR(VelkorMath::SignedAngle(forward, right, game::kAxisNone), 90.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::SignedAngle(right, forward, 3), 90.0f, 1e-4f);
    // A zero vector has no direction; the answer is 0 and not NaN.
    EXPECT_EQ(VelkorMath::SignedAngle(Vector3::zero(), right, game::kAxisY), 0.0f);

    const Vector3 a(3, 1, -2), b(-1, 4, 0.5f);
    for (int axis : {game::kAxisX, game::kAxisY, game::kAxisZ}) {
        const float directions = VelkorMath::SignedAngle(a, b, axis);
        // The overload for segments takes start and end points. The second segment starts at (1,
        // 1, 1), so the result is right only if each start is subtracted from its end.
        const float segments =
            VelkorMath::SignedAngle(Vector3::zero(), a, Vector3(1, 1, 1), Vector3(1, 1, 1) + b, axis);
        EXPECT_NEAR(directions, -segments, 1e-4f) << axis;
        // Two zero angles would also pass the check for opposite signs, so the angle must be
        // clearly different from zero.
        EXPECT_GT(std::abs(directions), 1.0f);
    }
}

// The side gives only the sign; the size is the full distance in space. For (1.5, 3, -4) that is
// sqrt(1.5² + 3²) = 3.354102. The point lies behind the ray's origin, so the ray is measured as an
// endless line.
TEST(VelkorMathTest, DistanceToRayIsSignedBySide) {
    const engine::Ray lane(Vector3(0, 0, 0), Vector3(0, 0, 1));
    EXPECT_NEAR(VelkorMath::DistanceToRayWithSign(lane, game::kAxisY, Vector3(2, 0, 5)), 2.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::DistanceToRayWithSign(lane, game::kAxisY, Vector3(-2, 0, 5)), -2.0f, 1e-4f);
    EXPECT_NEAR(VelkorMath::DistanceToRayWithSign(lane, game::kAxisY, Vector3(1.5f, 3, -4)), 3.354102f,
                1e-4f);
}

TEST(VelkorMathTest, LinesCrossOnlyWhenCoplanarAndNotParallel) {
    Vector3 p;
    EXPECT_TRUE(
        VelkorMath::LineIntersection(Line({0, 0, 0}, {1, 0, 0}, 1), Line({2, 0, -1}, {0, 0, 1}, 1), p));
    EXPECT_EQ(p, Vector3(2, 0, 0));
    // These two pass each other one unit apart in height. The point must be cleared, not left at
    // the (2, 0, 0) of the call before.
    EXPECT_FALSE(
        VelkorMath::LineIntersection(Line({0, 0, 0}, {1, 0, 0}, 1), Line({0, 1, 0}, {0, 0, 1}, 1), p));
    EXPECT_EQ(p, Vector3::zero());
    // Parallel lines share a plane but never meet; the different lengths of the directions must
    // not hide that.
    EXPECT_FALSE(
        VelkorMath::LineIntersection(Line({0, 0, 0}, {1, 0, 0}, 1), Line({0, 0, 3}, {2, 0, 0}, 1), p));

    Vector3 q1, q2;
    // Unlike an intersection, this works for lines that miss each other. Neither the starting
    // points, 5 along X and 7 along Z, nor the direction of length 2 shifts the result.
    EXPECT_TRUE(VelkorMath::ClosestPointsOnTwoLines(Line({5, 0, 0}, {1, 0, 0}, 1),
                                                    Line({0, 1, 7}, {0, 0, 2}, 1), q1, q2));
    EXPECT_EQ(q1, Vector3(0, 0, 0));
    EXPECT_EQ(q2, Vector3(0, 1, 0));
    // Opposite directions count as parallel too: no single pair of points is the closest.
    EXPECT_FALSE(VelkorMath::ClosestPointsOnTwoLines(Line({0, 0, 0}, {1, 0, 0}, 1),
                                                     Line({0, 1, 0}, {-3, 0, 0}, 1), q1, q2));
    EXPECT_EQ(q1, Vector3::zero());
    EXPECT_EQ(q2, Vector3::zero());
}

TEST(VelkorMathTest, RayMeetsPlaneOnlyInFront) {
    const engine::Plane ground(Vector3::up(), Vector3::zero());
    Vector3 hit;
    EXPECT_TRUE(VelkorMath::RayHitsPlane(engine::Ray({1, 10, 2}, {0, -1, 0}), ground, hit));
    EXPECT_EQ(hit, Vector3(1, 0, 2));
    // First a ray pointing away from the plane, then one running along it: neither meets it.
    EXPECT_FALSE(VelkorMath::RayHitsPlane(engine::Ray({1, 10, 2}, {0, 1, 0}), ground, hit));
    EXPECT_FALSE(VelkorMath::RayHitsPlane(engine::Ray({1, 10, 2}, {1, 0, 0}), ground, hit));
    EXPECT_EQ(hit, Vector3::zero());
}

TEST(VelkorMathTest, SmallHelpers) {
    // The limit is inclusive, and 0.5 is exact in binary, so the equality is a real one.
    EXPECT_TRUE(VelkorMath::IsNumberCloseTo(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(VelkorMath::IsNumberCloseTo(1.0f, 1.5f, 0.49f));
    EXPECT_EQ(VelkorMath::FlatVectorInAxis(Vector3(1, 2, 3), Vector3::up()), Vector3(1, 0, 3));
    // 100 km at 50 km/h takes 2 h, or 7200 s.
    EXPECT_FLOAT_EQ(VelkorMath::KmToSeconds(100, 50), 7200);
    EXPECT_FLOAT_EQ(VelkorMath::SecondsToHours(VelkorMath::HoursToSeconds(1.5f)), 1.5f);

    // Comma and point both serve as the decimal mark; spaces around the number, a leading plus and
    // an exponent are accepted.
    EXPECT_FLOAT_EQ(VelkorMath::StringToFloat("3,25"), 3.25f);
    EXPECT_FLOAT_EQ(VelkorMath::StringToFloat("3.25"), 3.25f);
    EXPECT_FLOAT_EQ(VelkorMath::StringToFloat(" -1,5 "), -1.5f);
    EXPECT_FLOAT_EQ(VelkorMath::StringToFloat("+2e3"), 2000.0f);
    engine::LogCapture capture;
    // Bad text gives 0, the same as a real zero, so only the warning tells them apart. The whole
    // text must be a number: "4 5" is not read as 4.
    for (const char* bad : {"", "abc", "1,2,3", "4 5"})
        EXPECT_EQ(VelkorMath::StringToFloat(bad), 0.0f) << bad;
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "is not a number"), 4);
}

TEST(PIDTest, StepInputDrivesTheOutputToTheSetpoint) {
    // With gains of 1, 0.5 and 0.1, the first step gives 1 + 0.5 * 0.02 + 0.1 * 1 / 0.02 = 6.01.
    // In the second the error has not changed, so the derivative term is gone and the integral has
    // grown to 0.04: 1.02.
    game::PID pid(1.0f, 0.5f, 0.1f);
    const float dt = 0.02f;
    // The first step sees the whole jump in the derivative.
    EXPECT_NEAR(pid.Update(1, 0, dt), 1 + 0.5f * 0.02f + 0.1f * 1 / 0.02f, 1e-4f);
    EXPECT_NEAR(pid.Update(1, 0, dt), 1 + 0.5f * 0.04f, 1e-4f);
    EXPECT_FLOAT_EQ(pid.lastError, 1);

    // Closing the loop on a plant that integrates the output settles at the setpoint.
    game::PID loop(2.0f, 0.5f, 0.05f);
    float actual = 0;
    // Each output acts as a speed for one step; 1000 steps of 0.02 s leave 20 s to settle.
    for (int i = 0; i < 1000; ++i) actual += loop.Update(1, actual, dt) * dt;
    EXPECT_NEAR(actual, 1.0f, 1e-3f);
}

// A step of zero seconds would divide by zero in the derivative, so that term must drop out. The
// integral stays at 0.02, and the output is 2 + 0.5 * 0.02 = 2.01.
TEST(PIDTest, StepOfNoTimeGivesAFiniteOutput) {
    game::PID pid(1.0f, 0.5f, 0.1f);
    pid.Update(1, 0, 0.02f);
    const float integral = pid.integral;
    const float paused = pid.Update(2, 0, 0.0f);
    EXPECT_TRUE(std::isfinite(paused));
    EXPECT_FLOAT_EQ(paused, 2 + 0.5f * integral);
    EXPECT_FLOAT_EQ(pid.integral, integral);
}

// A byte that can be no part of a valid sequence becomes one U+FFFD, so ED A0 80 gives three. The
// start of a valid sequence that is cut short becomes a single one, as E2 82 does. After a bad
// continuation reading resumes at that byte, which is why the "(" survives.
TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Ruta 40 \xE2\x82\xAC \xF0\x9F\x9A\x9A",
         "Ruta 40 \xE2\x82\xAC \xF0\x9F\x9A\x9A"},  // well-formed stays
        {"\xC3\x28", r + "("},                      // bad continuation
        {"\xC0\xAF", r + r},                        // overlong
        {"\xED\xA0\x80", r + r + r},                // surrogate
        {"ab\xE2\x82", "ab" + r},                   // cut at the end
        {"\xF4\x90\x80\x80", r + r + r + r},        // above U+10FFFF
        {"\xFF", r},
    };
    for (const auto& c : cases) EXPECT_EQ(game::Utf8::Decode(c.bytes), c.text) << c.bytes;
    std::string appended;
    // One code point for each encoded length, from one byte to four.
    for (uint32_t cp : {0x41u, 0xF1u, 0x20ACu, 0x1F69Au}) game::Utf8::Append(appended, cp);
    EXPECT_EQ(appended, "A\xC3\xB1\xE2\x82\xAC\xF0\x9F\x9A\x9A");
}

TEST(VelkorMathCameraTest, ScreenCentreRayMeetsTheGround) {
    engine::Runtime::Reset();
    const engine::Plane ground(Vector3::up(), Vector3::zero());
    EXPECT_EQ(VelkorMath::RaycastFromCameraCenterToPlane(ground), Vector3::zero()) << "no camera";

    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition(Vector3(3, 10, -2));
    eye->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // looking straight down
    const Vector3 hit = VelkorMath::RaycastFromCameraCenterToPlane(ground);
    // The camera stands 10 units above the ground, so a tiny tilt of the ray shifts the hit
    // sideways; x and z therefore get more tolerance than the height.
    EXPECT_NEAR(hit.x, 3, 0.05f);
    EXPECT_NEAR(hit.y, 0, 1e-4f);
    EXPECT_NEAR(hit.z, -2, 0.05f);
    // Looking up, the ground is behind the camera.
    eye->transform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
    // A miss returns the same zero vector as having no camera, and a real hit at the origin looks
    // no different.
    EXPECT_EQ(VelkorMath::RaycastFromCameraCenterToPlane(ground), Vector3::zero());
    engine::Runtime::Reset();
}
