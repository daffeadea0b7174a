/*
 * Builds the pieces of a workshop panel as live UI objects through UICanvas and DefaultControls. A
 * caller first asks for a box on its own canvas, then passes that box's transform to the line,
 * button and discount helpers, which attach their piece to it. Nothing is stored here, so the
 * caller keeps the returned pointers for later changes. The box and the discount mark start
 * switched off and must be activated to be seen.
 */
#include "game/workshop/WorkshopLook.h"

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"

namespace game {

namespace {

constexpr float kRightMargin = 24.0f;  // canvas units
constexpr float kTopMargin = 24.0f;    // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kAmount(1.0f, 0.82f, 0.3f, 1.0f);

}  // namespace

// Only the panel is switched off, not the canvas around it, so showing the box means activating
// the returned object. The canvas goes back through the reference for callers that need the whole
// tree.
engine::GameObject* WorkshopLook::Box(const char* name, float height, engine::GameObject*& canvas) {
    engine::Canvas* c = UICanvas::Create(name, 7);
    canvas = c->gameObject();
    engine::GameObject* box = UICanvas::SolidPanel(c->transform());
    box->SetName("Panel");
    // Hung from the top right corner, so a tall box stays clear of the on-foot panel's walk button.
    UICanvas::Place(box, {1.0f, 1.0f}, {-kRightMargin, -kTopMargin}, {kBoxWidth, height});
    box->SetActive(false);
    return box;
}

engine::Text* WorkshopLook::Line(engine::Transform* box, const std::string& text, float y, float size, bool bold,
                                 int lines) {
    engine::Text* label = UICanvas::Label(box, text, size, kInk, bold);
    // Offsets grow upwards, hence the minus sign to go down from the top edge. The height follows
    // the line count: size 20 over 2 lines gives 20 * 1.35 * 2 = 54 units.
    UICanvas::Place(label->gameObject(), {0.5f, 1.0f}, {0.0f, -y},
                    {kBoxWidth - 32.0f, size * 1.35f * static_cast<float>(lines)});
    UICanvas::FitText(label, size * 0.6f);
    return label;
}

engine::Button* WorkshopLook::WideButton(engine::Transform* box, const std::string& text, float y, bool fromTop,
                                         bool secondary) {
    engine::Button* button = engine::DefaultControls::CreateButton(
        box, text, secondary ? engine::ButtonLook::Secondary : engine::ButtonLook::Primary);
    // The edge and the sign switch together, so y measures inwards either way: 80 becomes -80 from
    // the top edge or +80 from the bottom one.
    UICanvas::Place(button->gameObject(), {0.5f, fromTop ? 1.0f : 0.0f}, {0.0f, fromTop ? -y : y},
                    {kBoxWidth - 60.0f, 56.0f});
    if (engine::Text* label = Label(button)) UICanvas::FitText(label, 14.0f);
    return button;
}

engine::Button* WorkshopLook::SmallButton(engine::Transform* box, const std::string& text, float x, float y,
                                          float width, bool secondary) {
    engine::Button* button = engine::DefaultControls::CreateButton(
        box, text, secondary ? engine::ButtonLook::Secondary : engine::ButtonLook::Primary);
    // x may be negative: 150 wide buttons at -85 and 85 sit side by side with 20 units between
    // them.
    auto* rt = UICanvas::Place(button->gameObject(), {0.5f, 0.0f}, {x, y}, {width, 56.0f});
    (void)rt;
    if (engine::Text* label = Label(button)) UICanvas::FitText(label, 14.0f);
    return button;
}

engine::GameObject* WorkshopLook::DiscountMark(engine::Transform* box) {
    engine::GameObject* mark = UICanvas::Rectangle(box, kAmount, 10.0f)->gameObject();
    mark->SetName("Discount");
    UICanvas::Place(mark, {1.0f, 1.0f}, {-12.0f, -12.0f}, {60.0f, 28.0f});
    // The text is nearly black because it lies on the bright fill, where the light ink of the
    // other lines would be hard to read.
    engine::Text* percent = UICanvas::Label(mark->transform(), "%", 20.0f, engine::Color(0.1f, 0.1f, 0.1f, 1), true);
    UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, 0}, {60.0f, 28.0f});
    mark->SetActive(false);
    return mark;
}

// Inactive children are searched too, since labels are fitted while their box may still be
// switched off.
engine::Text* WorkshopLook::Label(engine::Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void WorkshopLook::SetLabel(engine::Button* button, const std::string& text) {
    if (engine::Text* label = Label(button)) {
        label->SetText(text);
        // Fitted again after each change, because the earlier fit was made for the old text.
        UICanvas::FitText(label, 14.0f);
    }
}

}  // namespace game
