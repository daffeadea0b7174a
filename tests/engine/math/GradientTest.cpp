/*
 * Checks gradient evaluation in blend and fixed modes. Colour and alpha come from separate key
 * lists with their own times, and each is looked up independently before being joined into one
 * result. Times beyond a list's keys take its nearest end key.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

using namespace engine;

namespace {
void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-5f);
    EXPECT_NEAR(c.g, g, 1e-5f);
    EXPECT_NEAR(c.b, b, 1e-5f);
    EXPECT_NEAR(c.a, a, 1e-5f);
}
}  // namespace

TEST(Gradient, DefaultIsWhite) {
    ExpectColor(Gradient().Evaluate(0.3f), 1, 1, 1, 1);
}

TEST(Gradient, BlendInterpolatesAndClamps) {
    Gradient g;
    g.SetKeys({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ExpectColor(g.Evaluate(0.0f), 1, 0, 0, 1);
    ExpectColor(g.Evaluate(0.25f), 0.75f, 0, 0.25f, 0.75f);
    ExpectColor(g.Evaluate(0.5f), 0.5f, 0, 0.5f, 0.5f);
    ExpectColor(g.Evaluate(1.0f), 0, 0, 1, 0);
    // Keys inside (0,1): clamped outside them; unsorted input is sorted.
    Gradient h;
    // Halfway at 0.5 lies midway between 0.2 and 0.8, giving equal red and green; the single alpha
    // key applies everywhere.
    h.SetKeys({{Color::green(), 0.8f}, {Color::red(), 0.2f}}, {{0.5f, 0.5f}});
    ExpectColor(h.Evaluate(0.0f), 1, 0, 0, 0.5f);
    ExpectColor(h.Evaluate(0.5f), 0.5f, 0.5f, 0, 0.5f);
    ExpectColor(h.Evaluate(1.0f), 0, 1, 0, 0.5f);
}

TEST(Gradient, FixedTakesNextKey) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    // Fixed mode picks the first key at or after the time: 0.6 is still green, 0.61 already blue.
    // Past the last key, that key holds.
    g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 1.0f}},
              {{1.0f, 0.0f}, {0.25f, 0.5f}});
    ExpectColor(g.Evaluate(0.0f), 1, 0, 0, 1);
    ExpectColor(g.Evaluate(0.2f), 1, 0, 0, 0.25f);  // alpha: next alpha key is 0.25 at 0.5
    ExpectColor(g.Evaluate(0.3f), 0, 1, 0, 0.25f);
    ExpectColor(g.Evaluate(0.6f), 0, 1, 0, 0.25f);
    ExpectColor(g.Evaluate(0.61f), 0, 0, 1, 0.25f);
    ExpectColor(g.Evaluate(2.0f), 0, 0, 1, 0.25f);
}
