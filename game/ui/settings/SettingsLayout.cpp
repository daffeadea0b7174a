/*
 * Builds the widgets of the settings screens from engine controls and hands back pointers to the
 * parts a caller must fill or wire up. A frame starts with BuildWindow, whose body takes panels
 * made by BuildPanel; setting rows then go under the panel's scrolling content. The typed row
 * builders start from Row, which makes the plate and caption, and then pin their control to its
 * right end. Captions pass through FollowLanguage, which ties them to the translator if it knows
 * their id. Nothing is stored here between calls, so listeners, values and visibility are up to
 * the caller.
 */
#include "game/ui/settings/SettingsLayout.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/translator/TextTranslator.h"
#include "game/ui/translator/Traductor.h"

namespace game {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Strip kept free at the bottom of a panel; the scrolling rows and the footer are both measured
// from it, so they move together.
constexpr float kFooterHeight = 74.0f;
// Used for the bar's height and for the inset of the body under it, which keeps the two from
// overlapping.
constexpr float kTitleHeight = 76.0f;

// The cast is unchecked: the object must exist and its transform must be a RectTransform, as for
// the UI nodes built here.
RectTransform* RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}
RectTransform* RT(engine::Component* c) {
    return RT(c->gameObject());
}

const engine::UIStyle& Style() {
    return engine::UIStyle::Default();
}

// Minimum and preferred height are set alike so that a layout group short of room does not squeeze
// the row. An element already on the object is reused, which avoids a second one with competing
// heights.
void PreferHeight(GameObject* go, float height) {
    auto* element = go->GetComponent<engine::LayoutElement>();
    if (!element) element = go->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    element->SetPreferredHeight(height);
}

// The control's place at the right end of its row.
void PlaceAtRight(engine::Component* control, float width, float height, float rightInset = 14) {
    // Pivot and both anchors sit at the middle of the right edge, so the position is simply the
    // gap to that edge and the width grows leftwards. With width 330 and inset 14 the control
    // spans from 344 to 14 units left of the row's right end.
    RectTransform* rt = RT(control);
    rt->SetPivot({1, 0.5f});
    rt->SetRect({1, 0.5f}, {1, 0.5f}, {-rightInset, 0}, {width, height});
    // A control that brings its own layout element is taken out of automatic layout, or a layout
    // group on the parent could move it from the place just set.
    if (auto* element = control->gameObject()->GetComponent<engine::LayoutElement>())
        element->SetIgnoreLayout(true);
}

}  // namespace

// Makes the backdrop first, then the window with its title bar and body. The returned root covers
// backdrop and window together, so switching that one object shows or hides the whole frame.
SettingsLayout::Window SettingsLayout::BuildWindow(engine::Transform* parent, const char* titleId,
                                                   const char* titleEnglish) {
    Window w;
    GameObject* root = UICanvas::Node("SettingsWindow", parent);
    RT(root)->Stretch();
    w.root = root;
    engine::Image* dim = UICanvas::Rectangle(root->transform(), Color(0.02f, 0.03f, 0.04f, 0.74f));
    dim->gameObject()->SetName("Backdrop");
    RT(dim)->Stretch();

    GameObject* window = UICanvas::SolidPanel(root->transform());
    window->SetName("Window");
    // Fixed size, centred and 6 units below the middle of the parent.
    RT(window)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {1160, 660});

    GameObject* bar = UICanvas::Node("TitleBar", window->transform());
    RT(bar)->SetPivot({0.5f, 1});
    RT(bar)->SetRect({0, 1}, {1, 1}, {0, 0}, {0, kTitleHeight});
    w.titleBar = RT(bar);
    // A warm stripe under the title, as the HUD's panels mark their headings.
    engine::Image* stripe = UICanvas::Rectangle(bar->transform(), Style().accent, 2);
    stripe->gameObject()->SetName("Stripe");
    // Anchored along the bar's lower edge, 3 units high and 24 short of the bar at both ends,
    // since the 48 is shared between the two sides.
    RT(stripe)->SetRect({0, 0}, {1, 0}, {0, 1}, {-48, 3});
    engine::Text* title = Caption(bar->transform(), titleId, titleEnglish, 34);
    title->gameObject()->SetName("Title");
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    RT(title)->SetPivot({0, 0.5f});
    // The title begins 30 units in and is 0.6 of the bar wide: 696 of 1160, ending at 726. A title
    // button starts at 1160 - 28 - 180 = 952, so the two stay apart.
    RT(title)->SetRect({0, 0.5f}, {0.6f, 0.5f}, {30, 0}, {0, 50});

    GameObject* body = UICanvas::Node("Body", window->transform());
    // The body stretches over the window less the title's height. Taking 76 off the height and
    // moving the centre down by 38 puts the whole cut at the top, leaving 584 of the window's 660
    // units.
    RT(body)->SetRect({0, 0}, {1, 1}, {0, -kTitleHeight * 0.5f}, {0, -kTitleHeight});
    w.body = RT(body);
    return w;
}

