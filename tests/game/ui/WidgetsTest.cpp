// The small UI pieces: the stored timer, the live message line, screen fitting, the options panel's
// automatic close, the factory's labels, money labels and the frame-rate label.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/framework/SafeAreaFitter.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/hud/HudIcons.h"
#include "game/traffic/PeajeController.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/hud/PanelDrivingOptions.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/FPSCounter2.h"
#include "game/ui/widgets/MultiLevelButtons.h"
#include "game/ui/widgets/Timer.h"
#include "game/ui/widgets/ToggleGroupWithAction.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/ui/widgets/uiWindowDrag.h"

namespace game::test {
namespace {

// Drives small UI components by hand and checks what they show or store afterwards. A typical test
// builds its objects on a canvas, calls the component or raises the event it listens to, runs
// frames where time matters, then reads back labels, anchors, fill amounts or active flags. Two
// clocks are in play: Timer reads the fixture's own clock, which a test moves by hand, while the
// message line and the options panel follow the frames that Seconds runs. UiPieces also clears the
// stored preferences around its tests; UiTrees resets just the runtime.
constexpr float kDt = 0.02f;

// Runs s seconds of frames at kDt, 50 to the second. Adding a half before the cast rounds to the
// nearest count: a quotient such as 4.8 / 0.02 may land just under 240 in float, and a plain cast
// would then drop a frame. The frames run at time scale zero too, so a test can let them pass
// while game time stands still.
void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
}

// Fixture for the pieces that touch state outside their own objects: the runtime, the time scale,
// the stored preferences and Timer's clock. It sets all four before a test and puts them back
// after it, so the tests don't depend on their order.
class UiPieces : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::DeleteAll();
        // Timer's clock is a static function, and this one captures the fixture. TearDown has to
        // clear it, because the fixture is destroyed after its test and the lambda would then
        // point at a dead object.
        Timer::now = [this] { return clock; };
    }
    void TearDown() override {
        Timer::now = nullptr;
        // A test that stops half way through a pause would otherwise leave the scale at zero for
        // the tests after it.
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::DeleteAll();
        engine::Runtime::Reset();
    }
    // The time Timer sees, in Unix seconds. It moves when a test adds to it, not when frames run.
    int64_t clock = 1'800'000'000;
};

// A second Timer with the same key plays the next session: it shares nothing with the first but
// the stored text. The clock moves 90 s between them, so keeping the stored start gives 90 s
// elapsed, while a fresh start would give 0.
TEST_F(UiPieces, TimerKeepsItsStartAsUnixSecondsAcrossSessions) {
    Timer first("showInterstitialAdTimer");
    first.StartTimer();  // never stored: starts now and stores it
    EXPECT_EQ(engine::PlayerPrefs::GetString("showInterstitialAdTimer"), "1800000000");
    clock += 90;
    Timer later("showInterstitialAdTimer");
    later.StartTimer();
    EXPECT_EQ(later.startTime(), 1'800'000'000);
    EXPECT_FLOAT_EQ(later.GetElapsedTime(), 90.0f);
    // A reset moves the start to the present and stores it too: 1800000000 + 90 is the text
    // expected below.
    later.ResetTimer();
    EXPECT_FLOAT_EQ(later.GetElapsedTime(), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("showInterstitialAdTimer"), "1800000090");
}

// The three texts spell the same moment, 29 December 2026 at 14:05:09, in three layouts. A day
// above 12 leaves just one valid reading of the slashed forms, whichever of day and month comes
// first.
TEST_F(UiPieces, TimerReadsTheOldDateTextOnceAndStoresItAsUnixSeconds) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    // Months count from zero in std::tm, so 11 is December.
    tm.tm_mon = 11;
    tm.tm_mday = 29;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    // A negative value makes mktime work out daylight saving for that date itself. The expected
    // value is therefore local time, and the test holds in whatever time zone it runs.
    tm.tm_isdst = -1;
    const int64_t expected = static_cast<int64_t>(std::mktime(&tm));
    for (const char* old : {"12/29/2026 2:05:09 PM", "29/12/2026 14:05:09", "2026-12-29 14:05:09"}) {
        // Writes the old text again for each layout, since the previous pass left Unix seconds
        // under this key.
        engine::PlayerPrefs::SetString("t", old);
        Timer timer("t");
        timer.StartTimer();
        EXPECT_EQ(timer.startTime(), expected) << old;
        EXPECT_EQ(engine::PlayerPrefs::GetString("t"), std::to_string(expected)) << old;
    }
    // Unreadable text: a warning, and the timer starts now.
    engine::PlayerPrefs::SetString("t", "not a date");
    // The capture has to exist before StartTimer runs, as that call writes the warning.
    engine::LogCapture log;
    Timer timer("t");
    timer.StartTimer();
    EXPECT_EQ(timer.startTime(), clock);
    EXPECT_TRUE(log.Contains("cannot be read"));
}

