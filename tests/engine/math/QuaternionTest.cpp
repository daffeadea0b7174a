/*
 * Fixes the rotation conventions: angles in degrees, a positive turn about up taking forward to
 * right, and Euler angles applied z, then x, then y. Most checks rotate a known axis and compare
 * where it lands, or compare two rotations while ignoring the sign of the quaternion. Euler angles
 * are checked by rebuilding the rotation from them, since different triples can describe the same
 * one. Degenerate input, such as zero, parallel or opposite directions, is covered next to the
 * ordinary cases.
 */
#include <cmath>
#include <vector>

#include "TestHelpers.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {
constexpr float kTol = 1e-5f;
}

TEST(Quaternion, AngleAxisUpTurnsForwardToRight) {
    EXPECT_VEC3_NEAR(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right(), kTol);
    EXPECT_VEC3_NEAR(Quaternion::AngleAxis(-90, Vector3::up()) * Vector3::forward(), Vector3::left(), kTol);
}

TEST(Quaternion, EulerSingleAxes) {
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), kTol);
    // A positive pitch tips forward downwards, so looking up needs a negative x angle.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), kTol);
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward(), kTol);
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), kTol);
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 0, 90) * Vector3::up(), Vector3::left(), kTol);
    EXPECT_VEC3_NEAR(Quaternion::Euler(Vector3(0, 180, 0)) * Vector3::forward(), Vector3::back(), kTol);
}

// Z is applied first, then X, then Y (about the fixed axes): Euler = qy * qx * qz.
TEST(Quaternion, EulerOrderIsZThenXThenY) {
    // X(90): up -> forward, then Y(90): forward -> right. (Y first would leave forward.)
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right(), kTol);
    // Z(90): right -> up, then X(90): up -> forward. (X first would give up.)
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward(), kTol);
    // Z(90): right -> up, then Y leaves up. (Y first would give back.)
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up(), kTol);
    // All three: right -> up -> forward -> right; up -> left -> left -> forward.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    EXPECT_VEC3_NEAR(q * Vector3::right(), Vector3::right(), kTol);
    EXPECT_VEC3_NEAR(q * Vector3::up(), Vector3::forward(), kTol);
    // Same as the explicit product.
    Quaternion product = Quaternion::AngleAxis(30, Vector3::up()) *
                         Quaternion::AngleAxis(20, Vector3::right()) *
                         Quaternion::AngleAxis(10, Vector3::forward());
    EXPECT_SAME_ROTATION(Quaternion::Euler(20, 30, 10), product);
    // Hand-computed combined rotation: Euler(30, 45, 0) * forward.
    float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = std::sin(30 * Mathf::Deg2Rad);
    float c45 = std::cos(45 * Mathf::Deg2Rad), s45 = std::sin(45 * Mathf::Deg2Rad);
    // X(30) tips forward to (0, -s30, c30), then Y(45) shares the c30 part between x and z and
    // leaves y alone.
    EXPECT_VEC3_NEAR(Quaternion::Euler(30, 45, 0) * Vector3::forward(), Vector3(s45 * c30, -s30, c45 * c30),
                     kTol);
}

TEST(Quaternion, EulerAnglesKnownValues) {
    EXPECT_VEC3_NEAR(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f);
    // Angles are reported from 0 up to 360, so -10 comes back as 350.
    EXPECT_VEC3_NEAR(Quaternion::Euler(-10, -20, -30).eulerAngles(), Vector3(350, 340, 330), 1e-3f);
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 370, 0).eulerAngles(), Vector3(0, 10, 0), 1e-3f);
    EXPECT_VEC3_NEAR(Quaternion::identity().eulerAngles(), Vector3(0, 0, 0), 0.0f);
    EXPECT_VEC3_NEAR(Quaternion::Euler(0, 180, 0).eulerAngles(), Vector3(0, 180, 0), 1e-3f);
    // At a pitch of -90 the y and z turns share one axis, and the angles are very sensitive to
    // rounding there, hence the wider tolerance.
    EXPECT_VEC3_NEAR(Quaternion::Euler(-90, 0, 0).eulerAngles(), Vector3(270, 0, 0), 1e-2f);
}