// The text is looked up once for the button and then tied to the same id for later language
// changes. The button has a fixed place, so a second one on the same bar would cover the first.
engine::Button* SettingsLayout::TitleButton(RectTransform* titleBar, const char* id, const char* english) {
    engine::Button* button =
        DefaultControls::CreateButton(titleBar, UIText(id, english), engine::ButtonLook::Phantom);
    FollowLanguage(button->GetComponentInChildren<engine::Text>(true), id);
    RT(button)->SetPivot({1, 0.5f});
    RT(button)->SetRect({1, 0.5f}, {1, 0.5f}, {-28, 0}, {180, 50});
    return button;
}

// The panel is returned active, with an apply button that has no listener yet; the caller adds its
// component to the root, wires the button and decides when to show it.
SettingsLayout::Panel SettingsLayout::BuildPanel(engine::Transform* parent, const char* name) {
    Panel p;
    GameObject* root = UICanvas::Node(name, parent);
    RT(root)->Stretch();
    p.root = root;
    engine::ScrollRect* scroll = DefaultControls::CreateScrollView(root->transform(), Style());
    scroll->gameObject()->SetName("Rows");
    // The height shrinks by 92 and the centre rises by 31, so with a centred pivot the rows end 77
    // units above the panel's bottom and 15 below its top. The footer reaches from 8 to 68, which
    // leaves 9 units between them.
    RT(scroll)->SetRect({0, 0}, {1, 1}, {0, kFooterHeight * 0.5f - 6}, {-36, -kFooterHeight - 18});
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    p.scroll = scroll;
    p.rows = scroll->content();

    GameObject* footer = UICanvas::Node("Footer", root->transform());
    RT(footer)->SetPivot({0.5f, 0});
    RT(footer)->SetRect({0, 0}, {1, 0}, {0, 8}, {-36, kFooterHeight - 14});
    p.footer = RT(footer);
    engine::Button* apply = DefaultControls::CreateButton(footer->transform(), UIText("apply", "Apply"),
                                                          engine::ButtonLook::Positive);
    apply->gameObject()->SetName("ButtonApply");
    FollowLanguage(apply->GetComponentInChildren<engine::Text>(true), "apply");
    // No inset here, because the footer itself already stops 18 units short of the panel's side.
    PlaceAtRight(apply, 220, 52, 0);
    p.apply = apply;
    return p;
}

// The text is set from the id first and tied to the translator afterwards, so a label that cannot
// follow still shows its first wording.
engine::Text* SettingsLayout::Caption(engine::Transform* parent, const char* id, const char* english,
                                      float size) {
    engine::Text* label = UICanvas::Label(parent, UIText(id, english), size, Style().text);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    FollowLanguage(label, id);
    return label;
}

// Meant to be called once per label, since each successful call adds another TextTranslator. The
// check is made at the time of the call: a label built before a translator exists is not hooked up
// later. A null label is accepted, so callers can pass the result of a child search directly.
void SettingsLayout::FollowLanguage(engine::Text* label, const char* id) {
    // Only ids a pack has can follow; the others would log a missing text at every change.
    Traductor* translator = Traductor::Existing();
    if (!label || !translator || translator->Translate(id).empty()) return;
    auto* follow = label->gameObject()->AddComponent<TextTranslator>();
    // The component gets its label before its id, so that it has a target by the time the id is
    // set.
    follow->label = label;
    follow->SetId(id, false);
}

