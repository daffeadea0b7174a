/*
 * Checks the two, three and four component vectors: arithmetic, indexing, geometric helpers and
 * conversions between them. Most expected values are small enough to work out by hand and are
 * compared with the vectors' own tolerant equality. Cases without a natural answer, such as the
 * angle to a zero vector or a blend between opposite directions, have their chosen behaviour fixed
 * here.
 */
#include "TestHelpers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

TEST(Vector3, ArithmeticAndConstants) {
    Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_TRUE(a + b == Vector3(5, -3, 9));
    EXPECT_TRUE(a - b == Vector3(-3, 7, -3));
    EXPECT_TRUE(a * 2.0f == Vector3(2, 4, 6));
    EXPECT_TRUE(2.0f * a == Vector3(2, 4, 6));
    EXPECT_TRUE(a / 2.0f == Vector3(0.5f, 1, 1.5f));
    EXPECT_TRUE(-a == Vector3(-1, -2, -3));
    EXPECT_EQ(a[2], 3.0f);
    // Indexing returns a reference, so the write shows up in y.
    a[1] = 7;
    EXPECT_EQ(a.y, 7.0f);
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Vector3(0, 0, 5).normalized() == Vector3::forward());
    // A vector this short normalizes to zero, so callers must not count on unit length for tiny
    // input.
    EXPECT_TRUE(Vector3(0, 0, 1e-6f).normalized() == Vector3::zero());
    // Equality tolerance: squared distance < 1e-10.
    EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1 + 5e-6f, 1, 1));
    // An offset of 2e-5 squares to 4e-10, above the limit; the 5e-6 before it squares to 2.5e-11,
    // below it.
    EXPECT_TRUE(Vector3(1, 1, 1) != Vector3(1 + 2e-5f, 1, 1));
}

TEST(Vector3, Helpers) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    // A zero vector has no direction; the result is 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    // The axis decides the sign: about up, turning towards right is positive and towards left
    // negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f) == Vector3(5, 10, 15));
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f) == Vector3(10, 20, 30));
    EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {1, 2, 3}, 2.0f) == Vector3(2, 4, 6));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3) == Vector3(3, 0, 0));
    // Only 1 unit is left and the step is 3, so it stops at the target.
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3) == Vector3(1, 0, 0));
    // The length of the second vector cancels out: 8 / 4 gives 2, and 2 times (0,2,0) is (0,4,0).
    EXPECT_TRUE(Vector3::Project({3, 4, 5}, {0, 2, 0}) == Vector3(0, 4, 0));
    EXPECT_TRUE(Vector3::ProjectOnPlane({3, 4, 5}, {0, 1, 0}) == Vector3(3, 0, 5));
    EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::up()) == Vector3(1, 1, 0));
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 3, 4}) == Vector3(2, 6, 12));
    EXPECT_TRUE(Vector3::Min({1, 5, 3}, {2, 4, 6}) == Vector3(1, 4, 3));
    EXPECT_TRUE(Vector3::Max({1, 5, 3}, {2, 4, 6}) == Vector3(2, 5, 6));
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 10, 0}, 2) == Vector3(0, 2, 0));
    // Clamping only shortens; a vector already within the limit keeps its length.
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 1, 0}, 2) == Vector3(0, 1, 0));
    float h = std::sqrt(0.5f);
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f), Vector3(h, 0, h), 1e-5f);
    // Length is blended along with direction: halfway between 1 and 3 it is 2.
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
                     Vector3(h, 0, h) * 2.0f, 1e-5f);
    // Any direction perpendicular to both ends is a fair midpoint, so only length and
    // perpendicularity are checked.
    Vector3 opposite = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector3, SmoothDampConverges) {
    // SmoothDamp reads and updates vel on each call, so it has to live outside the loop; a fresh
    // one each step would lose the speed built up so far.
    Vector3 pos, vel;
    Vector3 target(5, -3, 2);
    // At 60 steps a second this runs for 10 seconds, 40 times the smoothing time.
    for (int i = 0; i < 600; ++i)
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_VEC3_NEAR(pos, target, 1e-3f);
}

TEST(Vector, Conversions) {
    Vector2 v2 = Vector3(1, 2, 3);
    EXPECT_TRUE(v2 == Vector2(1, 2));
    Vector3 v3 = Vector2(4, 5);
    EXPECT_TRUE(v3 == Vector3(4, 5, 0));
    Vector4 v4 = Vector3(1, 2, 3);
    // The added w is 0, so a converted vector would not pick up translation from a matrix.
    EXPECT_TRUE(v4 == Vector4(1, 2, 3, 0));
    EXPECT_TRUE(static_cast<Vector3>(Vector4(1, 2, 3, 4)) == Vector3(1, 2, 3));
    // The Vector2 is widened with z = 0, which leaves the z of 3 as it was.
    EXPECT_TRUE(Vector3(1, 2, 3) + Vector2(1, 1) == Vector3(2, 3, 3));
}

TEST(Vector2, Basics) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    // The perpendicular is a quarter turn counterclockwise, matching the positive sense of
    // SignedAngle.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()) == Vector2::up());
    EXPECT_TRUE(Vector2(1, 2) * Vector2(3, 4) == Vector2(3, 8));
    EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up()) == Vector2(1, 1));
}

TEST(Vector4, Basics) {
    Vector4 a(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(Vector4::Dot(a, a), 30.0f);
    EXPECT_TRUE(a * 2.0f == Vector4(2, 4, 6, 8));
    EXPECT_EQ(a[3], 4.0f);
    EXPECT_TRUE(Vector4::Lerp(Vector4::zero(), a, 0.5f) == Vector4(0.5f, 1, 1.5f, 2));
}
