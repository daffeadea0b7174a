/*
 * Builds ready-made blocks under one parent and fills them with the caller's data. Each Create
 * method asks Into for the parent, uses the template when one is set and otherwise the matching
 * static Make method, which assembles the nodes, their rectangles and the component's references.
 * The inflator has no such fallback, and a spacer is just an empty node. A template may return
 * null, and the Create methods then pass null on, so callers must check.
 */
#include "game/ui/widgets/BlockComponentUI.h"

#include "engine/core/Log.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/ui/widgets/ImageTextComponentUI.h"
#include "game/ui/widgets/TextComponentUI.h"

namespace game {

namespace {

constexpr float kWidth = 360.0f;  // canvas units, the blocks' width until a layout sets it

}  // namespace

engine::Transform* BlockComponentUI::Into() {
    return container ? container.get() : transform();
}

TextComponentUI* BlockComponentUI::MakeTextComponent(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    // Starts fully transparent, so the block shows no background until a colour is set.
    engine::Image* back = UICanvas::Rectangle(parent, engine::Color(0, 0, 0, 0), 6.0f);
    back->gameObject()->SetName("TextComponent");
    static_cast<engine::RectTransform*>(back->transform())->SetSizeDelta({kWidth, 30});
    auto* block = back->gameObject()->AddComponent<TextComponentUI>();
    block->background = back;
    engine::Text* label = UICanvas::Label(back->transform(), "", 20.0f, style.text);
    // Stretched along the parent's top edge and 12 units narrower than it: 348 at the starting
    // width of 360.
    static_cast<engine::RectTransform*>(label->transform())->SetRect({0, 1}, {1, 1}, {0, 0}, {-12, 30});
    // With the pivot at the top centre the label hangs from that edge, and a change of height
    // moves only its lower side.
    static_cast<engine::RectTransform*>(label->transform())->SetPivot({0.5f, 1.0f});
    block->text = label;
    return block;
}

ImageTextComponentUI* BlockComponentUI::MakeImageTextComponent(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node("ImageTextComponent", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({kWidth, 48});
    auto* block = go->AddComponent<ImageTextComponentUI>();
    block->image = engine::DefaultControls::CreateImage(go->transform(), nullptr);
    UICanvas::Place(block->image->gameObject(), {0, 0.5f}, {24, 0}, {40, 40});
    block->text = UICanvas::Label(go->transform(), "", 20.0f, style.text);
    block->text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The picture, 40 wide and centred at 24, covers 4 to 44. The label is 56 narrower than the
    // block and shifted right by 28, so it runs from 56 to the right edge.
    static_cast<engine::RectTransform*>(block->text->transform())->SetRect({0, 0}, {1, 1}, {28, 0}, {-56, 0});
    return block;
}

// Makes a title, a value label and a primary bar only. The secondary bar, subtitle and icon stay
// unset, and the row's methods skip them.
BarComponentUI* BlockComponentUI::MakeBarComponent(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node("BarComponent", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({kWidth, 52});
    auto* row = go->AddComponent<BarComponentUI>();
    row->title = UICanvas::Label(go->transform(), "", 18.0f, style.text);
    row->title->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Title and value share the top 24 units without overlapping: at a width of 360 the title
    // takes 0 to 300 and the value the last 60.
    static_cast<engine::RectTransform*>(row->title->transform())->SetRect({0, 1}, {1, 1}, {-30, -12}, {-60, 24});
    row->currentValue = UICanvas::Label(go->transform(), "", 16.0f, style.textMuted);
    static_cast<engine::RectTransform*>(row->currentValue->transform())->SetRect({1, 1}, {1, 1}, {-30, -12}, {60, 24});
    engine::Image* track = UICanvas::Rectangle(go->transform(), style.track, 5);
    static_cast<engine::RectTransform*>(track->transform())->SetRect({0, 0}, {1, 0}, {0, 12}, {0, 12});
    engine::Image* fill = engine::DefaultControls::CreateImage(track->transform(), nullptr, style.positive);
    // The Filled type is what makes the bar's fill amount cut the picture, here along its width.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    static_cast<engine::RectTransform*>(fill->transform())->Stretch();
    // The AmountBar sits on the track, not on the fill, so hiding the bar hides both.
    auto* bar = track->gameObject()->AddComponent<AmountBar>();
    bar->barValue = fill;
    row->primaryBar = bar;
    // Called by hand so the empty bar is hidden at once, before the caller fills it. Once it is
    // filled, a later Awake leaves the row as it is.
    row->Awake();
    return row;
}

TextComponentUI* BlockComponentUI::CreateTextComponent(const std::string& text, float fontSize,
                                                       std::optional<engine::Color> fontColor,
                                                       std::optional<engine::Color> backgroundColor) {
    TextComponentUI* block = textComponent ? textComponent(Into()) : MakeTextComponent(Into());
    if (!block) return nullptr;
    block->Awake();
    block->SetText(text);
    block->SetFontSize(fontSize);
    // A colour left out keeps the one the template or the built-in look gave.
    if (fontColor) block->SetFontColor(*fontColor);
    if (backgroundColor) block->SetBackgroundColor(*backgroundColor);
    return block;
}

ImageTextComponentUI* BlockComponentUI::CreateImageTextComponent(std::shared_ptr<engine::Sprite> sprite,
                                                                 const std::string& text) {
    ImageTextComponentUI* block = imageTextComponent ? imageTextComponent(Into()) : MakeImageTextComponent(Into());
    if (block) block->Setup(std::move(sprite), text);
    return block;
}

BarComponentUI* BlockComponentUI::CreateBarComponent(const std::string& name, float levelPercentage) {
    BarComponentUI* row = barComponent ? barComponent(Into()) : MakeBarComponent(Into());
    if (!row) return nullptr;
    // With only a name given, SetData hides any subtitle and icon a template brought.
    row->SetData(name);
    // The level is on a 0 to 100 scale, so 75 fills three quarters. The value label is left alone;
    // SetCurrentValue writes it.
    row->SetPrimaryBarPercentage(levelPercentage, false);
    return row;
}

engine::Behaviour* BlockComponentUI::CreateTyreInflatorComponent(Wheel* wheel) {
    // Calling an empty std::function would throw, so a missing template is logged and gives null.
    if (!tyreInflatorComponent) {
        engine::Log::Warning("[BlockComponentUI] No tyre inflator template: the block makes no inflator.");
        return nullptr;
    }
    return tyreInflatorComponent(Into(), wheel);
}

engine::GameObject* BlockComponentUI::CreateHorizontalSpace(float size) {
    engine::GameObject* space = UICanvas::Node("HorizontalSpace", Into());
    // Zero width: only the height takes up room.
    static_cast<engine::RectTransform*>(space->transform())->SetSizeDelta({0, size});
    return space;
}

}  // namespace game