// A crash costs the job's safe-driving bonus and no money: neither crash message shows an amount.
TEST_F(UiPieces, CrashMessagesShowNoAmount) {
    LiveMessageManager* messages = LiveMessageManager::Instance();
    messages->ChoquePenalty();
    EXPECT_EQ(messages->ShownText(), "You have crashed with another vehicle.");
    messages->ChoquePenaltyLostBonus();
    EXPECT_EQ(messages->ShownText(), "You have crashed with another vehicle. Safe driving bonus lost.");
}

// The toll's message follows what the booth took: the lent truck's shows no amount.
TEST_F(UiPieces, TollMessagesShowWhatWasTaken) {
    LiveMessageManager* messages = LiveMessageManager::Instance();
    // The manager is not called directly here: the static event alone changes its line, so this
    // also checks that it is subscribed. An amount of 43 with the first flag set gives the paid
    // text and the bonus icon; 0 with the second flag set gives the company's text and the toll
    // icon.
    PeajeController::onTollCharged.Invoke({43, true, false});
    EXPECT_EQ(messages->ShownText(), "Toll paid.\n$43");
    EXPECT_EQ(messages->ShownIcon(), messages->bonus.get());
    PeajeController::onTollCharged.Invoke({0, false, true});
    EXPECT_EQ(messages->ShownText(), "Toll paid by the company.");
    EXPECT_EQ(messages->ShownIcon(), messages->peaje.get());
}

// Checks the rule that the line has one hide time, belonging to the latest message that brought
// one. The waits sit a little before and a little after each due time, so a hide that comes early
// or late is caught.
TEST_F(UiPieces, LiveMessagesReplaceEachOtherAndHideInGameTime) {
    LiveMessageManager* messages = LiveMessageManager::Instance();
    messages->CobroPeajeBonus(120);
    EXPECT_EQ(messages->ShownText(), "Toll paid.\n$120");
    EXPECT_EQ(messages->ShownIcon(), messages->bonus.get());
    Seconds(3.0f);
    // A crash replaces the toll and the line stays 6 s from the crash.
    messages->ChoquePenalty();
    EXPECT_NE(messages->ShownText().find("You have crashed with another vehicle."), std::string::npos);
    // This is 8.5 s after the toll and 5.5 s after the crash. A hide left over from the toll would
    // have emptied the line by now if it fell due in between; the next second takes the crash past
    // its own 6 s.
    Seconds(5.5f);
    EXPECT_FALSE(messages->ShownText().empty());
    Seconds(1.0f);
    EXPECT_TRUE(messages->ShownText().empty());

    // A hint without a hide time shown 1 s after a 6 s message goes when that message's hide is due.
    messages->Custom("Parked?", 6, messages->warning, 1.0f);
    Seconds(1.0f);
    // A hide time of 0 sets no new hide and does not cancel the pending one. The first message is
    // due to go at 6 s, so the hint is still there at 1 + 4.8 = 5.8 s and gone at 6.2 s.
    messages->Custom("Stop the engine to load.", 0, messages->learn, 1.0f);
    Seconds(4.8f);
    EXPECT_EQ(messages->ShownText(), "Stop the engine to load.");
    Seconds(0.4f);
    EXPECT_TRUE(messages->ShownText().empty());
    // With nothing pending it stays until it is closed.
    messages->Custom("Stop the engine to load.", 0, messages->learn, 1.0f);
    Seconds(10.0f);
    EXPECT_FALSE(messages->ShownText().empty());
    messages->Close();
    EXPECT_TRUE(messages->ShownText().empty());

    // Paused, the line stays.
    messages->Bloqueado("Blocked.");
    engine::Time::SetTimeScale(0.0f);
    // These 8 s of frames add no game time, so the message has its full display time left when the
    // scale returns to 1, and 5.2 s more is enough to hide it.
    Seconds(8.0f);
    EXPECT_EQ(messages->ShownText(), "Blocked.");
    engine::Time::SetTimeScale(1.0f);
    Seconds(5.2f);
    EXPECT_TRUE(messages->ShownText().empty());
}

