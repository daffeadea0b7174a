#include <gtest/gtest.h>

#include <string>

#include "game/control/BoundKeyNames.h"

using game::BoundKeyNames;

// Without a level or stored bindings the places name the default layout's keys, as the controls
// screen shows them.
TEST(BoundKeyNamesTest, PlacesAreFilledWithTheKeysOfTheirControls) {
    const struct {
        const char* text;
        const char* filled;
    } rows[] = {
        {"Press {key:StartEngine} to start.", "Press I to start."},
        {"Hold {key:SteerLeft} or {key:SteerRight}.", "Hold A or D."},
        {"{key:Clutch}", "LeftShift"},
        // A place naming no control, a numbered place and an unclosed one stay as written.
        {"Press {key:Warp} or {0}.", "Press {key:Warp} or {0}."},
        {"Press {key:GearN", "Press {key:GearN"},
        {"No places.", "No places."},
    };
    for (const auto& row : rows) EXPECT_EQ(BoundKeyNames::Fill(row.text, "-"), row.filled) << row.text;
}