TEST(Quaternion, EulerAnglesRoundTripInRange) {
    // The list mixes poles (x of 90, -90 and 270), whole extra turns, and a tiny negative angle
    // that must come back below 360. Some triples cannot return unchanged: (120, 30, 40) is the
    // same rotation as (60, 210, 220). That is why the loop compares rotations and checks the
    // angles for range only.
    const std::vector<Vector3> cases = {
        {0, 0, 0},      {45, 0, 0},      {0, 45, 0},   {0, 0, 45},    {30, 60, 90},    {-30, 200, 10},
        {89, 10, 20},   {90, 30, 0},     {-90, 30, 0}, {120, 30, 40}, {359, 359, 359}, {10, -720, 45},
        {270, 90, 180}, {0, 0, -0.001f}, {180, 0, 0},  {5, 175, 185},
    };
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f) << e.x << "," << e.y << "," << e.z;
            EXPECT_LT(back[i], 360.0f) << e.x << "," << e.y << "," << e.z;
        }
        EXPECT_SAME_ROTATION(Quaternion::Euler(back), q);
        // The dot check above still passes at about half a degree of error; this one narrows it to
        // 0.05 degrees.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    // The view direction is the default up itself, so another up vector is given to settle the
    // roll.
    Quaternion up = Quaternion::LookRotation(Vector3::up(), Vector3::back());
    EXPECT_VEC3_NEAR(up * Vector3::forward(), Vector3::up(), kTol);
    EXPECT_VEC3_NEAR(up * Vector3::up(), Vector3::back(), kTol);
    EXPECT_VEC3_NEAR(up.eulerAngles(), Vector3(270, 0, 0), 1e-2f);
    Vector3 dir = Vector3(1, 2, 3).normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_VEC3_NEAR(q * Vector3::forward(), dir, kTol);
    // The rotated right axis stays level, which means it has no y component.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, kTol);  // no roll
    // Degenerate inputs.
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward and the default up are parallel here, so the roll is not determined by the input and
    // only the direction is checked.
    EXPECT_VEC3_NEAR(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(), kTol);
}

TEST(Quaternion, FromToRotation) {
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                         Quaternion::AngleAxis(90, Vector3::up()));
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(),
                     Vector3::forward(), kTol);
    Vector3 a = Vector3(1, -2, 0.5f).normalized();
    // For opposite vectors, a half turn about any perpendicular axis is a valid answer. The test
    // therefore checks where a lands, not which quaternion comes back.
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(a, -a) * a, -a, kTol);
    // Only direction counts: a vector three times as long needs no rotation.
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(a, a * 3.0f), Quaternion::identity());
    Vector3 b = Vector3(-3, 1, 2);
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(a, b) * a, b.normalized(), kTol);
}

TEST(Quaternion, Angle) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The two headings are 340 degrees apart one way and 20 the other; the shorter way is
    // expected.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);
    // An acos of a dot product one float step below 1 would give about 0.04 degrees, so this exact
    // comparison demands a true zero for equal inputs.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(1, 2, 3), Quaternion::Euler(1, 2, 3)), 0.0f);
}

TEST(Quaternion, SlerpAndLerp) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Halfway, the normalized straight blend and the arc meet by symmetry. At other fractions they
    // differ, so the quarter point below is checked for Slerp only.
    EXPECT_SAME_ROTATION(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    // Without the clamp, t = 2 carries on past b by the same 90 degrees again.
    EXPECT_SAME_ROTATION(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // Shortest path even when the second quaternion is negated.
    Quaternion nb(-b.x, -b.y, -b.z, -b.w);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_SAME_ROTATION(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
    // The step of 300 is larger than the 90 degrees left, so the result stops at b and does not
    // overshoot.
    EXPECT_SAME_ROTATION(Quaternion::RotateTowards(a, b, 300), b);
}

TEST(Quaternion, InverseCompositionAndAxis) {
    Quaternion q = Quaternion::Euler(12, -70, 33), r = Quaternion::Euler(-40, 5, 100);
    EXPECT_SAME_ROTATION(q * Quaternion::Inverse(q), Quaternion::identity());
    Vector3 v(0.3f, -2, 5);
    // In a product the right-hand rotation acts first, just as in the nested form.
    EXPECT_VEC3_NEAR((q * r) * v, q * (r * v), 1e-4f);
    EXPECT_VEC3_NEAR(Quaternion::Inverse(q) * (q * v), v, 1e-4f);
    float angle;
    Vector3 axis;
    // Both arguments are outputs. The angle comes back in degrees and the axis at unit length,
    // although the axis passed in was not normalized.
    Quaternion::AngleAxis(75, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_VEC3_NEAR(axis, Vector3(1, 1, 0).normalized(), 1e-4f);
    EXPECT_TRUE(Quaternion::Euler(1, 2, 3) == Quaternion::Euler(1, 2, 3));
    // One degree apart gives a dot product of about 0.99996, so equality has to be tighter than
    // that.
    EXPECT_TRUE(Quaternion::Euler(1, 2, 3) != Quaternion::Euler(1, 2, 4));
    EXPECT_EQ(Quaternion().w, 1.0f);
}