// Runs the fitter over a table of screens, passing size, safe area and orientation straight to
// RenderPass so that no real display is needed. The anchors are fractions of the screen; the
// excluded child must be pushed out by the same margin so that it still reaches the screen's edge.
TEST_F(UiPieces, SafeAreaFittingByScreen) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::GameObject* panel = UICanvas::Node("Panel", canvas->transform());
    engine::GameObject* cover = UICanvas::Node("Cover", panel->transform());
    auto* fitter = panel->AddComponent<SafeAreaFitter>();
    // The cover is a child of the fitted panel and would shrink with it. Being listed here is what
    // gives it the opposite offset.
    fitter->fullScreenExclusions.push_back(static_cast<engine::RectTransform*>(cover->transform()));
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    auto* coverRect = static_cast<engine::RectTransform*>(cover->transform());
    struct Case {
        const char* name;
        int w, h;
        engine::Rect safe;
        bool landscape, symmetric;
        float minX, maxX;  // anchors
        float coverLeft;   // the exclusion's left offset, canvas units at scale 1
    };
    // The rectangle is x, y, width, height: 90 + 2310 = 2400, so the notch takes 90 pixels on the
    // left and nothing on the right. Symmetric padding repeats the 90 on the right, giving a right
    // anchor of 2310 / 2400 = 0.9625. In portrait the symmetric flag has no effect and the right
    // anchor stays 1. An empty area counts as the whole screen.
    const Case cases[] = {
        {"no notch", 1280, 720, {0, 0, 1280, 720}, true, false, 0.0f, 1.0f, 0.0f},
        {"notch, symmetric",
         2400,
         1080,
         {90, 0, 2310, 1080},
         true,
         true,
         90.0f / 2400,
         2310.0f / 2400,
         -90.0f},
        {"notch, portrait", 2400, 1080, {90, 0, 2310, 1080}, false, true, 90.0f / 2400, 1.0f, -90.0f},
        {"empty safe area", 800, 600, {0, 0, 0, 0}, true, false, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        fitter->symmetricLandscapePadding = c.symmetric;
        // A pass whose inputs have not changed leaves the target alone, as the end of this test
        // shows. The two notch cases share their size and area, so a refresh is asked for before
        // each pass.
        SafeAreaFitter::ForceRefreshAll();
        SafeAreaFitter::RenderPass(c.w, c.h, c.safe, c.landscape);
        EXPECT_NEAR(rect->anchorMin().x, c.minX, 1e-5f) << c.name;
        EXPECT_NEAR(rect->anchorMax().x, c.maxX, 1e-5f) << c.name;
        EXPECT_NEAR(rect->offsetMin().x, 0.0f, 1e-5f) << c.name;
        // Offsets are in canvas units; multiplying by the scale factor turns them back into the
        // pixels the table is written in.
        EXPECT_NEAR(coverRect->offsetMin().x * canvas->scaleFactor(), c.coverLeft, 1e-3f) << c.name;
    }
    // Nothing changed: the pass leaves the target alone.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    // These are the arguments of the table's last case. A new fit would put the left anchor back
    // to 0, so 0.2 shows that the pass did nothing.
    SafeAreaFitter::RenderPass(800, 600, {0, 0, 0, 0}, true);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.2f);
}

