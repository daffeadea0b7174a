/*
 * Makes the canvases, panels, labels and images that screens are put together from, on top of the
 * engine's default controls. A screen usually starts with Create, adds parts under the canvas's
 * transform and positions them with Place. The two fitting helpers solve the same problem from
 * opposite ends: FitText shrinks the text to its box, FitHeightToText sizes the box to its text.
 */
#include "game/ui/framework/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

engine::Canvas* UICanvas::Create(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Width and height weigh the same in the scale. At 1920x1080 both are 1.5 times the reference,
    // so one canvas unit is 1.5 pixels.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::GraphicRaycaster>();
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvas;
}

// Both anchors are the same point, so size is absolute and does not follow the parent. With anchor
// (0.5, 1), offset (0, -22) and height 40, an object covers the strip from 22 to 62 units below
// the parent's top. The object must have been made with a RectTransform, as the cast is unchecked.
engine::RectTransform* UICanvas::Place(engine::GameObject* go, const engine::Vector2& anchor,
                                       const engine::Vector2& offset, const engine::Vector2& size) {
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetPivot(anchor);
    rt->SetRect(anchor, anchor, offset, size);
    return rt;
}

engine::GameObject* UICanvas::Node(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

engine::GameObject* UICanvas::SolidPanel(engine::Transform* parent) {
    engine::GameObject* panel = engine::DefaultControls::CreatePanel(parent);
    // A panel without a "Background" child, or whose child has no Image, is returned as it was
    // made.
    if (engine::Transform* background = panel->transform()->Find("Background"))
        if (auto* image = background->gameObject()->GetComponent<engine::Image>()) {
            engine::Color color = image->color();
            color.a = 1.0f;
            image->SetColor(color);
        }
    return panel;
}

engine::Image* UICanvas::Rectangle(engine::Transform* parent, const engine::Color& color, float radius) {
    engine::Image* image = engine::DefaultControls::CreateImage(
        parent, radius > 0.0f ? engine::ProceduralSprites::RoundedRect(radius) : nullptr, color);
    // Slicing keeps the rounded corners at their radius whatever size the rectangle gets.
    if (radius > 0.0f) image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Text* UICanvas::Label(engine::Transform* parent, const std::string& text, float size,
                              const engine::Color& color, bool bold) {
    engine::Text* label =
        engine::DefaultControls::CreateText(parent, text, engine::UIStyle::Default(), size, &color);
    // Lets a label carry inline pictures such as "<sprite name=star>".
    label->SetSupportRichText(true);
    if (bold) label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

void UICanvas::FitText(engine::Text* text, float minSize) {
    if (!text) return;
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // The current font size becomes the upper limit, so set it before this call. The lower limit
    // is capped by it: a label of size 20 with minSize 24 stays at 20.
    text->SetResizeTextMaxSize(text->fontSize());
    text->SetResizeTextMinSize(std::min(minSize, text->fontSize()));
    text->SetResizeTextForBestFit(true);
}

void UICanvas::FitHeightToText(engine::RectTransform* box, engine::Text* text, float minHeight) {
    if (!box || !text) return;
    auto* textRect = static_cast<engine::RectTransform*>(text->transform());
    // Sizes may be stale after a change of layout, and both are read just below.
    box->ForceUpdateRectTransforms();
    // What of the box is not the text's: its title, buttons and margins.
    const float around = box->size().y - textRect->size().y;
    const float needed = text->GetPreferredValues(textRect->size().x).y;
    box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                   std::max(minHeight, std::ceil(needed) + around));
    box->ForceUpdateRectTransforms();
}

}  // namespace game