engine::Text* SettingsLayout::Heading(engine::Transform* rows, const char* id, const char* english) {
    GameObject* go = DefaultControls::CreateUIObject("Heading", rows, {600, 44});
    PreferHeight(go, 44);
    engine::Text* label = Caption(go->transform(), id, english, 19);
    label->SetColor(Style().accent);
    label->SetFontStyle(engine::FontStyle::Bold);
    // In a heading 44 high the text takes the lower 32 units; the 12 left above it set the new
    // group off from the rows before.
    RT(label)->SetRect({0, 0}, {1, 1}, {8, -6}, {-16, -12});
    return label;
}

// Makes the plate and the caption; the area at the right stays empty for a control of up to
// kControlWidth. The object's name comes from the id, not from the translated caption, so it is
// the same in every language.
GameObject* SettingsLayout::Row(engine::Transform* rows, const char* id, const char* english) {
    GameObject* go = DefaultControls::CreateUIObject(std::string("Row_") + id, rows, {600, kRowHeight});
    PreferHeight(go, kRowHeight);
    engine::Image* back = UICanvas::Rectangle(go->transform(), Color(1, 1, 1, 0.045f), 10);
    back->gameObject()->SetName("Background");
    // The plate is decoration and must not catch the pointer in place of the control or the
    // scrolling list.
    back->SetRaycastTarget(false);
    RT(back)->Stretch();
    engine::Text* caption = Caption(go->transform(), id, english, 21);
    caption->gameObject()->SetName("Caption");
    // Leaves 18 units at the left and the control's width plus 30 at the right. In a row 600 wide
    // the position is -171 and the size change -378, so the caption runs from 18 to 240, while a
    // full-width control begins at 256.
    RT(caption)->SetRect({0, 0}, {1, 1}, {(18 - kControlWidth - 30) * 0.5f, 0}, {-kControlWidth - 48, 0});
    return go;
}

// The menu starts without entries, and FillMenu can supply them. The optional row pointer lets the
// caller hide or show the setting as a whole.
engine::Dropdown* SettingsLayout::DropdownRow(engine::Transform* rows, const char* id, const char* english,
                                              GameObject** row) {
    GameObject* go = Row(rows, id, english);
    if (row) *row = go;
    engine::Dropdown* menu = DefaultControls::CreateDropdown(go->transform(), {}, Style());
    menu->gameObject()->SetName("Menu");
    PlaceAtRight(menu, kControlWidth, 44);
    UICanvas::FitText(menu->captionText(), 14);
    return menu;
}

// Sets the range but neither a value nor a listener: the caller must write the value label, at the
// start and on every change. The label is made even when valueText is null.
engine::Slider* SettingsLayout::SliderRow(engine::Transform* rows, const char* id, const char* english,
                                          float min, float max, engine::Text** valueText, GameObject** row) {
    GameObject* go = Row(rows, id, english);
    if (row) *row = go;
    engine::Slider* slider = DefaultControls::CreateSlider(go->transform(), Style());
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    // The slider gives up 84 units at the right for its value: the 70 wide label plus its inset of
    // 14. The label therefore begins exactly where the slider ends.
    PlaceAtRight(slider, kControlWidth - 84, 36, 84);
    engine::Text* value = UICanvas::Label(go->transform(), "", 21, Style().accent, true);
    value->gameObject()->SetName("Value");
    value->SetAlignment(engine::TextAnchor::MiddleRight);
    PlaceAtRight(value, 70, 40);
    UICanvas::FitText(value, 14);
    if (valueText) *valueText = value;
    return slider;
}

engine::Toggle* SettingsLayout::ToggleRow(engine::Transform* rows, const char* id, const char* english) {
    GameObject* go = Row(rows, id, english);
    engine::Toggle* toggle = DefaultControls::CreateToggle(go->transform(), "", Style());
    PlaceAtRight(toggle, 40, 40);
    return toggle;
}