// Follows the panel's countdown through its three exceptions: a renewal starts it again, a lock
// suspends it and isAutoCloseOff holds the panel open. Closing means hiding the sub panel and
// showing the row of categories again.
TEST_F(UiPieces, AnOpenSubPanelClosesAfterItsTimeUnlessLockedOrHeld) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::GameObject* root = UICanvas::Node("Options", canvas->transform());
    auto* panel = root->AddComponent<PanelDrivingOptions>();
    for (auto* part :
         {&panel->buttonsCategories, &panel->playerActions, &panel->lightsSystems, &panel->truckSystems})
        *part = UICanvas::Node("Part", root->transform());
    panel->autoCloseTime = 5;
    panel->BackToMain();
    panel->ShowLightsSystems();
    EXPECT_FALSE(panel->buttonsCategories->activeSelf());
    Seconds(4.0f);
    panel->RenewTimer();  // a switch pressed after 4 s keeps it open until 9 s
    // The time is now 8.8 s, past the first limit of 5 s but short of the renewed one at 4 + 5 = 9
    // s. The next 0.4 s crosses it.
    Seconds(4.8f);
    EXPECT_TRUE(panel->lightsSystems->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(panel->lightsSystems->activeSelf());
    EXPECT_TRUE(panel->buttonsCategories->activeSelf());

    panel->ShowTruckSystems();
    // Lock is a switch: this call locks and the next one unlocks. The 8 s between them are well
    // past the 5 s limit.
    panel->Lock();
    Seconds(8.0f);
    EXPECT_TRUE(panel->truckSystems->activeSelf());
    panel->Lock();  // unlocking goes back to the row at once
    EXPECT_FALSE(panel->truckSystems->activeSelf());
    EXPECT_TRUE(panel->buttonsCategories->activeSelf());

    panel->isAutoCloseOff = true;
    panel->ShowPlayerActions();
    // The 7 s outlast the limit while the panel is held. The 0.04 s after the release are just two
    // frames, so the closing can't come from a countdown that starts again.
    Seconds(7.0f);
    EXPECT_TRUE(panel->playerActions->activeSelf());
    panel->isAutoCloseOff = false;  // released after the time ran out: closes on the next step
    Seconds(0.04f);
    EXPECT_FALSE(panel->playerActions->activeSelf());
}

// The factory wraps a label's text in a style tag and must not treat it as a format: the braces
// come out unchanged, and an empty text still gets its tags. It also keeps the latest label and
// rectangle it made in _text and _rectTransform for its callers.
TEST_F(UiPieces, FactoryLabelsPutTheTextInsideTheirStyleAsIs) {
    engine::GameObject* factoryObject = engine::GameObject::Create("UIFactory");
    factoryObject->AddComponent<UIFactory>();
    UIFactory* factory = UIFactory::Instance();
    ASSERT_NE(factory, nullptr);
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::Text* a =
        factory->TitleSmall("Oil {0} {1}", engine::Color32(255, 0, 0, 255), canvas->transform());
    EXPECT_EQ(a->text(), "<style=H3>Oil {0} {1}</style>");
    EXPECT_FLOAT_EQ(a->color().r, 1.0f);
    engine::Text* b = factory->TitleBig("", canvas->transform());
    EXPECT_EQ(b->text(), "<style=H1></style>");
    EXPECT_EQ(factory->_text.get(), b);
    EXPECT_EQ(a->gameObject()->transform()->parent(), canvas->transform());
    engine::RectTransform* icon = factory->CircleIcon(HudIcons::Get(HudIcon::Fuel), canvas->transform());
    EXPECT_EQ(factory->_rectTransform.get(), icon);
}

// Readings are percentages, so 62.5 fills 0.625 of the bar, and 140 is held at 1.
TEST_F(UiPieces, ABarFollowsItsPartsReadingUntilItIsDestroyed) {
    engine::GameObject::Create("UIFactory")->AddComponent<UIFactory>();
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    UIBarIcon* bar = UIFactory::Instance()->HealthBar(canvas->transform());
    FloatEvent health;
    bar->AddFloatEvent(&health);
    bar->AddFloatEvent(nullptr);  // nothing to follow: nothing changes
    health(62.5f);
    EXPECT_FLOAT_EQ(bar->amountBar->barValue->fillAmount(), 0.625f);
    health(140.0f);  // over the top: a full bar
    EXPECT_FLOAT_EQ(bar->amountBar->barValue->fillAmount(), 1.0f);
    // The event outlives the bar. The frame lets the destruction take place before the last
    // reading is raised; nothing is expected after that call except that it returns, which needs
    // the bar to have stopped listening.
    engine::Object::Destroy(bar->gameObject());
    engine::PlayerLoop::RunFrame(kDt);
    health(10.0f);  // the part goes on raising its reading
}

