/*
 * Checks curve evaluation, key editing and tangent smoothing against values worked out by hand.
 * Evaluation finds the segment around a time and blends its two keys with a cubic Hermite, using
 * the left key's out tangent and the right key's in tangent; outside the keys the end values hold.
 * Those results rely on the keys staying in time order, which is why adding and moving keys are
 * tested through the indices they return.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using namespace engine;

namespace {
struct Case {
    float t;
    float expected;
};
}  // namespace

TEST(AnimationCurve, HermiteAgainstHandComputedValues) {
    // k0 = (1, 2) out 3, k1 = (3, 0) in -1; dt = 2 so the scaled tangents are 6 and -2.
    AnimationCurve c({Keyframe(1, 2, 0, 3), Keyframe(3, 0, -1, 0)});
    // Here s = (t - 1) / 2, and the weights apply to start value, start tangent, end value and end
    // tangent. At t = 1.5 the terms are 1.6875 + 0.84375 + 0 + 0.09375 = 2.625, above both keys
    // because the curve leaves k0 upwards.
    const Case cases[] = {
        {0.0f, 2.0f},    // before the first key: clamped
        {1.0f, 2.0f},    // on k0
        {1.5f, 2.625f},  // s=.25: .84375*2 + .140625*6 + .15625*0 - .046875*-2
        {2.0f, 2.0f},    // s=.5:  .5*2 + .125*6 + .5*0 - .125*-2
        {2.5f, 0.875f},  // s=.75: .15625*2 + .046875*6 + .84375*0 - .140625*-2
        {3.0f, 0.0f},    // on k1
        {9.0f, 0.0f},    // after the last key: clamped
    };
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
}

TEST(AnimationCurve, EaseInOutAndLinear) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Flat end tangents reduce the cubic to 3s^2 - 2s^3: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    const Case easeCases[] = {
        {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {-1.0f, 0.0f}, {2.0f, 1.0f}};
    for (const Case& k : easeCases) EXPECT_NEAR(ease.Evaluate(k.t), k.expected, 1e-6f) << "t=" << k.t;

    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // 0.125 is exact in binary, so the loop reaches 2.0 itself and covers the last key.
    for (float t = 0.0f; t <= 2.0f; t += 0.125f) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << "t=" << t;
    EXPECT_EQ(line.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(5.0f), 4.0f);

    AnimationCurve constant = AnimationCurve::Constant(0, 3, 7);
    EXPECT_EQ(constant.Evaluate(1.3f), 7.0f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    AnimationCurve one;
    one.AddKey(2.0f, 5.0f);
    EXPECT_EQ(one.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 5.0f);
    EXPECT_EQ(one.Evaluate(10.0f), 5.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c;
    // The return value is the index where the key landed, so time 0 goes in front of 2 and also
    // yields 0.
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(c.AddKey(3.0f, 30.0f), 3);
    EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);  // same time: refused
    ASSERT_EQ(c.length(), 4);
    for (int i = 0; i < c.length(); ++i) {
        EXPECT_EQ(c[i].time, static_cast<float>(i));
        EXPECT_EQ(c[i].value, 10.0f * i);
    }
    // AddKey(time, value) uses flat tangents: halfway between two keys is the average.
    EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.25f), 10.0f * 0.15625f, 1e-5f);

    // With time 0 taken out, 1, 2 and 3 remain, and 2.5 slots in at index 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, 25.0f)), 2);
    EXPECT_EQ(c[2].time, 2.5f);
    EXPECT_EQ(c[0].time, 1.0f);
    // A refused move returns the key's old index, unlike a refused AddKey, which returns -1.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 1.0f)), 0);  // time taken: unchanged
    EXPECT_EQ(c[0].time, 1.0f);
    c.RemoveKey(0);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys().front().time, 2.0f);
}

TEST(AnimationCurve, InfiniteTangentIsAStep) {
    // Plain Hermite arithmetic would turn an infinite tangent into infinity or NaN; instead the
    // left value holds until the next key's time.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(c.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    AnimationCurve d({Keyframe(0, 1, 0, 0), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(d.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, SmoothTangents) {
    AnimationCurve c({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 3)});
    // Slopes beside key 1 are 1 and 2. Weight 0 averages them to 1.5, weight 1 leaves the incoming
    // slope 1, and an end key takes the slope of its only segment.
    c.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(c[1].inTangent, 1.5f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 1.5f);
    c.SmoothTangents(1, 1.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 1.0f);
    c.SmoothTangents(0, 0.0f);
    EXPECT_FLOAT_EQ(c[0].outTangent, 1.0f);
    c.SmoothTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(c[2].inTangent, 2.0f);
}
