/*
 * Feeds scripted touches, mouse moves and wheel turns to a MouseTouchManager and checks the order
 * of the events it raises and the finger and mouse state it keeps. The fixture subscribes to the
 * manager's static events and appends a name to one list for each, so a test can compare a whole
 * gesture at once. Input is queued with Next() and takes effect when Frame() runs. Frame length
 * matters, because double taps and double clicks are told apart by the time between presses.
 */
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "game/control/MouseTouchManager.h"

using game::ControlMode;
using game::MouseTouchManager;

namespace {

// Reports a mouse and overrides nothing else, standing for a machine without a touch screen in the
// scene load test.
struct DesktopBackend : engine::InputBackend {
    bool mousePresent() const override { return true; }
};

}  // namespace

class MouseTouchManagerTest : public ControlTest {
  protected:
    // Frames of 1/16 s: times add up exactly.
    static constexpr float kDt = 0.0625f;

    void SetUp() override {
        ControlTest::SetUp();
        pointer = engine::GameObject::Create("MouseTouchManager")->AddComponent<MouseTouchManager>();
        Record(MouseTouchManager::OnTouchADown, "A down");
        Record(MouseTouchManager::OnTouchAUp, "A up");
        Record(MouseTouchManager::OnTouchBDown, "B down");
        Record(MouseTouchManager::OnTouchBUp, "B up");
        Record(MouseTouchManager::OnMouseDown, "mouse down");
        Record(MouseTouchManager::OnMouseUp, "mouse up");
        Record(MouseTouchManager::OnDoubleClick, "double click");
        Record(MouseTouchManager::OnDoubleTouch, "double touch");
        // The wheel event carries a value, so it needs its own subscription type. std::to_string
        // writes six decimals, which is why the expected text reads "scroll 1.000000".
        scroll = engine::ScopedSubscription<float>(MouseTouchManager::OnMouseScroll, [this](float d) {
            events.push_back("scroll " + std::to_string(d));
        });
    }

    void Record(engine::Event<>& e, std::string name) {
        // The name is captured by value because the handler runs long after this call has
        // returned.
        subscriptions.emplace_back(e, [this, name] { events.push_back(name); });
    }

    // A HUD button over the lower-left corner of the screen, and an event system reading the devices.
    void MakeHud() {
        engine::Canvas* canvas = MakeCanvas();
        engine::Image* button = engine::DefaultControls::CreateImage(canvas->transform(), nullptr);
        // A 200 unit square near the lower-left corner: a press at (150, 150) hits it, while
        // presses at (600, 400) or (900, 500) miss it.
        RT(button)->SetRect({0, 0}, {0, 0}, {100, 100}, {200, 200});
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // Takes two frames, 1/8 s in all, with the press in the first and the release in the second.
    void Tap(int finger, engine::Vector2 at) {
        Next().TouchBegan(finger, at);
        Frame(kDt);
        Next().TouchEnded(finger, at);
        Frame(kDt);
    }

    MouseTouchManager* pointer = nullptr;
    std::vector<std::string> events;
    // Declared after the event list and therefore destroyed before it, so the handlers go before
    // the vector they write to.
    std::vector<engine::ScopedSubscription<>> subscriptions;
    engine::ScopedSubscription<float> scroll;
};

TEST_F(MouseTouchManagerTest, TwoQuickTapsAreADoubleTouch) {
    pointer->editorControlMode = ControlMode::Touch;
    Tap(0, {600, 400});
    Frame(kDt);  // the second tap lands 3/16 s after the first
    Tap(0, {610, 400});
    // The double touch is raised before the second press is reported, and that press still gets
    // its own down and up.
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "double touch", "A down", "A up"}));
    EXPECT_EQ(pointer->touchFingerA.beganPos, engine::Vector3(610, 400, 0));
    EXPECT_EQ(pointer->touchFingerA.endPos, engine::Vector3(610, 400, 0));
    EXPECT_FALSE(pointer->touchFingerA.isActive);

    events.clear();
    // 10/16 s of idle time keeps the earlier taps from pairing with the next one. The slow pair
    // below then has 4/16 s between presses, so the limit lies above 3/16 s and no higher than 1/4
    // s.
    Frames(10, kDt);
    Tap(0, {600, 400});
    Frames(2, kDt);  // a quarter of a second: too slow
    Tap(0, {600, 400});
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A down", "A up"}));
}

TEST_F(MouseTouchManagerTest, ACanceledTouchReleasesItsFinger) {
    pointer->editorControlMode = ControlMode::Touch;
    Next().TouchBegan(0, {600, 400});
    Frame(kDt);
    ASSERT_TRUE(pointer->touchFingerA.isActive);
    Next().TouchCanceled(0);
    Frame(kDt);
    EXPECT_FALSE(pointer->touchFingerA.isActive);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up"}));
    // The next touch is a first finger again.
    Frames(8, kDt);
    // A different finger id is used on purpose: the first slot goes to whichever finger lands
    // while it is free, not to id 0.
    Next().TouchBegan(1, {300, 300});
    Frame(kDt);
    EXPECT_TRUE(pointer->touchFingerA.isActive);
    EXPECT_EQ(events.back(), "A down");
}

