/*
 * Checks that the random generator is repeatable and keeps its range limits. Fixed seeds are
 * compared with stored sequences, and the static Random is shown to follow the same sequence as a
 * RandomGenerator with the same seed. Range limits differ by type: integer ranges leave out the
 * maximum, while float ranges can return both ends.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/math/Random.h"

using namespace engine;

TEST(Random, GoldenSequenceForSeed) {
    // xorshift128 with the usual seeding; values computed independently.
    RandomGenerator g(42);
    const uint32_t expected[] = {4076870683u, 2922739962u, 1700172395u, 2620808347u, 1864723394u};
    for (uint32_t e : expected) EXPECT_EQ(g.NextUInt(), e);
    RandomGenerator v(12345);
    const uint32_t bits[] = {4922860u, 7546060u, 4467071u, 7679650u, 2162029u};
    // The divisor is 2^23 - 1, so a 23-bit draw of all ones gives exactly 1.
    for (uint32_t b : bits) EXPECT_EQ(v.value(), static_cast<float>(b) / 8388607.0f);
    RandomGenerator r(7);
    const int ints[] = {40, 88, 63, 79, 50};
    for (int i : ints) EXPECT_EQ(r.Range(10, 100), i);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(1234);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::value());
    Random::InitState(1234);
    RandomGenerator g(1234);
    for (int i = 0; i < 100; ++i) {
        float v = Random::value();
        EXPECT_EQ(v, a[static_cast<size_t>(i)]);
        EXPECT_EQ(g.value(), v);
    }
    RandomGenerator other(1235);
    EXPECT_NE(other.value(), a[0]);
    // State save/restore.
    RandomState s = g.state();
    float next = g.value();
    g.SetState(s);
    EXPECT_EQ(g.value(), next);
}

TEST(Random, IntRangeExcludesMax) {
    RandomGenerator g(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    // The possible values are -2, -1, 0, 1 and 2; 2000 draws reach each of them.
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g.Range(4, 5), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(7, 3), 7);
    // The width of this range, 2^32 - 1, does not fit in an int.
    int big = g.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeIncludesBothEnds) {
    RandomGenerator g(5);
    for (int i = 0; i < 2000; ++i) {
        float v = g.Range(-1.5f, 2.5f);
        EXPECT_GE(v, -1.5f);
        EXPECT_LE(v, 2.5f);
        float u = g.value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
    // Find states where value() is exactly 0 and exactly 1, then check Range hits min and max exactly.
    RandomGenerator scan(2024);
    bool foundZero = false, foundOne = false;
    // Each end comes up about once in 2^23 draws, so 40 million draws should meet it four or five
    // times; the loop stops once both are found.
    for (int i = 0; i < 40000000 && !(foundZero && foundOne); ++i) {
        RandomState s = scan.state();
        float v = scan.value();
        if (v == 0.0f || v == 1.0f) {
            RandomGenerator probe(0);
            // The probe starts from the state before the draw, so Range works from the same draw
            // that gave v.
            probe.SetState(s);
            float r = probe.Range(0.1f, 0.7f);
            if (v == 0.0f) {
                EXPECT_EQ(r, 0.1f);
                foundZero = true;
            } else {
                EXPECT_EQ(r, 0.7f);
                foundOne = true;
            }
        }
    }
    EXPECT_TRUE(foundZero);
    EXPECT_TRUE(foundOne);
}

TEST(Random, GeometricHelpers) {
    Random::InitState(77);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        // The dot product of a quaternion with itself is its squared length, so this checks for
        // unit length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}
