// The message box and the in-game hub's window tracking, as the screens use them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/Window.h"
#include "game/ui/ingame/UIManager.h"

namespace game::test {
namespace {

// Presses buttons and moves windows as a player would, then reads the state the box and the hub
// keep. Both fixtures reset the runtime around each test and make one fresh component. A press is
// expected to change IsShown at once, while the emptied button list and the next waiting request
// are checked after a frame has run. The hub tests call nothing on the hub: they open, close or
// deactivate windows and read currentWindow and isFullScreen. A button without a text gives an
// empty label here, so a comparison fails instead of a null being read.
std::string LabelOf(engine::Button* button) {
    auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return text ? text->text() : "";
}

class MessageBoxTest : public ::testing::Test {
  protected:
    // The reset comes first so that the box is made in the fresh runtime; TearDown resets again,
    // so the pointer is good for one test.
    void SetUp() override {
        engine::Runtime::Reset();
        modal = engine::GameObject::Create("Modal")->AddComponent<Modal>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Frame() { engine::PlayerLoop::RunFrame(0.02f); }
    Modal* modal = nullptr;
};

// The cases share one box, so each must end closed and empty: a request made while a box is still
// up waits behind it.
TEST_F(MessageBoxTest, EachFormBuildsItsButtonsInOrder) {
    struct Case {
        const char* name;
        std::function<void(Modal&)> show;
        std::vector<std::string> labels;
    };
    // Labels are listed in the order of Buttons(). For yes/no, "No" is index 0 and "Yes" index 1,
    // which is why the other tests press index 1 to agree.
    const std::vector<Case> cases = {
        {"advice", [](Modal& m) { m.CartelAdvice("", "Settings has been saved."); }, {"Close"}},
        {"yes/no",
         [](Modal& m) { m.CartelYesNo("", "Do you want to go back to main menu?", {}, {}); },
         {"No", "Yes"}},
        {"two options",
         [](Modal& m) { m.CartelTwoOptions("", "Work or learn?", "Learn more", "Work", {}, {}); },
         {"Learn more", "Work"}},
    };
    for (const Case& c : cases) {
        c.show(*modal);
        ASSERT_TRUE(modal->IsShown()) << c.name;
        const auto buttons = modal->Buttons();
        // This stops the test on a wrong count, since the loop below indexes labels by button and
        // front() needs at least one button.
        ASSERT_EQ(buttons.size(), c.labels.size()) << c.name;
        for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(LabelOf(buttons[i]), c.labels[i]) << c.name;
        // The first button is "Close", "No" or "Learn more". No case supplies an action, so this
        // also shows that a button with an empty action still closes the box.
        buttons.front()->onClick.Invoke();
        EXPECT_FALSE(modal->IsShown()) << c.name;
        Frame();
        EXPECT_TRUE(modal->Buttons().empty()) << c.name << ": the closed box keeps no button";
    }
}

TEST_F(MessageBoxTest, TheBoxIsClosedBeforeTheActionRunsSoTheActionMayOpenAnother) {
    // Starts as true so that reading false later proves two things: the action ran, and the box
    // was already closed when it did.
    bool shownDuringAction = true;
    modal->CartelYesNo("", "Do you want to go back to main menu?",
                       [&] {
                           shownDuringAction = modal->IsShown();
                           modal->CartelAdvice("", "Going back to main menu.");
                       },
                       {});
    modal->Buttons().at(1)->onClick.Invoke();
    EXPECT_FALSE(shownDuringAction);
    // After this frame the question's two buttons must be gone, so the count of one below belongs
    // to the new box alone.
    Frame();
    // The action's own box is the one on screen, with its one button.
    EXPECT_TRUE(modal->IsShown());
    EXPECT_EQ(modal->lastText, "Going back to main menu.");
    ASSERT_EQ(modal->Buttons().size(), 1u);
    EXPECT_EQ(LabelOf(modal->Buttons()[0]), "Close");
}

TEST_F(MessageBoxTest, TwoRequestsAtOnceAreShownOneAfterTheOther) {
    int firstAnswered = 0;
    modal->CartelYesNo("", "Sell this truck?", [&] { ++firstAnswered; }, {});
    modal->CartelAdvice("", "Settings has been saved.");
    // The first question stays until the player answers it.
    EXPECT_EQ(modal->lastText, "Sell this truck?");
    // The box on screen is not counted: two requests, one shown and one waiting, give 1.
    EXPECT_EQ(modal->PendingCount(), 1u);
    ASSERT_EQ(modal->Buttons().size(), 2u);
    modal->Buttons()[1]->onClick.Invoke();
    EXPECT_EQ(firstAnswered, 1);
    // The waiting request is looked for after a frame, not straight after the press that closed
    // the first.
    Frame();
    EXPECT_TRUE(modal->IsShown());
    EXPECT_EQ(modal->lastText, "Settings has been saved.");
    EXPECT_EQ(modal->PendingCount(), 0u);
    ASSERT_EQ(modal->Buttons().size(), 1u);
    modal->Buttons()[0]->onClick.Invoke();
    EXPECT_FALSE(modal->IsShown());
}

// A question asked by a screen that is gone before the player answers (its scene went, the box
// stayed up): the answer goes nowhere, and the box still closes.
TEST_F(MessageBoxTest, AnAnswerForAScreenThatIsGoneGoesNowhere) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<Window>();
    int answered = 0;
    // The action takes the screen as its argument and captures only the counter, so the wrapper
    // alone decides whether the screen is reached.
    modal->CartelYesNo("", "Do you want to go back to main menu?",
                       Modal::WhileAlive(screen, [&](Window&) { ++answered; }), {});
    // Destroyed immediately, so the screen is already gone when the button is pressed with no
    // frame in between.
    engine::Object::DestroyImmediate(screen->gameObject());
    ASSERT_EQ(modal->Buttons().size(), 2u);
    modal->Buttons()[1]->onClick.Invoke();
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(modal->IsShown());