TEST_F(UiPieces, MoneyLabelsGroupDigits) {
    EXPECT_EQ(UIMoney::Grouped(0), "0");
    EXPECT_EQ(UIMoney::Grouped(999), "999");
    EXPECT_EQ(UIMoney::Grouped(12500), "12,500");
    // The minus sign is not counted as a digit: the groups are taken from the right, giving 1, 234
    // and 567, and the sign goes in front.
    EXPECT_EQ(UIMoney::Grouped(-1234567), "-1,234,567");
    EXPECT_EQ(UIMoney::GroupedTwoDecimals(12.35), "12.35");
    EXPECT_EQ(UIMoney::GroupedTwoDecimals(1234.5), "1,234.50");
    // Without a player the label shows its prefix and a dash.
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::Text* text = UICanvas::Label(canvas->transform(), "", 20, engine::Color::white());
    // The component is not handed a label; it writes to the text on its own object, so it has to
    // be added there.
    auto* money = text->gameObject()->AddComponent<UIMoney>();
    money->prefix = "$";
    money->Refresh();
    EXPECT_EQ(text->text(), "$-");
}

// The average divides by the whole window from the first step on: one frame at 40 over four slots
// gives 40 / 4 = 10, and four such frames give 40. Four frames at 250 then replace the whole
// window, and the label stops at 99.
TEST_F(UiPieces, FrameRateClimbsOverItsWindowAndStopsAtNinetyNine) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::Text* text = UICanvas::Label(canvas->transform(), "", 20, engine::Color::white());
    auto* counter = text->gameObject()->AddComponent<FPSCounter2>();
    counter->averageFPSLabel = text;
    counter->frameRange = 4;
    counter->Step(1.0f / 40);
    EXPECT_EQ(counter->AverageFPS, 10);  // three empty slots still count
    for (int i = 0; i < 3; ++i) counter->Step(1.0f / 40);
    EXPECT_EQ(counter->AverageFPS, 40);
    EXPECT_EQ(text->text(), "40");
    for (int i = 0; i < 4; ++i) counter->Step(1.0f / 250);
    EXPECT_EQ(text->text(), "99");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Fixture for the tests that use neither stored preferences nor the fake clock, so resetting the
// runtime is enough.
class UiTrees : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

// The group turns its first toggle on by itself, so that one is selected from the start, but must
// not run its action for that. A later switch runs just the action of the toggle turned on: the
// list holds "Oil" and no second entry for the one turned off.
TEST_F(UiTrees, TheFirstToggleStartsOnWithoutRunningItsActionAndClearingStartsAgain) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    auto* strip = UICanvas::Node("Tabs", canvas->transform())->AddComponent<ToggleGroupWithAction>();
    std::vector<std::string> ran;
    engine::Toggle* a = strip->AddToggle("Engine", [&] { ran.push_back("Engine"); });
    engine::Toggle* b = strip->AddToggle("Oil", [&] { ran.push_back("Oil"); });
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(ran.empty());
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(ran, std::vector<std::string>{"Oil"});
    strip->ClearToggles();
    EXPECT_TRUE(strip->toggles.empty());
    // With the strip empty again, the next toggle counts as the first and starts on; it may come
    // without an action.
    EXPECT_TRUE(strip->AddToggle("Tyres", {})->isOn());
}

