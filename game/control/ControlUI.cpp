/*
 * Builds and drives one row of the control settings. BuildRow creates a template that holds both a
 * single and a double layout. Setup shows one of them, fills inputsData with default bindings and
 * connects the assign buttons to the row. From then on Update reads the bound inputs and shows
 * their live values on the bars. Entry 0 of inputsData belongs to the single or first button and
 * entry 1 to the second, an order that Setup and Update share.
 */
#include "game/control/ControlUI.h"

#include <optional>
#include <utility>

#include "engine/assets/AssetCatalog.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStyle.h"
#include "game/control/BindingReader.h"
#include "game/control/ControlUIButtonListener.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/InputSetup.h"

namespace game {

using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The cast is unchecked, so the object must have a RectTransform, as UI objects do.
RectTransform* RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}
RectTransform* RT(engine::Component* c) {
    return RT(c->gameObject());
}

// The two controls a double row binds, first and second.
std::optional<std::pair<ControlledParam, ControlledParam>> PairOf(ControlledParam p) {
    using P = ControlledParam;
    // Either half gives the same pair in the same order: SteerRight returns SteerLeft, SteerRight.
    // The first one goes to the left button, or to the upper bar in a tall row.
    if (p == P::SteerLeft || p == P::SteerRight) return std::pair{P::SteerLeft, P::SteerRight};
    if (p == P::CamLeft || p == P::CamRight) return std::pair{P::CamLeft, P::CamRight};
    if (p == P::CamUp || p == P::CamDown) return std::pair{P::CamUp, P::CamDown};
    return std::nullopt;
}

// A thin bar that shows a live value; it takes no input.
engine::Slider* LiveBar(engine::Transform* parent, const char* name) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Slider* bar = DefaultControls::CreateSlider(parent, style);
    bar->gameObject()->SetName(name);
    bar->SetInteractable(false);
    // The handle would suggest that the bar can be dragged.
    if (engine::Transform* handle = bar->transform()->Find("Handle Slide Area"))
        handle->gameObject()->SetActive(false);
    // Stretched to the slider's own rectangle, so the track and the fill take on the thin height
    // AssignButton gives the bar.
    for (const char* part : {"Background", "Fill Area"}) {
        if (engine::Transform* t = bar->transform()->Find(part)) static_cast<RectTransform*>(t)->Stretch();
    }
    if (auto* track = bar->transform()->Find("Background")) {
        // Keeps the track from catching clicks meant for something else.
        if (auto* img = track->gameObject()->GetComponent<engine::Image>()) img->SetRaycastTarget(false);
    }
    return bar;
}

struct AssignParts {
    engine::Button* button;
    engine::Text* label;
    engine::Slider* bar;
};

// An assign button showing its binding, with its live bar underneath, filling `parent` between
// the horizontal anchors.
AssignParts AssignButton(engine::Transform* parent, float minX, float maxX, const char* name) {
    engine::Button* button = DefaultControls::CreateButton(parent, "None", engine::ButtonLook::Secondary);
    button->gameObject()->SetName(name);
    // The anchors span the button's share of the parent and the negative width insets it: a share
    // of 200 leaves a button 188 wide.
    RT(button)->SetRect({minX, 0.5f}, {maxX, 0.5f}, {0, 5}, {-12, 36});
    // Added here without data; Setup later tells it which control it assigns.
    button->gameObject()->AddComponent<ControlUIButtonListener>();
    engine::Text* label = button->GetComponentInChildren<engine::Text>(true);
    if (label) {
        // "Full move or press" must fit half a row too.
        label->SetFontSize(18);
        // Text shrinks from 18 down to 11 before it runs out of room.
        label->SetResizeTextForBestFit(true);
        label->SetResizeTextMinSize(11);
        label->SetResizeTextMaxSize(18);
    }
    // The joined name is a temporary that lives until the call returns, so LiveBar must not keep
    // the pointer.
    engine::Slider* bar = LiveBar(parent, (std::string(name) + "Bar").c_str());
    RT(bar)->SetRect({minX, 0.5f}, {maxX, 0.5f}, {0, -19}, {-24, 5});
    return {button, label, bar};
}

// Passes a missing button on as null, which lets Setup cover a missing button and a missing
// listener with one test.
ControlUIButtonListener* ListenerOf(engine::Button* button) {
    return button ? button->GetComponent<ControlUIButtonListener>() : nullptr;
}

void ShowDefault(engine::Text* label, ControlledParam param) {
    if (label) label->SetText(DefaultInputLayout::DefaultBinding(param).labelName);
}

