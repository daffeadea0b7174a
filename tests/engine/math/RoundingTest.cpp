/*
 * Checks rounding to a number of decimals, with ties going to the even digit. Ties are judged on
 * the decimal number as written and not on the binary value stored for it, for float as well as
 * double. The integer variant, negative digit counts, NaN, infinity and negative zero are covered
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rounding.h"

using namespace engine;

namespace {
struct Case {
    double value;
    // Negative counts round left of the point: 1250 at -2 is 12.5 hundreds, a tie that goes to
    // 1200.
    int decimals;
    double expected;
};
}  // namespace

TEST(Rounding, RoundHalfEvenTable) {
    // The double nearest 2.675 lies slightly below it, yet 2.68 is expected: as written it is a
    // tie, and 8 is even.
    const Case cases[] = {
        {2.675, 2, 2.68},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {-2.5, 0, -2.0},
        {0.5, 0, 0.0},
        {1.5, 0, 2.0},
        {1.005, 2, 1.0},
        {1.015, 2, 1.02},
        {1.025, 2, 1.02},
        {-0.125, 2, -0.12},
        {-0.135, 2, -0.14},
        {9.995, 2, 10.0},
        {0.005, 2, 0.0},
        {0.0051, 2, 0.01},
        {0.015, 2, 0.02},
        {123.456, 1, 123.5},
        {123.45, 1, 123.4},
        {1250.0, -2, 1200.0},
        {1350.0, -2, 1400.0},
        {1e-10, 2, 0.0},
        {12345.678, 5, 12345.678},
        {0.1 + 0.2, 1, 0.3},
        {2.345, 2, 2.34},
        {2.355, 2, 2.36},
        {1.0, 3, 1.0},
        {999.5, 0, 1000.0},
        {0.045, 2, 0.04},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
}

TEST(Rounding, FloatOverloadUsesFloatDecimal) {
    // Widened to double, 2.675f is about 2.67499995, which would no longer count as a tie.
    EXPECT_EQ(RoundHalfEven(2.675f, 2), 2.68f);
    EXPECT_EQ(RoundHalfEven(0.125f, 2), 0.12f);
    EXPECT_EQ(RoundHalfEven(0.135f, 2), 0.14f);
    EXPECT_EQ(RoundHalfEven(7, 0), 7.0);
}

TEST(Rounding, SpecialValues) {
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(RoundHalfEven(INFINITY, 2), INFINITY);
    EXPECT_EQ(RoundHalfEven(0.0, 2), 0.0);
    // A small negative number rounds to negative zero and keeps its sign.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.001, 2)));
}

TEST(Rounding, RoundHalfEvenToInt) {
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfEvenToInt(3.5), 4);
    EXPECT_EQ(RoundHalfEvenToInt(-2.5), -2);
    EXPECT_EQ(RoundHalfEvenToInt(-3.5), -4);
    // This is the largest double below 0.5; adding 0.5 and taking the floor would wrongly give 1.
    EXPECT_EQ(RoundHalfEvenToInt(0.49999999999999994), 0);
    EXPECT_EQ(RoundHalfEvenToInt(2.4999999), 2);
    EXPECT_EQ(RoundHalfEvenToInt(2.5000001), 3);
    // The result needs more than 32 bits.
    EXPECT_EQ(RoundHalfEvenToInt(1e12 + 0.5), 1000000000000);
    EXPECT_EQ(RoundHalfEvenToInt(std::nan("")), 0);
}
