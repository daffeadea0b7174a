#include <functional>

#include "UITestFixture.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

class ControlsTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        es = MakeEventSystem();
    }
    // Frames of real time, so colour fades finish.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) PlayerLoop::RunFrame(0.05f);
    }

    Canvas* canvas = nullptr;
    EventSystem* es = nullptr;
};

TEST_F(ControlsTest, ButtonTintsFollowItsStatesAndItsColourBlockCanChange) {
    Button* b = DefaultControls::CreateButton(canvas->transform(), "Go");
    Place(RT(b), 100, 100, 200, 60);
    ColorBlock colors;
    colors.normalColor = Color(1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    colors.selectedColor = Color(0.8f, 0.8f, 0.8f);
    colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.1f;
    b->SetColors(colors);
    Graphic* g = b->targetGraphic();
    auto tintR = [&] { return g->tint().r; };

    es->InjectPointer(-1, {150, 130}, TouchPhase::Moved);
    Frames(4);
    EXPECT_NEAR(tintR(), 0.9f, 1e-3f);
    // Fades take their time (real time, so a paused game still animates its menus).
    Time::SetTimeScale(0);
    es->InjectPointer(-1, {150, 130}, TouchPhase::Began);
    PlayerLoop::RunFrame(0.05f);
    PlayerLoop::RunFrame(0.05f);
    EXPECT_GT(tintR(), 0.5f + 1e-3f);
    EXPECT_LT(tintR(), 0.9f - 1e-3f);
    Frames(3);
    EXPECT_NEAR(tintR(), 0.5f, 1e-3f);
    es->InjectPointer(-1, {150, 130}, TouchPhase::Ended);
    Frames(4);
    EXPECT_NEAR(tintR(), 0.8f, 1e-3f);  // selected after the click

    b->SetInteractable(false);
    Frames(4);
    EXPECT_NEAR(g->tint().a, 0.5f, 1e-3f);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);

    // A colour block swapped at run time shows at once, multiplier included.
    b->SetInteractable(true);
    colors.normalColor = Color(0.4f, 0.6f, 1.0f);
    colors.colorMultiplier = 2.0f;
    b->SetColors(colors);
    es->SetSelectedGameObject(nullptr);
    es->InjectPointer(-1, {900, 600}, TouchPhase::Moved);
    Frames(4);
    EXPECT_NEAR(g->tint().r, 0.8f, 1e-3f);
    EXPECT_NEAR(g->tint().b, 2.0f, 1e-3f);
}

TEST_F(ControlsTest, ClickListenersAndInteractability) {
    Button* b = DefaultControls::CreateButton(canvas->transform(), "Go");
    Place(RT(b), 0, 0, 200, 60);
    int first = 0, second = 0;
    EventHandle h = b->onClick += [&] { ++first; };
    b->onClick += [&] { ++second; };
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    b->onClick -= h;
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    b->onClick.Clear();
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(second, 2);

    b->onClick += [&] { ++first; };
    b->SetInteractable(false);
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(first, 1);
    // A group above that is not interactable disables it too.
    b->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    Tap(es, 0, {50, 30}, {50, 30});
    EXPECT_EQ(first, 2);
}

