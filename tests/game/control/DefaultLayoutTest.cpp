/*
 * Checks the built-in control layout as plain data, without running a frame: no key or controller
 * input serves two channels, a controller alone covers driving, the player's guide holds the same
 * table, and the axis curves keep their shape. Each test asks DefaultInputLayout afresh, so the
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "HvPaths.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/InputManager.h"

using game::DefaultInputLayout;
using game::InputType;

TEST(DefaultLayoutTest, EveryChannelHasItsOwnKeyAndNoInputDoesTwoThings) {
    const auto channels = DefaultInputLayout::Channels();
    ASSERT_EQ(channels.size(), static_cast<size_t>(game::InputManager::kChannelCount));
    // The window keeps F11 for full screen.
    std::map<int, std::string> keys{{static_cast<int>(engine::KeyCode::F11), "full screen"}};
    std::map<std::string, std::string> pad;
    for (const game::ControlledInputs& c : channels) {
        ASSERT_FALSE(c.inputData.empty()) << c.name;
        EXPECT_EQ(c.inputData[0].type, InputType::Key) << c.name;
        std::set<std::string> padOfChannel;  // the two halves of a stick belong to one channel
        auto take = [&](const game::InputData& b) {
            if (b.type == InputType::Key) {
                // emplace fails when the key is already taken, be it by another channel, by this
                // one or by the F11 entry put in beforehand.
                EXPECT_TRUE(keys.emplace(b.keyCode, c.name).second)
                    << c.name << " and " << keys[b.keyCode] << " share " << b.labelName;
            } else if (b.type != InputType::Unknow) {
                // The sign makes the two directions of an axis separate inputs: axis1 ending at -1
                // becomes axis1- and ending at 1 becomes axis1+.
                const std::string id = *b.name + (b.maxValue < 0 ? "-" : "+");
                EXPECT_TRUE(padOfChannel.insert(id).second) << c.name << " uses " << id << " twice";
            }
        };
        for (const game::InputData& b : c.inputData) take(b);
        for (const game::InputData& b : c.alternativeInputs) take(b);
        // Each id is entered once per channel, so a clash here is between two different channels.
        for (const std::string& id : padOfChannel)
            EXPECT_TRUE(pad.emplace(id, c.name).second) << c.name << " and " << pad[id] << " share " << id;
    }
}

TEST(DefaultLayoutTest, TheControllerAloneCanDrive) {
    const auto channels = DefaultInputLayout::Channels();
    using IM = game::InputManager;
    for (int channel : {IM::kSteer, IM::kThrottle, IM::kBrake, IM::kGearUp, IM::kGearDown, IM::kStartEngine,
                        IM::kParkBrake, IM::kCamHorizontal, IM::kCamVertical, IM::kPause}) {
        // Only alternativeInputs are searched, so a controller input placed in inputData would not
        // count.
        const auto& alts = channels[static_cast<size_t>(channel)].alternativeInputs;
        const bool hasPad = std::any_of(alts.begin(), alts.end(), [](const game::InputData& b) {
            return b.type == InputType::Button || b.type == InputType::HalfAxis ||
                   b.type == InputType::FullAxis;
        });
        EXPECT_TRUE(hasPad) << channels[static_cast<size_t>(channel)].name;
    }
}

TEST(DefaultLayoutTest, ThePlayersGuideShowsTheLayout) {
    // The guide must contain the generated table character for character, so even a changed space
    // fails.
    std::ifstream file(std::filesystem::path(HV_SOURCE_ASSETS_DIR).parent_path() / "docs" / "controls.md");
    ASSERT_TRUE(file) << "docs/controls.md";
    std::stringstream text;
    text << file.rdbuf();
    // Regenerate the table with DefaultInputLayout::MarkdownTable() when the layout changes.
    EXPECT_NE(text.str().find(DefaultInputLayout::MarkdownTable()), std::string::npos)
        << DefaultInputLayout::MarkdownTable();
}

TEST(DefaultLayoutTest, CurvesKeepTheirRanges) {
    const engine::AnimationCurve steer = DefaultInputLayout::SteerCurve();
    for (float v : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // The curve squares the input and gives the amount without the side: 0.5 and -0.5 both
        // give 0.25.
        EXPECT_NEAR(steer.Evaluate(v), v * v, 1e-5f) << v;
        EXPECT_NEAR(steer.Evaluate(-v), v * v, 1e-5f) << v;  // symmetric: both sides steer alike
    }
    EXPECT_FLOAT_EQ(DefaultInputLayout::BrakeCurve().Evaluate(0.4f), 0.4f);
    EXPECT_FLOAT_EQ(DefaultInputLayout::ClutchCurve().Evaluate(1.0f), 1.0f);
}