// The field has the size of a dropdown row's menu, so both kinds of row line up in one panel.
engine::InputField* SettingsLayout::FieldRow(engine::Transform* rows, const char* caption) {
    GameObject* go = Row(rows, "", caption);
    engine::InputField* field = DefaultControls::CreateInputField(go->transform(), "", Style());
    PlaceAtRight(field, kControlWidth, 44);
    return field;
}

// The caller says how many lines the buttons will fill, three to a line, because the height is
// fixed here before any button exists. Seven buttons need 3 lines: 3 * 52 + 2 * 10 + 8 = 184
// units.
engine::Transform* SettingsLayout::ButtonGrid(engine::Transform* rows, int rowsOfButtons) {
    constexpr float kCell = 52, kGap = 10;
    GameObject* go = DefaultControls::CreateUIObject("Tools", rows, {600, 100});
    PreferHeight(go, rowsOfButtons * kCell + (rowsOfButtons - 1) * kGap + 8);
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({250, kCell});
    grid->SetSpacing({kGap, kGap});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    return go->transform();
}

// The label is shown as given and is not tied to the translator. Long labels shrink from size 18
// down to 12 to fit the cell.
engine::Button* SettingsLayout::GridButton(engine::Transform* grid, const std::string& label) {
    engine::Button* button = DefaultControls::CreateButton(grid, label, engine::ButtonLook::Secondary);
    button->gameObject()->SetName("Tool_" + label);
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) {
        text->SetFontSize(18);
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(12);
        text->SetResizeTextMaxSize(18);
    }
    return button;
}

// Caption and subtitle have separate ids, so either can follow the language without the other.
// Height comes from the caller, since the parts are anchored to fractions of the button.
engine::Button* SettingsLayout::SectionButton(engine::Transform* parent, const char* id, const char* english,
                                              const char* subtitleId, const char* subtitle) {
    engine::Button* button = DefaultControls::CreateButton(parent, "", engine::ButtonLook::Secondary);
    button->gameObject()->SetName(std::string("Section_") + id);
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
        label->gameObject()->SetName("Label");
        label->SetText(UIText(id, english));
        label->SetFontSize(26);
        label->SetAlignment(engine::TextAnchor::MiddleLeft);
        // The caption takes the upper half and the subtitle the lower, both starting 52 units in,
        // clear of the mark. At a height of 88 each gets 44 - 8 = 36 units.
        RT(label)->SetRect({0, 0.5f}, {1, 1}, {26, -2}, {-52, -8});
        FollowLanguage(label, id);
    }
    engine::Text* note =
        UICanvas::Label(button->transform(), UIText(subtitleId, subtitle), 17, Style().textMuted);
    FollowLanguage(note, subtitleId);
    note->gameObject()->SetName("Subtitle");
    note->SetAlignment(engine::TextAnchor::MiddleLeft);
    RT(note)->SetRect({0, 0}, {1, 0.5f}, {26, 4}, {-52, -8});
    engine::Image* mark = UICanvas::Rectangle(button->transform(), Style().accent, 3);
    mark->gameObject()->SetName("Mark");
    mark->SetRaycastTarget(false);
    RT(mark)->SetRect({0, 0.2f}, {0, 0.8f}, {8, 0}, {5, 0});
    return button;
}

int SettingsLayout::FillMenu(engine::Dropdown* menu, const std::vector<std::string>& entries, int value) {
    if (!menu) return 0;
    menu->ClearOptions();
    menu->AddOptions(entries);
    // The size becomes an int before 1 is taken off; an unsigned 0 - 1 would wrap. With no entries
    // this gives 0, so the clamp below still has a valid range and the result is 0. With three
    // entries, 7 becomes 2 and -1 becomes 0.
    const int last = std::max(0, static_cast<int>(entries.size()) - 1);
    const int selected = std::clamp(value, 0, last);
    menu->SetValueWithoutNotify(selected);
    menu->RefreshShownValue();
    return selected;
}

}  // namespace game