// A listener that destroys toggles of its own group at once, while the group walks them.
TEST_F(ControlsTest, AListenerDestroyingTogglesDuringTheGroupsWalkIsSafe) {
    for (bool allOff : {false, true}) {
        SCOPED_TRACE(allOff ? "SetAllTogglesOff" : "switching another on");
        GameObject* strip = MakeUI("Tabs", canvas->transform());
        auto* group = strip->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(true);
        std::vector<Ref<Toggle>> tabs;
        std::vector<int> heard;
        for (int i = 0; i < 4; ++i) {
            Toggle* t = DefaultControls::CreateToggle(strip->transform(), "Tab");
            t->SetIsOn(i == 0);
            t->SetGroup(group);
            tabs.emplace_back(t);
        }
        // The first one switched off destroys every other tab.
        tabs[0]->onValueChanged += [&](bool) {
            heard.push_back(0);
            for (int i = 1; i < 4; ++i)
                if (tabs[i]) Object::DestroyImmediate(tabs[i]->gameObject());
        };
        for (int i = 1; i < 4; ++i) tabs[i]->onValueChanged += [&heard, i](bool) { heard.push_back(i); };
        if (allOff) {
            group->SetAllTogglesOff();
        } else {
            // Switches 0 off, whose listener destroys 1, 2 and 3 itself: the walk and the toggle
            // being switched on must both notice.
            tabs[3]->SetIsOn(true);
        }
        ASSERT_TRUE(tabs[0]);
        EXPECT_FALSE(tabs[0]->isOn());
        EXPECT_FALSE(tabs[1] || tabs[2] || tabs[3]);
        EXPECT_EQ(heard, std::vector<int>{0}) << "destroyed toggles hear nothing";
        EXPECT_EQ(group->toggles().size(), 1u);
        Object::DestroyImmediate(strip);
    }
}

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
    GameObject* strip = MakeUI("Tabs", canvas->transform());
    RT(strip)->Stretch();
    auto* group = strip->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Toggle* t = DefaultControls::CreateToggle(strip->transform(), "Tab");
        Place(RT(t), 100.0f * i, 0, 90, 40);
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        t->onValueChanged +=
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); };
        tabs.push_back(t);
    }
    Tap(es, 0, {150, 20}, {150, 20});
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    // The one on cannot be switched off by a click while the group needs one.
    Tap(es, 0, {150, 20}, {150, 20});
    EXPECT_TRUE(tabs[1]->isOn());
    group->SetAllowSwitchOff(true);
    Tap(es, 0, {150, 20}, {150, 20});
    EXPECT_FALSE(group->AnyTogglesOn());
    // Without notifying, nobody hears.
    changes.clear();
    tabs[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tabs[2]});
    // The check mark fades with the value.
    Frames(4);
    EXPECT_NEAR(tabs[2]->graphic()->tint().a, 1.0f, 1e-3f);
    EXPECT_NEAR(tabs[0]->graphic()->tint().a, 0.0f, 1e-3f);
}

TEST_F(ControlsTest, SliderRangeWholeNumbersDirectionAndSilentSets) {
    Slider* s = DefaultControls::CreateSlider(canvas->transform());
    Place(RT(s), 100, 100, 428, 40);  // handle travel from x = 114 to 514
    s->SetMinValue(0);
    s->SetMaxValue(10);
    std::vector<float> heard;
    s->onValueChanged += [&](float v) { heard.push_back(v); };

    s->SetValue(12);
    EXPECT_FLOAT_EQ(s->value(), 10);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);
    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(s->fillRect()->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(s->handleRect()->anchorMin().x, 0.3f);
    heard.clear();
    s->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(s->value(), 7);
    EXPECT_TRUE(heard.empty());

    // A press on the track jumps there; right to left reverses the track.
    Tap(es, 0, {114 + 400 * 0.62f, 120}, {114 + 400 * 0.62f, 120});
    EXPECT_FLOAT_EQ(s->value(), 6);
    EXPECT_EQ(heard, std::vector<float>{6});
    s->SetDirection(Slider::Direction::RightToLeft);
    Tap(es, 0, {114 + 400 * 0.2f, 120}, {114 + 400 * 0.2f, 120});
    EXPECT_FLOAT_EQ(s->value(), 8);
    EXPECT_FLOAT_EQ(s->handleRect()->anchorMin().x, 0.2f);
}

