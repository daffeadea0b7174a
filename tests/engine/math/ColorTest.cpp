/*
 * Covers colour arithmetic, HSV and gamma conversion, the byte form Color32, and HTML colour
 * strings. Float colours are not clamped by arithmetic; clamping and rounding show up on
 * conversion to bytes. Parsed strings are therefore compared as Color32, which hides float error.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

using namespace engine;

TEST(Color, ConstructorsAndNamed) {
    // A default colour has alpha 0, while the three-argument constructor gives alpha 1.
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_TRUE(Color::gray() == Color::grey());
    EXPECT_TRUE(Color::clear() == Color(0, 0, 0, 0));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    // Scaling and adding act on alpha as well, and sums may pass 1: two opaque colours add up to
    // alpha 2.
    EXPECT_TRUE(Color::red() * 0.5f == Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Color::red() + Color::blue() == Color(1, 0, 1, 2));
}

TEST(Color, HSV) {
    EXPECT_TRUE(Color::HSVToRGB(0, 1, 1) == Color::red());
    // Hue runs from 0 to 1 for the full circle, so a third is 120 degrees.
    EXPECT_TRUE(Color::HSVToRGB(1.0f / 3.0f, 1, 1) == Color::green());
    EXPECT_TRUE(Color::HSVToRGB(0.5f, 1, 1) == Color::cyan());
    EXPECT_TRUE(Color::HSVToRGB(0, 0, 0.5f) == Color::gray());
    float h, s, v;
    Color::RGBToHSV(Color(0.2f, 0.6f, 0.4f), h, s, v);
    // Green is the largest channel, with a spread of 0.4: hue is 60 * (2 + (0.4 - 0.2) / 0.4) =
    // 150 degrees, and saturation is 0.4 / 0.6.
    EXPECT_NEAR(h, 150.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(s, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(v, 0.6f, 1e-6f);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, 0.2f, 1e-5f);
    EXPECT_NEAR(back.g, 0.6f, 1e-5f);
    EXPECT_NEAR(back.b, 0.4f, 1e-5f);
}

TEST(Color, LinearGamma) {
    Color c(0.5f, 0.25f, 1.0f, 0.3f);
    Color lin = c.linear();
    EXPECT_NEAR(lin.r, 0.21404114f, 1e-5f);
    // Alpha carries over unconverted.
    EXPECT_EQ(lin.a, 0.3f);
    Color back = lin.gamma();
    EXPECT_NEAR(back.r, 0.5f, 1e-5f);
    EXPECT_NEAR(back.g, 0.25f, 1e-5f);
    EXPECT_NEAR(back.b, 1.0f, 1e-5f);
}

TEST(Color, Color32Conversions) {
    Color32 c = Color(1.0f, 0.5f, 0.0f, 2.0f);
    EXPECT_EQ(c, Color32(255, 128, 0, 255));  // 127.5 rounds to even 128; clamped alpha
    Color f = Color32(51, 102, 255, 0);
    EXPECT_FLOAT_EQ(f.r, 0.2f);
    EXPECT_FLOAT_EQ(f.g, 0.4f);
    EXPECT_EQ(f.a, 0.0f);
    EXPECT_EQ(Color32::FromColor(Color32(12, 34, 56, 78)), Color32(12, 34, 56, 78));
}

TEST(Color, HtmlStrings) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#FF8000", c));
    EXPECT_EQ(static_cast<Color32>(c), Color32(255, 128, 0, 255));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#ff800080", c));
    EXPECT_EQ(static_cast<Color32>(c), Color32(255, 128, 0, 128));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#F80", c));
    // Short form doubles each digit, so 8 becomes 0x88 = 136.
    EXPECT_EQ(static_cast<Color32>(c), Color32(255, 136, 0, 255));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("Yellow", c));
    EXPECT_EQ(static_cast<Color32>(c), Color32(255, 255, 0, 255));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("green", c));
    // The HTML name means half-bright green, not the full green of Color::green().
    EXPECT_EQ(static_cast<Color32>(c), Color32(0, 128, 0, 255));
    Color keep(0.1f, 0.2f, 0.3f, 0.4f);
    // A failed parse must leave the output argument as it was, which the comparison after these
    // calls confirms.
    EXPECT_FALSE(ColorUtility::TryParseHtmlString("#12345", keep));
    EXPECT_FALSE(ColorUtility::TryParseHtmlString("#GG0000", keep));
    EXPECT_FALSE(ColorUtility::TryParseHtmlString("notacolour", keep));
    EXPECT_FALSE(ColorUtility::TryParseHtmlString("", keep));
    EXPECT_TRUE(keep == Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");
}