// The underscores in the button names form the tree: "engine_oil_filter" lies under "engine_oil",
// which lies under "engine". A level shows the direct children of the current category, plus
// "back" below the root.
TEST_F(UiTrees, CategoryButtonsWalkTheirTreeOneLevelAtATime) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    engine::GameObject* root = UICanvas::Node("Tree", canvas->transform());
    for (const char* name :
         {"back", "engine", "engine_oil", "engine_oil_filter", "engine_coolant", "tyres"}) {
        engine::Button* b = engine::DefaultControls::CreateButton(root->transform(), name);
        // The tree knows its buttons by their object names, so these must be set before the
        // component is added and gathers them.
        b->gameObject()->SetName(name);
    }
    auto* tree = root->AddComponent<MultiLevelButtons>();
    // Lists the visible buttons in the tree's own order, so the comparisons below check the order
    // as well as the names.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& b : tree->buttons)
            if (b->gameObject()->activeSelf()) names.push_back(b->gameObject()->name());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(shown(), (Names{"engine", "tyres"}));
    tree->OnClickButton("engine");
    EXPECT_EQ(shown(), (Names{"back", "engine_oil", "engine_coolant"}));
    tree->OnClickButton("engine");  // the same category twice does not go deeper
    EXPECT_EQ(tree->currentLevel, 1);
    tree->OnClickButton("engine_oil");
    EXPECT_EQ(shown(), (Names{"back", "engine_oil_filter"}));
    tree->OnClickButton("engine_oil_filter");  // a leaf: only itself and back
    EXPECT_EQ(shown(), (Names{"back", "engine_oil_filter"}));
    // The leaf counts as a level of its own, the third. Three steps back are needed to reach the
    // root, and the first of them lands on "engine_oil".
    tree->OnClickButton("back");
    EXPECT_EQ(tree->currentCategory, "engine_oil");
    tree->OnClickButton("back");
    tree->OnClickButton("back");
    EXPECT_EQ(shown(), (Names{"engine", "tyres"}));
    tree->OnClickButton("tyres");
    tree->SetEnabled(false);  // disabled: back to the root
    EXPECT_EQ(tree->currentLevel, 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Feeds pointer positions with pressed and released flags straight into Step. A release close to
// the press is a click and switches the content; a longer move carries the panel along and leaves
// the content as it was.
TEST_F(UiTrees, AHandleClickTogglesItsContentAndADragMovesThePanel) {
    engine::Canvas* canvas = UICanvas::Create("C", 0);
    // At scale 1 a pixel of pointer movement is one canvas unit, so the positions below can be
    // compared directly.
    canvas->SetScaleFactor(1.0f);
    engine::GameObject* panel = UICanvas::Node("Panel", canvas->transform());
    UICanvas::Place(panel, {0, 0}, {100, 100}, {300, 200});
    engine::GameObject* handle = UICanvas::Node("Handle", panel->transform());
    UICanvas::Place(handle, {0, 0}, {0, 0}, {300, 40});
    engine::GameObject* content = UICanvas::Node("Contenedor", handle->transform());
    auto* drag = handle->AddComponent<uiWindowDrag>();
    drag->panel = static_cast<engine::RectTransform*>(panel->transform());
    drag->onHover = true;
    auto* panelRect = static_cast<engine::RectTransform*>(panel->transform());
    const auto corners = static_cast<engine::RectTransform*>(handle->transform())->GetWorldCorners();
    // A point 20 pixels in from the handle's lower left corner, inside its 300 by 40 area. It is
    // taken before anything moves and still fits the second press, because the click between them
    // leaves the panel in place.
    const engine::Vector2 at(corners[0].x + 20, corners[0].y + 20);

    drag->Step(at, true, false);
    // The move is the square root of 2² + 1², about 2.24 pixels, which stays under the limit.
    drag->Step(at + engine::Vector2(2, 1), false, true);  // under 3 pixels: a click
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FLOAT_EQ(panelRect->anchoredPosition().x, 100.0f);

    drag->Step(at, true, false);
    // The panel follows while the pointer is still held: 100 + 40 = 140 across and 100 - 10 = 90
    // up.
    drag->Step(at + engine::Vector2(40, -10), false, false);
    EXPECT_FLOAT_EQ(panelRect->anchoredPosition().x, 140.0f);
    EXPECT_FLOAT_EQ(panelRect->anchoredPosition().y, 90.0f);
    drag->Step(at + engine::Vector2(40, -10), false, true);  // a drag: no toggle
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(drag->isDragging);
    // A press that starts outside the handle does nothing.
    drag->Step({5000, 5000}, true, false);
    EXPECT_FALSE(drag->clickStartedOnThis);
}

}  // namespace
}  // namespace game::test