TEST_F(MouseTouchManagerTest, SecondFingerIsTrackedWhileTheFirstIsDownAndNotOnTheHud) {
    MakeHud();
    pointer->editorControlMode = ControlMode::Touch;
    Next().TouchBegan(0, {600, 400});
    Frame(kDt);
    Next().TouchBegan(1, {150, 150});  // on the HUD button
    Frame(kDt);
    EXPECT_FALSE(pointer->touchFingerB.isActive);
    // One finger leaves the HUD and another lands outside it in the same frame; the new one must
    // take the second slot at once.
    Next().TouchEnded(1, {150, 150}).TouchBegan(2, {900, 500});
    Frame(kDt);
    EXPECT_TRUE(pointer->touchFingerB.isActive);
    EXPECT_EQ(pointer->touchFingerB.currentPos, engine::Vector3(900, 500, 0));
    Next().TouchMoved(2, {950, 520}).TouchMoved(0, {610, 410});
    Frame(kDt);
    EXPECT_EQ(pointer->touchFingerB.currentPos, engine::Vector3(950, 520, 0));
    EXPECT_EQ(pointer->touchFingerA.currentPos, engine::Vector3(610, 410, 0));
    EXPECT_EQ(pointer->touchFingerA.beganPos, engine::Vector3(600, 400, 0));
    // Finger 2 is queued first, yet "A up" is expected before "B up": releases are reported in
    // slot order, not in input order.
    Next().TouchEnded(2, {950, 520}).TouchEnded(0, {610, 410});
    Frame(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "B down", "A up", "B up"}));
}

TEST_F(MouseTouchManagerTest, PressesOnTheHudAreLeftToIt) {
    MakeHud();
    pointer->editorControlMode = ControlMode::Touch;
    Tap(0, {150, 150});
    EXPECT_TRUE(pointer->TouchStartedOverUI());
    EXPECT_TRUE(events.empty());
    // A tap outside right after is no double: the HUD tap was not an accepted press.
    Tap(0, {600, 400});
    // This press came 2/16 s after the one on the HUD, close enough to pair in the double touch
    // test, so the timing is not what prevents a double here.
    EXPECT_FALSE(pointer->TouchStartedOverUI());
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up"}));
    EXPECT_TRUE(MouseTouchManager::IsPointerOverUI({150, 150}));
    EXPECT_FALSE(MouseTouchManager::IsPointerOverUI({600, 400}));
}

TEST_F(MouseTouchManagerTest, MouseDragsDoubleClicksAndScrolls) {
    MakeHud();
    ASSERT_EQ(pointer->editorControlMode, ControlMode::Mouse);
    Next().MouseMove({500, 300}).MouseButton(0, true);
    Frame(kDt);
    Next().MouseMove({540, 320});
    Frame(kDt);
    EXPECT_TRUE(pointer->mouse.isActive);
    EXPECT_EQ(pointer->mouse.beganPos, engine::Vector3(500, 300, 0));
    EXPECT_EQ(pointer->mouse.currentPos, engine::Vector3(540, 320, 0));
    Next().MouseButton(0, false);
    Frame(kDt);
    // Three frames after the first press, 3/16 s, so it counts as a double click although the
    // mouse was dragged in between.
    Next().MouseButton(0, true);
    Frame(kDt);
    Next().MouseButton(0, false);
    Frame(kDt);
    EXPECT_EQ(events,
              (std::vector<std::string>{"mouse down", "mouse up", "double click", "mouse down", "mouse up"}));
    EXPECT_EQ(pointer->mouse.endPos, engine::Vector3(540, 320, 0));

    // The wheel scrolls both ways, also while a press on the HUD is held.
    events.clear();
    // The press lands on the HUD button, so no "mouse down" may appear among the scroll events.
    Next().MouseMove({150, 150}).MouseButton(0, true).Scroll({0, 1});
    Frame(kDt);
    Next().Scroll({0, -2});
    Frame(kDt);
    EXPECT_TRUE(pointer->TouchStartedOverUI());
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 1.000000", "scroll -2.000000"}));
}

TEST_F(MouseTouchManagerTest, SceneLoadsPickTouchOnlyWhereThereIsATouchScreen) {
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    Frame();
    EXPECT_EQ(pointer->editorControlMode, ControlMode::Touch);

    // Removes the scripted touch device first, so the mouse-only backend alone decides the mode on
    // the next load.
    engine::Input::Reset();
    engine::Input::AddBackend(std::make_shared<DesktopBackend>());
    engine::SceneManager::LoadScene("Empty");
    Frame();
    EXPECT_EQ(pointer->editorControlMode, ControlMode::Mouse);
    // A second copy of the service removes itself; the first survives the loads.
    engine::GameObject::Create("Copy")->AddComponent<MouseTouchManager>();
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<MouseTouchManager>().size(), 1u);
    EXPECT_EQ(MouseTouchManager::Instance(), pointer);
}