// An input without a name or a known type leaves the bar at its last value. Setting the value
// without notice keeps a live reading from being reported as a change of the slider.
void ShowLive(engine::Slider* bar, const InputData& binding) {
    if (!bar || !binding.name || binding.type == InputType::Unknow) return;
    bar->SetValueWithoutNotify(BindingReader::LiveValue(binding));
}

}  // namespace

void ControlUI::RegisterTemplate() {
    // Makes repeated calls harmless: the key is registered once.
    if (engine::AssetCatalog::KeyExists(kTemplate)) return;
    engine::AssetCatalog::RegisterTemplate(kTemplate, &ControlUI::BuildRow);
}

// Returns the row without a parent and with both layouts in place; Setup decides which one is
// active.
GameObject* ControlUI::BuildRow() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    GameObject* go = DefaultControls::CreateUIObject("ControlUI", nullptr, {760, kRowHeight});
    auto* layout = go->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are equal, so a layout group has no reason to squeeze the row.
    layout->SetMinHeight(kRowHeight);
    layout->SetPreferredHeight(kRowHeight);

    engine::Image* back = DefaultControls::CreateImage(
        go->transform(), engine::ProceduralSprites::RoundedRect(10), engine::Color(1, 1, 1, 0.045f));
    back->gameObject()->SetName("Background");
    back->SetType(engine::Image::Type::Sliced);
    // The backdrop covers the whole row and must not take pointer input.
    back->SetRaycastTarget(false);
    RT(back)->Stretch();

    engine::Text* caption = DefaultControls::CreateText(go->transform(), "", style, 20);
    caption->gameObject()->SetName("Caption");
    RT(caption)->SetRect({0, 0}, {0.45f, 1}, {10, 0}, {-20, 0});

    // This holder and the one for the pair cover the same right-hand 55 percent of the row, so
    // just one of them may be active at a time.
    GameObject* single = DefaultControls::CreateUIObject("Assign", go->transform());
    RT(single)->SetRect({0.45f, 0}, {1, 1}, {-8, 0}, {-16, 0});
    const AssignParts one = AssignButton(single->transform(), 0.0f, 1.0f, "ButtonAssign");

    GameObject* pair = DefaultControls::CreateUIObject("AssignDouble", go->transform());
    RT(pair)->SetRect({0.45f, 0}, {1, 1}, {-8, 0}, {-16, 0});
    const AssignParts left = AssignButton(pair->transform(), 0.0f, 0.5f, "ButtonAssignL");
    const AssignParts right = AssignButton(pair->transform(), 0.5f, 1.0f, "ButtonAssignR");
    // Left fills toward the left, so the pair reads as one axis.
    left.bar->SetDirection(engine::Slider::Direction::RightToLeft);

    // Added after the parts exist, so every reference can be filled in at once.
    auto* row = go->AddComponent<ControlUI>();
    row->controlledParamText = caption;
    row->inputText = one.label;
    row->sliderAxis = one.bar;
    row->buttonAssign = one.button;
    row->inputDoubleLText = left.label;
    row->inputDoubleRText = right.label;
    row->sliderAxisDoubleL = left.bar;
    row->sliderAxisDoubleR = right.bar;
    row->buttonAssignDoubleL = left.button;
    row->buttonAssignDoubleR = right.button;
    row->assignGO = single;
    row->assignDoubleGO = pair;
    return go;
}

void ControlUI::Start() {
    inputSetup = InputSetup::Instance();
}

