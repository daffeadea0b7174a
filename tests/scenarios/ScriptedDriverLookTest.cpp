// What the scripted driver sees of the traffic on his way into a roundabout: he came up to the
// ring's entry, saw the road straight ahead empty while a car in the ring stood on the bend he was
// about to take, drove on and ran into it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ScriptedDriver.h"

using engine::Vector3;

namespace {

constexpr float kRing = 16.0f;  // m, the ring lane's radius about the island at the origin

Vector3 OnRing(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector3(kRing * std::cos(a), 0, kRing * std::sin(a));
}
// The ring's way at that point, anticlockwise.
Vector3 RingHeading(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector3(-std::sin(a), 0, std::cos(a));
}

TEST(ScriptedDriverLook, SeesTheTrafficAlongTheBendOfItsWayIntoARoundabout) {
    // Up from the south to the ring, a quarter round it and out east.
    std::vector<Vector3> way{Vector3(0, 0, -30)};
    for (float d = -90; d <= 0.5f; d += 10) way.push_back(OnRing(d));
    way.push_back(Vector3(60, 0, 0));
    const float toEntry = 14.0f;  // m from the truck's middle to the ring

    struct Case {
        const char* name;
        ScriptedDriver::Seen seen;
        float gapAtMost;  // m; none: not in the way
    };
    const Case cases[] = {
        // At 45° round the ring, 11 m off the line straight ahead.
        {"standing in the ring on the bend ahead", {OnRing(-45), RingHeading(-45), 2.0f, 0.0f, std::nullopt},
         toEntry + kRing * 3.14159265f / 4 - ScriptedDriver::kNose - 2.0f + 0.5f},
        {"in the ring coming up to the entry", {OnRing(-135), RingHeading(-135), 2.0f, 5.0f, OnRing(-90)},
         toEntry - ScriptedDriver::kNose + 0.5f},
        {"in the ring beyond the exit", {OnRing(45), RingHeading(45), 2.0f, 5.0f, OnRing(90)}, -1},
        {"standing in the ring before the entry", {OnRing(-135), RingHeading(-135), 2.0f, 0.0f, OnRing(-90)}, -1},
        {"oncoming on the other lane", {Vector3(-3.5f, 0, -20), Vector3(0, 0, -1), 2.0f, 8.0f, Vector3(-3.5f, 0, -40)}, -1},
        {"behind the truck", {Vector3(0, 0, -40), Vector3(0, 0, 1), 2.0f, 8.0f, Vector3(0, 0, -20)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float gap = ScriptedDriver::GapAlong(way, {c.seen});
        if (c.gapAtMost < 0)
            EXPECT_GT(gap, 1e8f) << "not in the way";
        else
            EXPECT_LE(gap, c.gapAtMost);
        EXPECT_GT(gap, 0.0f);
    }
}

}  // namespace
