/*
 * Checks the scalar maths helpers, mostly through small tables whose rows hold the arguments
 * followed by the expected result. The emphasis is on edges: wrapping of negative input, angles
 * crossing 360, equal interpolation ends, ties in rounding and steps that would overshoot.
 * Smoothing and noise are tested by properties such as monotonic approach, range and continuity,
 * along with a few exact values.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

using namespace engine;

namespace {
struct Case2 {
    float a, b, expected;
};
struct Case3 {
    float a, b, c, expected;
};
}  // namespace

TEST(Mathf, Repeat) {
    // Wrapping subtracts floor(a / b) * b, so -0.5 with length 2 becomes 1.5, and a full length
    // wraps to 0.
    const Case2 cases[] = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {0, 3, 0},
                           {-3, 3, 0},      {370, 360, 10},   {1, 3, 1}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
}

TEST(Mathf, PingPong) {
    // The pattern has a period of twice the length: 2.5 folds back to 4 - 2.5 = 1.5.
    const Case2 cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {2.5f, 2, 1.5f},
                           {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
}

TEST(Mathf, DeltaAngleAndAngles) {
    // The signed result goes from a to b the short way: 340 becomes -20, while a half turn comes
    // out as +180.
    const Case2 cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180},
                           {1080, 90, 90}, {0, -90, -90}, {45, 45, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " " << c.b;
    // The result is not wrapped back below 360: 350 + 20 * 0.5 = 360.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A step larger than the remaining 20 degrees returns the target as passed, 10 rather than
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, InverseLerpAndLerp) {
    // The third column is the value to locate: 12 between 20 and 10 gives -8 / -10 = 0.8. Equal
    // ends give 0, where the plain formula would divide by zero.
    const Case3 cases[] = {{10, 20, 15, 0.5f}, {10, 20, 5, 0},     {10, 20, 25, 1},
                           {20, 10, 15, 0.5f}, {20, 10, 12, 0.8f}, {5, 5, 5, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::InverseLerp(c.a, c.b, c.c), c.expected, 1e-6f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 0.3f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
}

TEST(Mathf, MoveTowards) {
    // The third column is the largest step, and its direction follows the target.
    const Case3 cases[] = {{0, 10, 3, 3}, {0, 2, 3, 2}, {5, 0, 1, 4}, {-1, -1, 1, -1}, {0, 10, 10, 10}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float x = 0.0f, vel = 0.0f;
    float previous = x;
    for (int i = 0; i < 300; ++i) {
        // The velocity is updated through its argument and must be kept between calls; each value
        // moves along or stays, never passing 10.
        x = Mathf::SmoothDamp(x, 10.0f, vel, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // First step of the reference formula: omega = 2/0.3, x = omega*dt, spring step by hand.
    float v = 0.0f;
    float first = Mathf::SmoothDamp(0.0f, 10.0f, v, 0.3f, Mathf::Infinity, 0.1f);
    float omega = 2.0f / 0.3f, k = omega * 0.1f;
    // The polynomial approximates exp(k), making e the decay over one step. With k = 0.667, e is
    // about 0.513 and the first position about 1.45.
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float temp = (0.0f + omega * -10.0f) * 0.1f;
    EXPECT_NEAR(first, 10.0f + (-10.0f + temp) * e, 1e-5f);
    EXPECT_NEAR(v, (0.0f - omega * temp) * e, 1e-4f);
    // maxSpeed limits the step.
    float lv = 0.0f;
    // A speed of 1 for 0.1 seconds allows roughly 0.1 of travel, so 0.2 is a loose bound.
    float limited = Mathf::SmoothDamp(0.0f, 100.0f, lv, 1.0f, 1.0f, 0.1f);
    EXPECT_LT(limited, 0.2f);
    // Angles take the short way round.
    float av = 0.0f, a = 350.0f;
    for (int i = 0; i < 600; ++i)
        a = Mathf::SmoothDampAngle(a, 10.0f, av, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
    // Ending above 350 shows that the angle climbed through 360 instead of falling to 10.
    EXPECT_GT(a, 350.0f);
}

TEST(Mathf, RoundIsHalfToEven) {
    // The second column is unused here and stays 0.
    const Case2 cases[] = {{2.5f, 0, 2},  {3.5f, 0, 4},   {-2.5f, 0, -2}, {-3.5f, 0, -4},
                           {0.5f, 0, 0},  {1.5f, 0, 2},   {2.4f, 0, 2},   {2.6f, 0, 3},
                           {-0.4f, 0, 0}, {-1.6f, 0, -2}, {1e9f, 0, 1e9f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.a), c.expected) << c.a;
        EXPECT_EQ(Mathf::RoundToInt(c.a), static_cast<int>(c.expected)) << c.a;
    }
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-1.1f), -2);
}

TEST(Mathf, MiscHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0, 1), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Min(3, 1, 2), 1);
    EXPECT_EQ(Mathf::Max(1.0f, 4, 2.5f), 4.0f);
    EXPECT_EQ(Mathf::Min({4.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, because the usual n & (n - 1) test would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    // 6 is equally far from 4 and 8, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
}

TEST(Mathf, PerlinNoise) {
    // Each starts at the opposite end of the range, so the samples pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            float n = Mathf::PerlinNoise(i * 0.137f, j * 0.091f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    // Proves that the noise really varies; a constant 0.5 would pass the range checks above.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);  // lattice points
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
    EXPECT_NEAR(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3001f, 2.7f), 1e-3f);  // continuous
}

TEST(Mathf, ColorSpace) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404114f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.3f)), 0.3f, 1e-5f);
}