// Prepares the row for one control or for the pair that control belongs to. isTaller changes the
// layout of a double row alone. Without a known pair, a double row keeps two default entries and
// its listeners are not set up.
void ControlUI::Setup(std::string_view name, ControlledParam controlledParam, bool isDouble, bool isTaller) {
    if (engine::Text* caption = controlledParamText.get()) caption->SetText(name);
    if (GameObject* go = assignGO.get()) go->SetActive(!isDouble);
    if (GameObject* go = assignDoubleGO.get()) go->SetActive(isDouble);
    isDoubleInput = isDouble;
    isDoubleHeight = isTaller;
    // Clearing before the resize gives fresh entries, so nothing from an earlier Setup survives.
    inputsData.clear();
    if (isDouble) {
        inputsData.resize(2);
        if (auto pair = PairOf(controlledParam)) {
            // Rows start on the level's own layout, so that storing the screen keeps what the player
            // never changed.
            inputsData[0] = DefaultInputLayout::DefaultBinding(pair->first);
            inputsData[1] = DefaultInputLayout::DefaultBinding(pair->second);
            // The listener gets the row and the label along with its control, so that an
            // assignment can find its way back to both.
            if (auto* l = ListenerOf(buttonAssignDoubleL.get()))
                l->Setup(pair->first, this, inputDoubleLText.get());
            if (auto* r = ListenerOf(buttonAssignDoubleR.get()))
                r->Setup(pair->second, this, inputDoubleRText.get());
            ShowDefault(inputDoubleLText.get(), pair->first);
            ShowDefault(inputDoubleRText.get(), pair->second);
        }
        if (isTaller) {
            RectTransform* rt = RT(gameObject());
            const Vector2 size = rt->sizeDelta();
            rt->SetSizeDelta({size.x, size.y * kTallFactor});
            if (auto* layout = GetComponent<engine::LayoutElement>()) {
                // The layout element has to grow with the rectangle: a layout group goes by these
                // heights and would otherwise reserve the space of an ordinary row.
                layout->SetMinHeight(kRowHeight * kTallFactor);
                layout->SetPreferredHeight(kRowHeight * kTallFactor);
            }
            // Up above, down below: the pair's bars stand as one vertical gauge.
            const auto stand = [](engine::Slider* bar, float y, engine::Slider::Direction direction) {
                if (!bar) return;
                RT(bar)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 64});
                // Has to follow SetRect, which places the bar as well. With centred pivots, bars
                // 64 high at 40 and -40 cover 8 to 72 and -72 to -8, leaving a gap of 16 between
                // them.
                bar->transform()->SetLocalPosition({0, y, 0});
                bar->SetDirection(direction);
            };
            // The bars fill away from the middle, the first upward and the second downward.
            stand(sliderAxisDoubleL.get(), 40.0f, engine::Slider::Direction::BottomToTop);
            stand(sliderAxisDoubleR.get(), -40.0f, engine::Slider::Direction::TopToBottom);
            // The buttons move apart to make room for the upright bars. With a centred pivot, the
            // inset of 14 and the shift of 8 end the left button 22 short of the middle.
            if (auto* b = buttonAssignDoubleL.get())
                RT(b)->SetRect({0, 0.5f}, {0.5f, 0.5f}, {-8, 0}, {-28, 40});
            if (auto* b = buttonAssignDoubleR.get())
                RT(b)->SetRect({0.5f, 0.5f}, {1, 0.5f}, {8, 0}, {-28, 40});
        }
    } else {
        inputsData.resize(1);
        inputsData[0] = DefaultInputLayout::DefaultBinding(controlledParam);
        if (auto* l = ListenerOf(buttonAssign.get())) l->Setup(controlledParam, this, inputText.get());
        ShowDefault(inputText.get(), controlledParam);
    }
    // Update does nothing before this is set.
    isInitialized = true;
}

// Pulls readings near rest or full travel to the exact value: 0.13 becomes 0, 0.87 becomes 1 and
// -0.93 becomes -1. The inner limits are exclusive, so 0.2 and 0.8 stay as they are, as does
// anything beyond 1 or -1.
float ControlUI::Snap(float value) {
    if (value > -0.2f && value < 0.2f) return 0.0f;
    if (value > 0.8f && value <= 1.0f) return 1.0f;
    if (value >= -1.0f && value < -0.8f) return -1.0f;
    return value;
}

// Cleans up the rest and end values of each binding, since a stick seldom reads exactly 0 or 1. A
// binding measured from 0.05 to 0.97 then runs from 0 to 1.
void ControlUI::SetNewData() {
    for (InputData& b : inputsData) {
        b.initValue = Snap(b.initValue);
        b.maxValue = Snap(b.maxValue);
    }
}

void ControlUI::Update() {
    // The empty test protects the access to entry 0 below.
    if (!isInitialized || inputsData.empty()) return;
    // The label that waits for the device stands out in the accent colour.
    if (engine::Text* waiting = waitingInputText.get()) {
        const engine::UIStyle& style = engine::UIStyle::Default();
        const engine::Color& wanted = isWaitingForInput ? style.accent : style.text;
        // Compared first so that the colour is set on a change and not on every frame.
        if (waiting->color() != wanted) waiting->SetColor(wanted);
    }
    // The size is checked as well as the flag because entry 1 is read here.
    if (isDoubleInput && inputsData.size() >= 2) {
        ShowLive(sliderAxisDoubleL.get(), inputsData[0]);
        ShowLive(sliderAxisDoubleR.get(), inputsData[1]);
    } else {
        ShowLive(sliderAxis.get(), inputsData[0]);
    }
}

}  // namespace game