    // While the screen lives, its answer reaches it.
    screen = engine::GameObject::Create("Screen")->AddComponent<Window>();
    modal->CartelYesNo("", "Do you want to go back to main menu?",
                       Modal::WhileAlive(screen, [&](Window&) { ++answered; }), {});
    // The counter was still 0 after the first question, so the 1 expected next comes from this
    // press.
    modal->Buttons()[1]->onClick.Invoke();
    EXPECT_EQ(answered, 1);
}

class HubWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // The window is handed over inactive, so a test starts with it closed and Open() is a real
    // change.
    Window* MakeWindow(const char* name, bool fullScreen) {
        auto* w = engine::GameObject::Create(name)->AddComponent<Window>();
        w->isFullScreen = fullScreen;
        w->gameObject()->SetActive(false);
        return w;
    }
    UIManager* hub = nullptr;
};

TEST_F(HubWindowsTest, TheOpenWindowFollowsTheNotifications) {
    Window* a = MakeWindow("A", false);
    Window* b = MakeWindow("B", true);
    a->Open();
    b->Open();
    EXPECT_EQ(hub->currentWindow.get(), b);
    a->Close();  // not the current one
    EXPECT_EQ(hub->currentWindow.get(), b);
    // Full-screen state is read after a frame, unlike currentWindow, which is checked right after
    // each call.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(hub->isFullScreen);
    // Deactivated without Close: the next frame no longer counts it as covering the screen.
    b->gameObject()->SetActive(false);
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(hub->isFullScreen);
    // The window is already inactive here, yet Close() must still make the hub forget it.
    b->Close();
    EXPECT_EQ(hub->currentWindow.get(), nullptr);
    // Closing an already closed window tells the hub again and changes nothing.
    int closes = 0;
    // Subscribed after the first Close(), so only the repeated one is counted. The handler refers
    // to a local counter and must be removed before the test returns.
    auto handle = Window::OnWindowClose += [&](Window*) { ++closes; };
    b->Close();
    Window::OnWindowClose -= handle;
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace game::test
