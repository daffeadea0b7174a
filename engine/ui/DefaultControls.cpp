/*
 * Builds each standard control as a tree of objects: a root from CreateUIObject, images and texts
 * below it, and a behaviour that is told which of these parts to tint, move or fill. Small helpers
 * place the parts by anchors and insets. Siblings draw in the order they are created, so shadows
 * and backgrounds are made before labels. The two dropdown builders return functions that run
 * later, when a list opens, and that list shares its scrolling set-up with the scroll view.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The cast is unchecked, so pass only objects created with a RectTransform, as CreateUIObject
// makes them.
RectTransform* RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// Fills the parent less insets (left, bottom, right, top).
void Inset(RectTransform* rt, float l, float b, float r, float t) {
    // With a centred pivot the offset makes up for uneven insets: a left inset of 46 alone gives
    // offset 23 and width -46, which moves the left edge and leaves the right one in place.
    // Negative insets let the rectangle stick out of its parent.
    rt->SetRect(Vector2::zero(), Vector2::one(), Vector2((l - r) * 0.5f, (b - t) * 0.5f),
                Vector2(-(l + r), -(b + t)));
}

// Tells layout groups what size to give the control. The minimum height equals the preferred one,
// so a tight layout may narrow the control but not flatten it. A negative minWidth leaves the
// minimum width unset.
void Prefer(GameObject* go, float width, float height, float minWidth = -1) {
    auto* le = go->AddComponent<LayoutElement>();
    le->SetPreferredWidth(width);
    le->SetPreferredHeight(height);
    le->SetMinHeight(height);
    if (minWidth >= 0) le->SetMinWidth(minWidth);
}

// An image that is only looked at: it lets clicks through and takes no slot in a layout group on
// its parent. Callers that want it to catch clicks turn the raycast target back on.
Image* Decoration(const char* name, Transform* parent, std::shared_ptr<Sprite> sprite, const Color& color) {
    Image* img = DefaultControls::CreateImage(parent, std::move(sprite), color);
    img->gameObject()->SetName(name);
    img->SetType(Image::Type::Sliced);
    img->SetRaycastTarget(false);
    img->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    return img;
}

// A scroll rect on `host`: a masked viewport inset from its edges and a content that grows with
// its rows, laid out top down.
ScrollRect* VerticalScroll(GameObject* host, float inset, float spacing) {
    GameObject* viewport = DefaultControls::CreateUIObject("Viewport", host->transform());
    Inset(RT(viewport), inset, inset, inset, inset);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = DefaultControls::CreateUIObject("Content", viewport->transform());
    // Pivot and anchors on the top edge keep the first row in place while the content grows
    // downward.
    RT(content)->SetPivot({0.5f, 1});
    RT(content)->SetRect({0, 1}, {1, 1}, {0, 0}, {0, 0});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(spacing);
    // The content starts with zero height, and the fitter is what gives it the height of its rows.
    // The width needs no fitting, as the anchors span the viewport.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = host->AddComponent<ScrollRect>();
    scroll->SetContent(RT(content));
    scroll->SetViewport(RT(viewport));
    scroll->SetHorizontal(false);
    return scroll;
}

ColorBlock ButtonColors() {
    ColorBlock c;
    // The resting tint stays below 1 so that the highlight, at full white, still reads as
    // brighter.
    c.normalColor = Color(0.93f, 0.93f, 0.93f, 1);
    c.highlightedColor = Color(1, 1, 1, 1);
    c.pressedColor = Color(0.74f, 0.74f, 0.74f, 1);
    c.selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
    c.disabledColor = Color(0.46f, 0.46f, 0.46f, 0.55f);
    c.fadeDuration = 0.08f;
    return c;
}

}  // namespace

GameObject* DefaultControls::CreateUIObject(std::string name, Transform* parent, const Vector2& size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(name), parent);
    // Layers are not taken over by parenting alone, so the parent's is copied here. Without a
    // parent the object keeps the layer it was created with.
    if (parent) go->SetLayer(parent->gameObject()->layer());
    // This is the real size only while the anchors meet in a point. Callers that stretch the
    // object replace it through SetRect, Inset or Stretch.
    RT(go)->SetSizeDelta(size);
    return go;
}

GameObject* DefaultControls::CreatePanel(Transform* parent, const UIStyle& style) {
    GameObject* go = CreateUIObject("Panel", parent, {400, 300});
    const float spread = 22;
    // The shadow comes first so that it lies under the background. The root itself has no graphic,
    // and children added by the caller come after these three and draw over them.
    Image* shadow = Decoration("Shadow", go->transform(),
                               ProceduralSprites::SoftShadow(style.cornerRadius, spread), style.shadow);
    // The shadow is shifted down: it reaches 22 units past the left and right edges, 30 past the
    // bottom and 18 past the top.
    Inset(RT(shadow->gameObject()), -spread, -spread - 8, -spread, -spread + 4);
    Image* bg = Decoration("Background", go->transform(), ProceduralSprites::RoundedRect(style.cornerRadius),
                           style.panel);
    bg->SetRaycastTarget(true);  // a panel keeps clicks from reaching what lies behind it
    RT(bg->gameObject())->Stretch();
    Image* outline = Decoration("Outline", go->transform(),
                                ProceduralSprites::RoundedOutline(style.cornerRadius, 1), style.panelOutline);
    RT(outline->gameObject())->Stretch();
    // The outline's middle is clear: blending it over the whole panel every frame showed nothing.
    outline->SetFillCenter(false);
    return go;
}

Text* DefaultControls::CreateText(Transform* parent, std::string_view text, const UIStyle& style, float size,
                                  const Color* color) {
    GameObject* go = CreateUIObject("Text", parent, {240, 40});
    auto* t = go->AddComponent<Text>();
    t->SetFont(style.font);
    // A size of zero or less means the style's font size, just as a null colour on the next line
    // means the style's text colour.
    t->SetFontSize(size > 0 ? size : style.fontSize);
    t->SetColor(color ? *color : style.text);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

Image* DefaultControls::CreateImage(Transform* parent, std::shared_ptr<Sprite> sprite, const Color& color) {
    GameObject* go = CreateUIObject("Image", parent);
    auto* img = go->AddComponent<Image>();
    // The sprite may be null: dropdown rows create their icon that way and get the picture later,
    // from the option.
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    return img;
}

Button* DefaultControls::CreateButton(Transform* parent, std::string_view label, ButtonLook look,
                                      const UIStyle& style) {
    GameObject* go = CreateUIObject("Button", parent, {220, 56});
    auto* img = go->AddComponent<Image>();
    img->SetType(Image::Type::Sliced);
    // White stays in use for the Positive and Premium looks, which set no label colour of their
    // own.
    Color labelColor = Color::white();
    switch (look) {
        case ButtonLook::Primary:
            // The gradient is grey, from white to 0.84, so the colour set on the image supplies
            // the hue and one sprite suits whatever accent the style has.
            img->SetSprite(ProceduralSprites::RoundedGradient(style.cornerRadius, Color::white(),
                                                              Color(0.84f, 0.84f, 0.84f)));
            img->SetColor(style.accent);
            labelColor = style.textOnAccent;
            break;
        case ButtonLook::Positive:
        case ButtonLook::Premium:
            img->SetSprite(ProceduralSprites::RoundedGradient(style.cornerRadius, Color::white(),
                                                              Color(0.80f, 0.80f, 0.80f)));
            img->SetColor(look == ButtonLook::Positive ? style.positive : style.premium);
            break;
        case ButtonLook::Secondary:
            img->SetSprite(ProceduralSprites::RoundedRect(style.cornerRadius));
            img->SetColor(style.panelRaised);
            labelColor = style.text;
            break;
        case ButtonLook::Phantom:
            img->SetSprite(ProceduralSprites::RoundedOutline(style.cornerRadius, 2));
            img->SetColor(Color(style.text.r, style.text.g, style.text.b, 0.7f));
            // An outline has a clear middle, so there is nothing to draw there.
            img->SetFillCenter(false);
            labelColor = style.text;
            break;
    }
    auto* button = go->AddComponent<Button>();
    // State tints go to the background image alone; the label keeps its colour when the button is
    // pressed or disabled.
    button->SetTargetGraphic(img);
    button->SetColors(ButtonColors());
    Text* text = CreateText(go->transform(), label, style, style.fontSize, &labelColor);
    text->gameObject()->SetName("Label");
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Inset(text->rectTransform(), 12, 4, 12, 4);
    // In a tight row the button may shrink from 220 to 120 units wide, but it stays 56 high.
    Prefer(go, 220, 56, 120);
    return button;
}

Toggle* DefaultControls::CreateToggle(Transform* parent, std::string_view label, const UIStyle& style) {
    GameObject* go = CreateUIObject("Toggle", parent, {280, 40});
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* box = CreateUIObject("Background", go->transform(), {32, 32});
    // Pivot and anchors in the middle of the left edge keep the box there, centred, whatever size
    // the row gets.
    RT(box)->SetPivot({0, 0.5f});
    RT(box)->SetRect({0, 0.5f}, {0, 0.5f}, {0, 0}, {32, 32});
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetSprite(ProceduralSprites::RoundedRect(8));
    boxImage->SetType(Image::Type::Sliced);
    boxImage->SetColor(Color(0.22f, 0.24f, 0.28f, 1));
    Image* check = CreateImage(box->transform(), ProceduralSprites::CheckMark(24), style.accent);
    check->gameObject()->SetName("Checkmark");
    check->SetRaycastTarget(false);
    // The check mark is a child of the box, so it fills 32 - 2 x 3 = 26 units each way.
    Inset(check->rectTransform(), 3, 3, 3, 3);
    toggle->SetTargetGraphic(boxImage);
    toggle->SetGraphic(check);
    toggle->SetColors(ButtonColors());
    Text* text = CreateText(go->transform(), label, style);
    text->gameObject()->SetName("Label");
    text->SetRaycastTarget(true);  // the label is part of what can be tapped
    // The label starts at 46, which is the 32 unit box and a gap of 14.
    Inset(text->rectTransform(), 46, 0, 0, 0);
    Prefer(go, 280, 40);
    return toggle;
}

Slider* DefaultControls::CreateSlider(Transform* parent, const UIStyle& style) {
    // Half a handle is kept free at both ends so that the knob stays inside the control. At 320
    // wide the track runs from 14 to 306, and a knob centred on its left end covers 0 to 28.
    const float handle = 28, inset = handle * 0.5f, thickness = 8;
    GameObject* go = CreateUIObject("Slider", parent, {320, 36});
    auto* slider = go->AddComponent<Slider>();
    Image* track = Decoration("Background", go->transform(), ProceduralSprites::RoundedRect(4), style.track);
    // Decoration turned this off, but a press on the bare track has to hit something that belongs
    // to the slider.
    track->SetRaycastTarget(true);
    RT(track->gameObject())->SetRect({0, 0.5f}, {1, 0.5f}, {0, 0}, {-2 * inset, thickness});
    GameObject* fillArea = CreateUIObject("Fill Area", go->transform());
    RT(fillArea)->SetRect({0, 0.5f}, {1, 0.5f}, {0, 0}, {-2 * inset, thickness});
    Image* fill = Decoration("Fill", fillArea->transform(), ProceduralSprites::RoundedRect(4), style.accent);
    // The fill starts with no width at the left end of its area. The area has the same rectangle
    // as the track, so fill and track line up.
    RT(fill->gameObject())->SetRect({0, 0}, {0, 1}, {0, 0}, {0, 0});
    GameObject* slideArea = CreateUIObject("Handle Slide Area", go->transform());
    // As wide as the track, so handle and fill cover the same distance, but as high as the whole
    // control.
    RT(slideArea)->SetRect({0, 0}, {1, 1}, {0, 0}, {-2 * inset, 0});
    Image* knob = CreateImage(slideArea->transform(), ProceduralSprites::Circle(handle), Color::white());
    knob->gameObject()->SetName("Handle");
    RT(knob->gameObject())->SetRect({0, 0.5f}, {0, 0.5f}, {0, 0}, {handle, handle});
    slider->SetFillRect(RT(fill->gameObject()));
    slider->SetHandleRect(RT(knob->gameObject()));
    slider->SetTargetGraphic(knob);
    slider->SetColors(ButtonColors());
    Prefer(go, 320, 36);
    return slider;
}

Dropdown::ListBuilder DefaultControls::DropdownListBuilder(const UIStyle& style) {
    // The style is captured by value because the function runs when a list opens, long after the
    // caller's reference may have ended.
    return [style](RectTransform* root) {
        const float spread = 16;
        Image* shadow = Decoration("Shadow", root, ProceduralSprites::SoftShadow(10, spread), style.shadow);
        // The shadow reaches 16 units out at the sides, 22 below and 14 above.
        Inset(RT(shadow->gameObject()), -spread, -spread - 6, -spread, -spread + 2);
        // Opaque: what lies under an open list must not show through its options.
        Color bg = style.panelRaised;
        bg.a = 1.0f;
        Image* back = Decoration("Background", root, ProceduralSprites::RoundedRect(10), bg);
        // A click between two rows stops here instead of falling through to the blocker, which
        // would close the list.
        back->SetRaycastTarget(true);
        RT(back->gameObject())->Stretch();
        // The viewport is 12 units lower than the root. Dropdown::Show measures that difference
        // and adds it to the height of the rows.
        ScrollRect* scroll = VerticalScroll(root->gameObject(), 6, 2);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        return Dropdown::ListParts{root, scroll->content()};
    };
}

Dropdown::ItemBuilder DefaultControls::DropdownItemBuilder(const UIStyle& style) {
    // Builds one row. The dropdown calls this once per option and then fills in the text, the
    // picture and the check state, so the label and icon start empty.
    return [style](RectTransform* content) {
        GameObject* go = CreateUIObject("Item", content, {200, 44});
        auto* toggle = go->AddComponent<Toggle>();
        Image* back = CreateImage(go->transform(), ProceduralSprites::RoundedRect(8), Color::white());
        back->gameObject()->SetName("Item Background");
        back->SetType(Image::Type::Sliced);
        back->rectTransform()->Stretch();
        ColorBlock colors;
        // Zero alpha hides the white background at rest; the other states lay a faint white film
        // over the list.
        colors.normalColor = Color(1, 1, 1, 0);
        colors.highlightedColor = Color(1, 1, 1, 0.09f);
        colors.pressedColor = Color(1, 1, 1, 0.16f);
        colors.selectedColor = Color(1, 1, 1, 0.05f);
        colors.fadeDuration = 0.06f;
        toggle->SetTargetGraphic(back);
        toggle->SetColors(colors);
        Image* check = CreateImage(go->transform(), ProceduralSprites::CheckMark(20), style.accent);
        check->gameObject()->SetName("Item Checkmark");
        check->SetRaycastTarget(false);
        check->rectTransform()->SetRect({0, 0.5f}, {0, 0.5f}, {22, 0}, {22, 22});
        toggle->SetGraphic(check);
        Text* label = CreateText(go->transform(), "", style, style.fontSize * 0.9f);
        label->gameObject()->SetName("Item Label");
        // The insets clear both neighbours: the check mark spans 11 to 33 from the left edge, and
        // the icon 10 to 38 from the right.
        Inset(label->rectTransform(), 42, 0, 44, 0);
        Image* icon = CreateImage(go->transform(), nullptr, Color::white());
        icon->gameObject()->SetName("Item Image");
        icon->SetRaycastTarget(false);
        icon->SetPreserveAspect(true);
        icon->rectTransform()->SetRect({1, 0.5f}, {1, 0.5f}, {-24, 0}, {28, 28});
        // Five rows need 5 x 44 and four gaps of 2, so 228 units of content.
        go->AddComponent<LayoutElement>()->SetPreferredHeight(44);
        return Dropdown::ItemParts{toggle, label, icon};
    };
}

Dropdown* DefaultControls::CreateDropdown(Transform* parent, const std::vector<std::string>& options,
                                          const UIStyle& style) {
    GameObject* go = CreateUIObject("Dropdown", parent, {280, 52});
    auto* img = go->AddComponent<Image>();
    img->SetSprite(ProceduralSprites::RoundedRect(style.cornerRadius * 0.8f));
    img->SetType(Image::Type::Sliced);
    img->SetColor(style.panelRaised);
    auto* dropdown = go->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(img);
    dropdown->SetColors(ButtonColors());
    Text* label = CreateText(go->transform(), "", style);
    label->gameObject()->SetName("Label");
    // The right inset of 48 clears the arrow, which spans 15 to 37 units from that edge.
    Inset(label->rectTransform(), 18, 0, 48, 0);
    Image* arrow = CreateImage(go->transform(), ProceduralSprites::Chevron(22), style.textMuted);
    arrow->gameObject()->SetName("Arrow");
    arrow->SetRaycastTarget(false);
    arrow->rectTransform()->SetRect({1, 0.5f}, {1, 0.5f}, {-26, 0}, {22, 22});
    dropdown->SetCaptionText(label);
    // Without these two the dropdown would open its list in the default style rather than in this
    // one.
    dropdown->SetListBuilder(DropdownListBuilder(style));
    dropdown->SetItemBuilder(DropdownItemBuilder(style));
    // Adding options also refreshes the caption, so the label, created empty, shows the selected
    // option at once.
    dropdown->AddOptions(options);
    Prefer(go, 280, 52);
    return dropdown;
}

InputField* DefaultControls::CreateInputField(Transform* parent, std::string_view placeholder,
                                              const UIStyle& style) {
    GameObject* go = CreateUIObject("InputField", parent, {320, 52});
    auto* img = go->AddComponent<Image>();
    img->SetSprite(ProceduralSprites::RoundedRect(style.cornerRadius * 0.8f));
    img->SetType(Image::Type::Sliced);
    img->SetColor(style.panelRaised);
    auto* field = go->AddComponent<InputField>();
    field->SetTargetGraphic(img);
    field->SetColors(ButtonColors());
    // Size 0 takes the style's font size, the same as the typed text gets.
    Text* hint = CreateText(go->transform(), placeholder, style, 0, &style.textMuted);
    hint->gameObject()->SetName("Placeholder");
    hint->SetFontStyle(FontStyle::Italic);
    Inset(hint->rectTransform(), 16, 6, 16, 6);
    Text* text = CreateText(go->transform(), "", style);
    // The same insets as the placeholder, so typed text begins where the hint stood.
    Inset(text->rectTransform(), 16, 6, 16, 6);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    Prefer(go, 320, 52);
    return field;
}

ScrollRect* DefaultControls::CreateScrollView(Transform* parent, const UIStyle& style) {
    GameObject* go = CreateUIObject("Scroll View", parent, {400, 400});
    auto* bg = go->AddComponent<Image>();
    bg->SetSprite(ProceduralSprites::RoundedRect(style.cornerRadius));
    bg->SetType(Image::Type::Sliced);
    bg->SetColor(Color(0, 0, 0, 0.25f));
    // The bar sits in the view's right margin, so rows keep their width whether it shows or not.
    constexpr float kBarWidth = 10, kBarInset = 8;
    ScrollRect* scroll = VerticalScroll(go, 8, 6);
    Scrollbar* bar = CreateScrollbar(go->transform(), style);
    // With the pivot on the right edge, the offset of -1 leaves one unit free beside the bar. In a
    // view 400 high the bar is 400 - 2 x 8 = 384 high.
    RT(bar->gameObject())->SetPivot({1, 0.5f});
    RT(bar->gameObject())->SetRect({1, 0}, {1, 1}, {-1, 0}, {kBarWidth, -2 * kBarInset});
    scroll->SetVerticalScrollbar(bar);
    return scroll;
}

// The bar is returned inactive. CreateScrollView hands it to its scroll rect; a caller that uses
// it on its own has to activate it.
Scrollbar* DefaultControls::CreateScrollbar(Transform* parent, const UIStyle& style) {
    GameObject* go = CreateUIObject("Scrollbar", parent, {10, 300});
    auto* track = go->AddComponent<Image>();
    track->SetSprite(ProceduralSprites::RoundedRect(5));
    track->SetType(Image::Type::Sliced);
    track->SetColor(style.track);
    GameObject* area = CreateUIObject("Sliding Area", go->transform());
    RT(area)->Stretch();
    Image* handle = CreateImage(area->transform(), ProceduralSprites::RoundedRect(5), style.accent);
    handle->gameObject()->SetName("Handle");
    handle->SetType(Image::Type::Sliced);
    // The handle fills the sliding area until the scrollbar is given a range to show.
    RT(handle->gameObject())->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* bar = go->AddComponent<Scrollbar>();
    bar->SetTargetGraphic(handle);
    bar->SetColors(ButtonColors());
    bar->SetHandleRect(RT(handle->gameObject()));
    // Hidden until the list overflows.
    go->SetActive(false);
    return bar;
}

}  // namespace engine
