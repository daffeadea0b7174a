/*
 * Pins down the key code table: the numbers of chosen keys, the name that belongs to each key, and
 * how mouse and controller keys turn into button indexes. Fixed numbers are compared by hand,
 * while names are checked by walking the whole table in both directions. The rest covers input
 * outside the table and the edges between neighbouring key ranges.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Stored bindings keep these numbers: they must never move.
TEST(KeyCodeTest, NumbersAreStable) {
    struct Case {
        KeyCode key;
        int number;
    };
    // Holds mostly the ends of each range, so a key inserted or dropped in between shows up. Eight
    // controllers with 20 buttons each, starting at 350, end at 350 + 160 - 1 = 509.
    const Case cases[] = {
        {KeyCode::None, 0},
        {KeyCode::Backspace, 8},
        {KeyCode::Tab, 9},
        {KeyCode::Return, 13},
        {KeyCode::Escape, 27},
        {KeyCode::Space, 32},
        {KeyCode::Alpha0, 48},
        {KeyCode::Alpha9, 57},
        {KeyCode::A, 97},
        {KeyCode::K, 107},
        {KeyCode::X, 120},
        {KeyCode::Z, 122},
        {KeyCode::Delete, 127},
        {KeyCode::Keypad0, 256},
        {KeyCode::KeypadEnter, 271},
        {KeyCode::UpArrow, 273},
        {KeyCode::DownArrow, 274},
        {KeyCode::RightArrow, 275},
        {KeyCode::LeftArrow, 276},
        {KeyCode::Insert, 277},
        {KeyCode::PageDown, 281},
        {KeyCode::F1, 282},
        {KeyCode::F15, 296},
        {KeyCode::RightShift, 303},
        {KeyCode::LeftShift, 304},
        {KeyCode::RightControl, 305},
        {KeyCode::LeftControl, 306},
        {KeyCode::RightAlt, 307},
        {KeyCode::LeftAlt, 308},
        {KeyCode::Mouse0, 323},
        {KeyCode::Mouse6, 329},
        {KeyCode::JoystickButton0, 330},
        {KeyCode::JoystickButton19, 349},
        {KeyCode::Joystick1Button0, 350},
        {KeyCode::Joystick8Button19, 509},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.key), c.number) << KeyCodeName(c.key);
    }
}

TEST(KeyCodeTest, NamesRoundTripForEveryKey) {
    std::set<std::string> names;
    // One below None, which is 0, so the first key passes the ascending check too.
    int previous = -1;
    for (KeyCode key : AllKeyCodes()) {
        const std::string name(KeyCodeName(key));
        ASSERT_FALSE(name.empty()) << static_cast<int>(key);
        // The second part of the result is false when the set already held the name.
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
        EXPECT_TRUE(IsKeyCode(static_cast<int>(key)));
        EXPECT_GT(static_cast<int>(key), previous) << "not in ascending order";
        previous = static_cast<int>(key);
    }
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha1), "Alpha1");
    // The third controller starts at 350 + 2 * 20 = 390.
    EXPECT_EQ(KeyCodeFromName("Joystick3Button7"), static_cast<KeyCode>(390 + 7));
}

TEST(KeyCodeTest, UnknownNumbersAndNamesAreNone) {
    // 14 falls in a gap behind Return at 13, and 510 is one past the last key.
    EXPECT_FALSE(IsKeyCode(14));
    EXPECT_FALSE(IsKeyCode(-1));
    EXPECT_FALSE(IsKeyCode(510));
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "");
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::None);  // names are case-sensitive
}

TEST(KeyCodeTest, MouseAndControllerKeysDecode) {
    EXPECT_EQ(MouseButtonOfKey(KeyCode::Mouse2), 2);
    EXPECT_EQ(MouseButtonOfKey(KeyCode::Space), -1);
    int controller = 0, button = 0;
    ASSERT_TRUE(ControllerButtonOfKey(KeyCode::JoystickButton5, controller, button));
    // -1 stands for any controller, while numbered controllers count from zero, so Joystick2 gives
    // 1.
    EXPECT_EQ(controller, -1);
    EXPECT_EQ(button, 5);
    ASSERT_TRUE(ControllerButtonOfKey(KeyCode::Joystick2Button19, controller, button));
    EXPECT_EQ(controller, 1);
    EXPECT_EQ(button, 19);
    // Mouse6 is 329, directly below JoystickButton0 at 330.
    EXPECT_FALSE(ControllerButtonOfKey(KeyCode::Mouse6, controller, button));
}

}  // namespace
}  // namespace engine
