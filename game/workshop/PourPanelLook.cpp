/*
 * Builds the pouring panels at run time: boxes of one fixed size at the right edge of their
 * parent, filled from the top with text lines and buttons. Canvas gives the root and the choice
 * box, Choice adds buttons to that box, and Action and Gauge make further boxes under the canvas
 * they are given. Nothing is kept here between calls: the parts that change while pouring are
 * stored in the PropAction that Action creates, or handed back as a label by Gauge. Those two
 * return inactive objects, so whoever shows one has to activate it.
 */
#include "game/workshop/PourPanelLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/workshop/PropAction.h"

namespace game {

namespace {

// Contents are cut from this width too: text lines are 360 - 32 = 328 wide and choice buttons 360
// - 60 = 300, so a new width carries through to both.
constexpr float kBoxWidth = 360.0f;    // canvas units
constexpr float kBoxHeight = 340.0f;   // canvas units
constexpr float kRightMargin = 24.0f;  // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kAmount(1.0f, 0.82f, 0.3f, 1.0f);

// Boxes under parents of the same size land on the same spot and cover each other when active
// together.
engine::GameObject* Box(engine::Transform* parent, const char* name) {
    engine::GameObject* box = UICanvas::SolidPanel(parent);
    box->SetName(name);
    UICanvas::Place(box, {1.0f, 0.5f}, {-kRightMargin, 0.0f}, {kBoxWidth, kBoxHeight});
    return box;
}

// Here y counts down from the box's top edge, hence the sign change. The height grows with the
// line count: size 20 over 2 lines gives 20 * 1.35 * 2 = 54 units.
engine::Text* Line(engine::Transform* box, const std::string& text, float y, float size, const engine::Color& color,
                   bool bold = false, int lines = 1) {
    engine::Text* label = UICanvas::Label(box, text, size, color, bold);
    UICanvas::Place(label->gameObject(), {0.5f, 1.0f}, {0.0f, -y},
                    {kBoxWidth - 32.0f, size * 1.35f * static_cast<float>(lines)});
    UICanvas::FitText(label, size * 0.6f);
    return label;
}

}  // namespace

// Both fuel kinds leave the switch and share the general hint at the end.
std::string PourPanelLook::HoldHint(PropActionType type) {
    // Fuel goes in at the tank's cap; oil and coolant at their own caps under the open hood.
    switch (type) {
        case PropActionType::ChargeEngineOil:
            return UIText("pour_hold_hint_oil", "Press and hold the oil filler cap under the hood to pour");
        case PropActionType::ChargeEngineCoolant:
            return UIText("pour_hold_hint_coolant", "Press and hold the coolant cap under the hood to pour");
        case PropActionType::ChargeFuel:
        case PropActionType::ChargeFuelPremium:
            break;
    }
    return UIText("pour_hold_hint", "Press and hold the filler cap to pour");
}

engine::GameObject* PourPanelLook::Canvas(const char* name, engine::GameObject*& box) {
    engine::Canvas* canvas = UICanvas::Create(name, 6);
    box = Box(canvas->transform(), "Buttons");
    return canvas->gameObject();
}

engine::Button* PourPanelLook::Choice(engine::Transform* box, const char* textId, const char* english, int row) {
    engine::Button* button = engine::DefaultControls::CreateButton(box, UIText(textId, english));
    // Rows are 90 apart and buttons 70 tall, which leaves 20 between them: row 0 sits at 40 below
    // the top, row 2 at 220.
    UICanvas::Place(button->gameObject(), {0.5f, 1.0f}, {0.0f, -40.0f - 90.0f * static_cast<float>(row)},
                    {kBoxWidth - 60.0f, 70.0f});
    return button;
}

PropAction* PourPanelLook::Action(engine::Transform* canvas, PropActionType type, const char* titleId,
                                  const char* titleEnglish) {
    engine::GameObject* holder = UICanvas::Node(std::string("Action") + titleEnglish, canvas);
    // The whole screen, so the action's box stands at its right edge like the choice box.
    static_cast<engine::RectTransform*>(holder->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::GameObject* box = Box(holder->transform(), "Panel");
    // The component sits on the holder, not on the box, because PropAction::IsOpen reads the
    // active flag of its own object.
    auto* action = holder->AddComponent<PropAction>();
    action->type = type;
    action->uiContainer = box;
    Line(box->transform(), UIText(titleId, titleEnglish), 22.0f, 30.0f, kInk, true);
    // The three figures start empty: PropAction::Open writes the unit price, UpdateUI the litres
    // and the amount.
    action->labelPrecio = Line(box->transform(), "", 64.0f, 22.0f, kInk);
    action->labelLitros = Line(box->transform(), "", 100.0f, 34.0f, kInk, true);
    action->labelImporte = Line(box->transform(), "", 142.0f, 34.0f, kAmount, true);
    Line(box->transform(), HoldHint(type), 186.0f, 20.0f, kInk, false, 2);
    engine::Button* close = engine::DefaultControls::CreateButton(box->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {0.0f, 20.0f}, {200.0f, 56.0f});
    close->onClick += [action] { action->Close(); };
    action->closeButton = close;
    engine::GameObject* bonus = UICanvas::Rectangle(box->transform(), kAmount, 10.0f)->gameObject();
    UICanvas::Place(bonus, {1.0f, 1.0f}, {-12.0f, -12.0f}, {70.0f, 30.0f});
    engine::Text* percent = UICanvas::Label(bonus->transform(), "%", 22.0f, engine::Color(0.1f, 0.1f, 0.1f, 1), true);
    UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, 0}, {70.0f, 30.0f});
    // Hidden until PropAction::Open finds a fuel discount in the profile.
    bonus->SetActive(false);
    action->bonusImage = bonus;
    // The nozzle or can rests here, out of sight, until the action is opened.
    action->propsContainer = engine::GameObject::Create("Props", holder->transform());
    box->SetActive(false);
    // Both levels are switched off, and PropAction::Open switches both on again, holder first.
    holder->SetActive(false);
    return action;
}

// The level label is handed back empty through the reference; the caller writes the reading and
// activates the box.
engine::GameObject* PourPanelLook::Gauge(engine::Transform* canvas, const char* titleId, const char* titleEnglish,
                                         engine::Text*& level) {
    engine::GameObject* box = Box(canvas, "Gauge");
    Line(box->transform(), UIText(titleId, titleEnglish), 22.0f, 30.0f, kInk, true);
    level = Line(box->transform(), "", 90.0f, 44.0f, kAmount, true);
    Line(box->transform(), UIText("pour_only_at_pump", "Oil and coolant are sold at gas stations: here you can only read the level."),
         160.0f, 20.0f, kInk, false, 4);
    box->SetActive(false);
    return box;
}

}  // namespace game
