/*
 * Plays scripted input timelines into Input and checks what a game would read in each frame.
 * Events are queued on a ScriptedInput by frame number or by time, and each Frame call advances
 * the player loop one step, which applies the events that are due before the expectations look at
 * Input. The modules are global, so they are reset around each test, and the first Frame call
 * afterwards is frame 1. The last tests build the same kind of timeline from JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"

namespace engine {
namespace {

class ScriptedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from clean global state, so that frame numbers and times in a script are counted
        // from the start of the test.
        ResetModules();
        script = std::make_shared<ScriptedInput>();
        // Input and the test share the same object, so events can still be added after this call
        // and between frames.
        Input::AddBackend(script);
    }
    void TearDown() override { ResetModules(); }
    // A fixed step of 0.02 seconds makes times and smoothed values predictable: after three frames
    // the time is 0.06.
    static void Frame() { PlayerLoop::RunFrame(0.02f); }

    std::shared_ptr<ScriptedInput> script;
};

TEST_F(ScriptedInputTest, KeyDownAndUpLastExactlyOneFrame) {
    script->AtFrame(2).KeyDown(KeyCode::Space).AtFrame(5).KeyUp(KeyCode::Space);
    struct Expect {
        bool held, down, up;
    };
    // One row for each frame in order. Down and up are edges that last a single frame, while held
    // stays true from the press until the frame of the release, where it is already false.
    const Expect frames[] = {
        {false, false, false},  // frame 1
        {true, true, false},    // 2: pressed
        {true, false, false},   // 3
        {true, false, false},   // 4
        {false, false, true},   // 5: released
        {false, false, false},  // 6
    };
    for (const Expect& e : frames) {
        Frame();
        SCOPED_TRACE(Time::frameCount());
        EXPECT_EQ(Input::GetKey(KeyCode::Space), e.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.up);
        EXPECT_EQ(Input::anyKey(), e.held);
        EXPECT_EQ(Input::anyKeyDown(), e.down);
        // Reading twice in a frame gives the same answer.
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.down);
    }
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedInputTest, PressAndReleaseBetweenTwoFramesIsStillSeen) {
    // Both events fall into frame 1, so both edges are reported although the key is no longer held
    // when the frame is read.
    script->AtFrame(1).KeyDown(KeyCode::R).KeyUp(KeyCode::R);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::R));
}

TEST_F(ScriptedInputTest, EventsAtATimeApplyInTheFirstFrameThatReachesIt) {
    // 0.05 lies between the second frame at 0.04 and the third at 0.06, so the third one applies
    // it.
    script->AtTime(0.05).KeyDown(KeyCode::W);
    Frame();  // 0.02
    Frame();  // 0.04
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frame();  // 0.06
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(ScriptedInputTest, HorizontalIsSmoothedAndRawIsNot) {
    script->AtFrame(1).KeyDown(KeyCode::D).AtFrame(11).KeyUp(KeyCode::D).KeyDown(KeyCode::LeftArrow);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // One frame of 0.02 seconds at 3 units per second gives 0.06, and ten frames give 0.6.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.06f, 1e-5f);  // 3 units per second
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    Frame();  // reversing snaps through zero first
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Without the snap to zero the value would only have dropped from 0.6 to 0.54.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    Input::ResetInputAxes();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(ScriptedInputTest, ControllerAxesAndButtonsReadByName) {
    // AtFrame holds for all the events chained after it, until the next AtFrame.
    script->AtFrame(1)
        .Axis("axis3", 0.5f)
        .Axis("axis28", -2.0f)
        .Button("button12", true)
        .Button("button40", true);
    script->AtFrame(3).Button("button12", false);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis3"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("axis3"), 0.5f);       // controller axes are never smoothed
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis28"), -1.0f);  // clamped to -1..1
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis1"), 0.0f);
    EXPECT_TRUE(Input::GetButton("button12"));
    EXPECT_TRUE(Input::GetButtonDown("button12"));
    // Key codes cover buttons 0 to 19 of a controller, so this one can be reached only by its
    // name.
    EXPECT_TRUE(Input::GetButton("button40"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton12));  // any controller
    EXPECT_TRUE(Input::GetKey(KeyCode::Joystick1Button12));     // the first controller
    EXPECT_FALSE(Input::GetKey(KeyCode::Joystick2Button12));
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Scripted Controller"});
    Frame();
    EXPECT_TRUE(Input::GetButton("button12"));
    EXPECT_FALSE(Input::GetButtonDown("button12"));
    Frame();
    EXPECT_FALSE(Input::GetButton("button12"));
    EXPECT_TRUE(Input::GetButtonUp("button12"));
    // Asked twice on purpose: reading an edge does not use it up.
    EXPECT_TRUE(Input::GetButtonUp("button12"));
}

TEST_F(ScriptedInputTest, UnpluggedControllerReleasesItsButtons) {
    // No release is scripted for the button: the disconnect alone has to produce it, including the
    // up edge.
    script->AtFrame(1).Button("button2", true).Axis("axis1", 0.9f).AtFrame(2).ControllerDisconnected();
    Frame();
    EXPECT_TRUE(Input::GetButton("button2"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-6f);  // the stick drives the key axis too
    Frame();
    EXPECT_FALSE(Input::GetButton("button2"));
    EXPECT_TRUE(Input::GetButtonUp("button2"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis1"), 0.0f);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
}

TEST_F(ScriptedInputTest, NamesOutsideTheTableLogOnceAndReadZero) {
    LogCapture capture;
    EXPECT_FLOAT_EQ(Input::GetAxis("axis29"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("axis29"), 0.0f);
    EXPECT_FALSE(Input::GetButton("button46"));
    // Names are matched as written, so the leading zero makes this an unknown name and not another
    // spelling of axis1.
    EXPECT_FALSE(Input::GetButton("axis01"));
    // The name was read twice above but may be reported only once, or a read in each frame would
    // flood the log.
    EXPECT_EQ(capture.Count(LogLevel::Error, "axis29"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "button46"), 1);
    // "genericKey" is in the table and bound to nothing.
    EXPECT_TRUE(Input::IsInputName("genericKey"));
    EXPECT_FALSE(Input::GetButton("genericKey"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("genericKey"), 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "genericKey"), 0);
    for (int i = 1; i <= 28; ++i) EXPECT_TRUE(Input::IsInputName("axis" + std::to_string(i)));
    for (int i = 0; i <= 45; ++i) EXPECT_TRUE(Input::IsInputName("button" + std::to_string(i)));
}

TEST_F(ScriptedInputTest, TouchPhasesFollowTheFinger) {
    // Switched off so that the finger does not also press the mouse button, which is checked at
    // the end.
    Input::SetSimulateMouseWithTouches(false);
    // The script calls the finger 7, but the first touch is reported as finger 0: ids are handed
    // out from the lowest free one.
    script->AtFrame(1).TouchBegan(7, {100, 200});
    script->AtFrame(2).TouchMoved(7, {110, 195});
    script->AtFrame(4).TouchEnded(7, {112, 190});
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The delta is the movement since the previous frame, so from (100, 200) to (110, 195) it is
    // (10, -5). Frame 3 has no event and gives Stationary with a zero delta. In the last row only
    // the count matters.
    const Expect frames[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {110, 195}, {10, -5}},
        {1, TouchPhase::Stationary, {110, 195}, {0, 0}},
        {1, TouchPhase::Ended, {112, 190}, {2, -5}},
        {0, TouchPhase::Began, {}, {}},
    };
    for (const Expect& e : frames) {
        Frame();
        SCOPED_TRACE(Time::frameCount());
        ASSERT_EQ(Input::touchCount(), e.count);
        if (e.count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.type, TouchType::Direct);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, CanceledReleasesLikeEnded) {
    Input::SetSimulateMouseWithTouches(true);
    script->AtFrame(1).TouchBegan(0, {10, 10}).TouchBegan(1, {50, 50});
    script->AtFrame(2).TouchCanceled(0);
    script->AtFrame(4).TouchBegan(2, {80, 80});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger holds the mouse
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    Frame();
    // The cancelled touch is still listed for one frame, so that its end can be seen, and it is
    // gone in the next.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining touch moves up to index 0 but keeps its id: index and finger id are different
    // things.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is taken again
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(ScriptedInputTest, TapWithinOneFrameShowsBeganThenEnded) {
    script->AtFrame(1).TouchBegan(0, {5, 5}).TouchEnded(0, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // A touch shows one phase per frame, so the end is held back until the next frame and a quick
    // tap is not lost.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, MouseStandsInForOneFinger) {
    script->AtFrame(1).MouseMove({300, 400}).MouseButton(0, true);
    script->AtFrame(2).MouseMove({320, 390}).Scroll({0, -1});
    script->AtFrame(3).MouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).type, TouchType::Indirect);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (300, 400) to (320, 390). The mouse axes below read a tenth of this, 2 and -1, and the
    // scroll axis likewise turns -1 into -0.1.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));  // scrolling is per frame

    // From here on the mouse button works as before but no longer produces a touch.
    Input::SetMouseSimulatesTouch(false);
    script->AtFrame(4).MouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, AccelerometerReadsZeroUntilADeviceReports) {
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3::zero());
    // Frame 1 has already run, so the event is queued for the frame that comes next.
    script->AtFrame(2).Acceleration({0.3f, -0.9f, -0.1f});
    Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.3f, -0.9f, -0.1f));
}

TEST_F(ScriptedInputTest, JsonTimelineReplays) {
    const auto json = nlohmann::json::parse(R"({"events": [
        {"frame": 1, "type": "keyDown", "key": "LeftShift"},
        {"frame": 1, "type": "axis", "name": "axis2", "value": -0.25},
        {"frame": 2, "type": "touchBegan", "finger": 3, "x": 10, "y": 20},
        {"time": 0.05, "type": "keyUp", "key": "LeftShift"}
    ]})");
    std::string error;
    auto replay = ScriptedInput::FromJson(json, &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(replay->eventCount(), 4u);
    // Clears the input state set up by the fixture, so that the replay is the source under test.
    // No frame has run yet, so its frame numbers still start at 1.
    Input::Reset();
    Input::AddBackend(replay);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis2"), -0.25f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // The third frame brings the time to 0.06, past the 0.05 of the key release, which is the last
    // of the four events.
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(replay->finished());
}

TEST_F(ScriptedInputTest, BrokenTimelineGivesAClearErrorAndNoInput) {
    struct Case {
        const char* json;
        // Only a part of the message, so the rest of the wording may change.
        const char* says;
    };
    const Case cases[] = {
        {R"([{"frame": 1, "type": "keyDown", "key": "Hyper"}])", "unknown key \"Hyper\""},
        {R"([{"type": "keyDown", "key": "A"}])", "needs \"frame\" or \"time\""},
        {R"([{"frame": 1, "type": "wobble"}])", "unknown type \"wobble\""},
        {R"([{"frame": 1, "type": "axis", "name": "axis99", "value": 1}])", "axis99"},
        {R"([{"frame": 1, "type": "touchBegan", "x": 1}])", "event 0"},
        {R"({"frames": []})", "array of events"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = ScriptedInput::FromJson(nlohmann::json::parse(c.json), &error);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
        // A broken timeline gives an object without events, never null, and one bad event is
        // enough to reject the timeline.
        EXPECT_EQ(s->eventCount(), 0u) << c.json;
    }

    const char* base = std::getenv("HV_TEST_TMP");
    const auto dir = std::filesystem::path(base ? base : "/tmp") / "input" / "broken";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "timeline.json").string();
    // The temporary stream is destroyed at the end of the statement, so the cut-off text is in the
    // file before it is loaded.
    std::ofstream(path) << "[{\"frame\": 1, \"type\": ";
    LogCapture capture;
    auto s = ScriptedInput::LoadFile(path);
    EXPECT_EQ(s->eventCount(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "not valid JSON"), 1);
    // A missing file is reported apart from an unreadable one and also gives an empty timeline, so
    // callers can use the result in both cases.
    auto missing = ScriptedInput::LoadFile((dir / "missing.json").string());
    EXPECT_EQ(missing->eventCount(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Cannot open"), 1);
}

}  // namespace
}  // namespace engine
