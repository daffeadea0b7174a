#include <gtest/gtest.h>

#include <cmath>

#include "game/workshop/PointPartSelector.h"

namespace {

using game::PointPartSelector;

// The screen radius, in px, of a marker at `scale` seen from `distance` m (60 degree view, 720 px).
float PixelRadius(float scale, float distance) {
    const float metresPerPixel = 2.0f * distance * std::tan(30.0f * 3.14159265f / 180.0f) / 720.0f;
    return PointPartSelector::kRadius * scale / metresPerPixel;
}

TEST(PointPartSelectorScale, FarMarkersKeepTheirScreenSizeAndNearOnesTheirOwn) {
    struct Case {
        float distance;  // m
        bool grown;
    };
    for (const Case c : {Case{0.5f, false}, Case{3.5f, false}, Case{12.0f, true}, Case{18.7f, true}, Case{60.0f, true}}) {
        const float scale = PointPartSelector::ScreenScale(c.distance, 60.0f, 720.0f, 10.0f);
        if (c.grown) {
            EXPECT_GT(scale, 1.0f) << c.distance;
            EXPECT_NEAR(PixelRadius(scale, c.distance), 10.0f, 0.05f) << c.distance;
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f) << c.distance;
            EXPECT_GE(PixelRadius(scale, c.distance), 10.0f) << c.distance;
        }
    }
    // A camera without a size or a point at the lens leaves the marker as it is.
    EXPECT_FLOAT_EQ(PointPartSelector::ScreenScale(0.0f, 60.0f, 720.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(PointPartSelector::ScreenScale(10.0f, 60.0f, 0.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(PointPartSelector::ScreenScale(NAN, 60.0f, 720.0f, 10.0f), 1.0f);
}

}  // namespace