TEST_F(ControlsTest, DropdownOpensOverEverythingAndPicksAnOption) {
    Dropdown* d = DefaultControls::CreateDropdown(canvas->transform(), {"Kilometres", "Miles"});
    Place(RT(d), 100, 400, 280, 52);
    Button* behind = DefaultControls::CreateButton(canvas->transform(), "Behind");
    Place(RT(behind), 100, 300, 280, 60);
    int behindClicks = 0;
    behind->onClick += [&] { ++behindClicks; };
    std::vector<int> heard;
    d->onValueChanged += [&](int v) { heard.push_back(v); };
    EXPECT_EQ(d->captionText()->text(), "Kilometres");

    d->AddOptions({"Nautical miles"});
    d->SetValueWithoutNotify(2);
    EXPECT_EQ(d->captionText()->text(), "Nautical miles");
    EXPECT_TRUE(heard.empty());

    Tap(es, 0, {200, 426}, {200, 426});
    ASSERT_TRUE(d->isExpanded());
    const auto items = d->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2]->isOn());
    EXPECT_FALSE(items[0]->isOn());
    Canvas::ForceUpdateCanvases();
    // The list lies over the button behind: a tap there picks the option under it.
    const auto corners = RT(items[1])->GetWorldCorners();
    const Vector2 onItem((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    Tap(es, 0, onItem, onItem);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(d->captionText()->text(), "Miles");
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(behindClicks, 0);

    // Open again and tap elsewhere: the blocker closes it and the tap goes no further.
    Tap(es, 0, {200, 426}, {200, 426});
    ASSERT_TRUE(d->isExpanded());
    Tap(es, 0, {1000, 100}, {1000, 100});
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(heard.size(), 1u);

    d->ClearOptions();
    EXPECT_EQ(d->captionText()->text(), "");
    EXPECT_EQ(d->value(), 0);
}

TEST_F(ControlsTest, InputFieldTypesAndEndsItsEdit) {
    InputField* f = DefaultControls::CreateInputField(canvas->transform(), "Company name");
    Place(RT(f), 100, 100, 320, 52);
    std::vector<std::string> ended;
    f->onEndEdit += [&](const std::string& s) { ended.push_back(s); };
    EXPECT_TRUE(f->placeholder()->enabled());

    Tap(es, -1, {150, 120}, {150, 120});
    ASSERT_TRUE(f->isFocused());
    es->InjectText("Rutas <b>del</b> Sur");
    es->Process();
    EXPECT_EQ(f->text(), "Rutas <b>del</b> Sur");
    // Shown as typed, tags and all.
    EXPECT_EQ(RichText::PlainText(f->textComponent()->items()), "Rutas <b>del</b> Sur");
    EXPECT_FALSE(f->placeholder()->enabled());
    es->InjectKey(KeyCode::Backspace);
    es->InjectKey(KeyCode::Backspace);
    es->Process();
    EXPECT_EQ(f->text(), "Rutas <b>del</b> S");
    es->InjectKey(KeyCode::Return);
    es->Process();
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Rutas <b>del</b> S"});

    // Escape restores what was there; limits and content types filter what comes in.
    Tap(es, -1, {150, 120}, {150, 120});
    es->InjectText("xyz");
    es->Process();
    es->InjectKey(KeyCode::Escape);
    es->Process();
    EXPECT_EQ(f->text(), "Rutas <b>del</b> S");
    f->SetContentType(InputField::ContentType::IntegerNumber);
    f->SetCharacterLimit(4);
    f->SetText("-12a34");
    EXPECT_EQ(f->text(), "-123");
}

// Editing inside the text: the caret moves with the arrows, Home and End and goes where the click
// was; Shift selects, typing replaces the selection, Delete removes after the caret, and the
// clipboard keys copy, cut and paste (one line, within the limit).
TEST_F(ControlsTest, InputFieldEditsAtTheCaretWithSelectionAndTheClipboard) {
    InputField* f = DefaultControls::CreateInputField(canvas->transform(), "Driver name");
    Place(RT(f), 100, 100, 320, 52);
    f->SetText("Ana Silva");
    Tap(es, -1, {150, 120}, {150, 120});
    ASSERT_TRUE(f->isFocused());
    const auto keys = [&](std::initializer_list<KeyCode> list, bool shift = false, bool control = false) {
        for (KeyCode k : list) {
            es->InjectModifiers(shift, control);
            es->InjectKey(k);
            es->Process();
        }
    };
    const auto type = [&](const char* text) {
        es->InjectText(text);
        es->Process();
    };
    struct Step {
        std::function<void()> act;
        const char* text;
        int caret;
    };
    const Step steps[] = {
        {[&] { keys({KeyCode::Home}); }, "Ana Silva", 0},
        {[&] {
             keys({KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::RightArrow});
         },
         "Ana Silva", 3},
        {[&] { type(" Maria"); }, "Ana Maria Silva", 9},
        {[&] {
             keys({KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::LeftArrow,
                   KeyCode::LeftArrow},
                  true);
         },
         "Ana Maria Silva", 4},
        {[&] { type("Mar"); }, "Ana Mar Silva", 7},
        {[&] { keys({KeyCode::Delete}); }, "Ana MarSilva", 7},
        {[&] { keys({KeyCode::Backspace}); }, "Ana MaSilva", 6},
        {[&] {
             keys({KeyCode::End});
             keys({KeyCode::Home}, true);
             keys({KeyCode::C}, false, true);
         },
         "Ana MaSilva", 0},
        {[&] {
             keys({KeyCode::End});
             keys({KeyCode::V}, false, true);
         },
         "Ana MaSilvaAna MaSilva", 22},
        {[&] {
             keys({KeyCode::A}, false, true);
             keys({KeyCode::X}, false, true);
         },
         "", 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(f->text(), steps[i].text);
        EXPECT_EQ(f->caretPosition(), steps[i].caret);
    }
    EXPECT_EQ(Clipboard::GetText(), "Ana MaSilvaAna MaSilva") << "the cut text";

    // A paste keeps to one line and to the limit; Control letters never go in as text.
    f->SetCharacterLimit(10);
    Clipboard::SetText("Ruta\n40\tSur y mas");
    keys({KeyCode::V}, false, true);
    EXPECT_EQ(f->text(), "Ruta 40 Su");
    es->InjectModifiers(false, true);
    type("v");
    EXPECT_EQ(f->text(), "Ruta 40 Su");

    // A click puts the caret between the characters nearest to it.
    f->SetText("WWWW");
    const float charWidth = (f->textComponent()->layout().lines.front().width) / 4.0f;
    const Rect r = f->textComponent()->rectTransform()->rect();
    const auto corners = f->textComponent()->rectTransform()->GetWorldCorners();
    (void)r;
    const float left = corners[0].x;
    Tap(es, -1, {left + charWidth * 2.1f, 120}, {left + charWidth * 2.1f, 120});
    EXPECT_EQ(f->caretPosition(), 2);
}

TEST_F(ControlsTest, ListenersMayDestroyWhatTheyAreCalledFrom) {
    // A message box's buttons close the box (destroying every button) and then run their action,
    // which may open a new box at once.
    GameObject* container = MakeUI("Buttons", canvas->transform());
    RT(container)->Stretch();
    int shown = 0;
    std::function<void()> show = [&] {
        ++shown;
        for (Transform* t : std::vector<Transform*>(container->transform()->children())) {
            Object::Destroy(t->gameObject());
        }
        Button* b = DefaultControls::CreateButton(container->transform(), "OK");
        Place(RT(b), 100, 100, 200, 60);
        b->onClick += [&] { show(); };
    };
    show();
    for (int i = 0; i < 3; ++i) {
        es->InjectPointer(0, {150, 130}, TouchPhase::Began);
        PlayerLoop::RunFrame(0.02f);
        es->InjectPointer(0, {150, 130}, TouchPhase::Ended);
        PlayerLoop::RunFrame(0.02f);
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(container->transform()->childCount(), 1);

    // Destroyed at once from its own click, and a dropdown destroyed while its list is open.
    Button* b = DefaultControls::CreateButton(canvas->transform(), "Gone");
    Place(RT(b), 500, 100, 200, 60);
    b->onClick += [b] { Object::DestroyImmediate(b->gameObject()); };
    Tap(es, 1, {550, 130}, {550, 130});
    Dropdown* d = DefaultControls::CreateDropdown(canvas->transform(), {"A", "B"});
    Place(RT(d), 800, 400, 280, 52);
    d->Show();
    ASSERT_TRUE(d->isExpanded());
    Object::DestroyImmediate(d->gameObject());
    PlayerLoop::RunFrame(0.02f);
    Tap(es, 0, {900, 300}, {900, 300});
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
}
