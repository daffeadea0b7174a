/*
 * Puts together ready-made UI pieces in code: a maker creates a node under the given parent, sizes
 * it, adds components and returns the finished widget. Titles and texts go through MakeText, icon
 * bars through MakeBar, coloured buttons through MakeButton and part blocks through MakePartSpecs,
 * so a change in one of these reaches its whole family. Larger pieces nest smaller ones: a
 * catalogue card holds a part block, which holds a vertical list. Three fields remember the last
 * label, button and circle icon until the next call overwrites them.
 */
#include "game/ui/framework/UIFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/ui/widgets/UICardPSI.h"
#include "game/ui/widgets/UICardSpecsHorizontal.h"
#include "game/ui/widgets/UICardVertical.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"

namespace game {

std::string UIFactory::Styled(const char* style, const std::string& text) {
    return std::string("<style=") + style + ">" + text + "</style>";
}

// A null color means the style's normal text colour. With autoSize the label fits itself to its
// text in both directions; without it the label keeps the 360 by 36 box set here. The label is
// also kept in _text, so a caller that needs an older one must hold its own pointer.
engine::Text* UIFactory::MakeText(const std::string& content, bool autoSize, const engine::Color* color,
                                  engine::Transform* parent, float size) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Text* label = UICanvas::Label(parent, "", size, color ? *color : style.text);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    static_cast<engine::RectTransform*>(label->transform())->SetSizeDelta({360, 36});
    if (autoSize) {
        auto* fit = label->gameObject()->AddComponent<engine::ContentSizeFitter>();
        fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    label->SetText(content);
    _text = label;
    return label;
}

engine::Text* UIFactory::TitleSmall(const std::string& text, const engine::Color32& color,
                                    engine::Transform* parent) {
    // MakeText takes a pointer to an engine::Color, so the Color32 is first converted into a local
    // that lives until the call returns.
    const engine::Color c = color;
    return MakeText(Styled("H3", text), true, &c, parent, 22);
}
engine::Text* UIFactory::TitleMedium(const std::string& text, engine::Transform* parent) {
    return MakeText(Styled("H2", text), true, nullptr, parent, 22);
}
engine::Text* UIFactory::TitleBig(const std::string& text, engine::Transform* parent) {
    return MakeText(Styled("H1", text), true, nullptr, parent, 22);
}
engine::Text* UIFactory::TextNormal(const std::string& text, const engine::Color32& color,
                                    engine::Transform* parent) {
    const engine::Color c = color;
    return MakeText(text, true, &c, parent, 20);
}
engine::Text* UIFactory::TextHighlight(const std::string& text, engine::Transform* parent) {
    return MakeText(Styled("C1", text), true, nullptr, parent, 20);
}
engine::Text* UIFactory::TextArea(const std::string& text, engine::Transform* parent) {
    return MakeText(text, true, nullptr, parent, 18);
}
engine::Text* UIFactory::TextPartName(const std::string& text, engine::Transform* parent) {
    // autoSize is false here, unlike in the other text makers, so a long name leaves the label's
    // box at 360 by 36.
    return MakeText(text, false, nullptr, parent, 20);
}

// Builds the icon, the track and the level under one 300 by 32 node, then hands the level to
// AmountBar, and the icon and AmountBar to UIBarIcon. The icon comes as an int and is cast back to
// HudIcon, so it has to be a valid value of that enum.
UIBarIcon* UIFactory::MakeBar(engine::Transform* parent, const engine::Color& fill, int icon) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node("BarIcon", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 32});
    auto* bar = go->AddComponent<UIBarIcon>();
    engine::Image* symbol = engine::DefaultControls::CreateImage(
        go->transform(), HudIcons::Get(static_cast<HudIcon>(icon)), style.textMuted);
    UICanvas::Place(symbol->gameObject(), {0, 0.5f}, {0, 0}, {28, 28});
    static_cast<engine::RectTransform*>(symbol->transform())->SetPivot({0, 0.5f});
    engine::Image* track = UICanvas::Rectangle(go->transform(), style.track, 6);
    // Stretched across the node but 40 narrower and moved 20 to the right: in a node 300 wide the
    // track runs from 40 to 300, which leaves room for the 28 wide icon.
    static_cast<engine::RectTransform*>(track->transform())
        ->SetRect({0, 0.5f}, {1, 0.5f}, {20, 0}, {-40, 14});
    engine::Image* level = engine::DefaultControls::CreateImage(go->transform(), nullptr, fill);
    // A filled image shows a part of itself by its fill amount, so its rectangle can stay equal to
    // the track's while the value changes. The two rectangles must be changed together.
    level->SetType(engine::Image::Type::Filled);
    level->SetFillMethod(engine::Image::FillMethod::Horizontal);
    static_cast<engine::RectTransform*>(level->transform())
        ->SetRect({0, 0.5f}, {1, 0.5f}, {20, 0}, {-40, 14});
    auto* amount = go->AddComponent<AmountBar>();
    amount->barValue = level;
    bar->image = symbol;
    bar->amountBar = amount;
    return bar;
}

UIBarIcon* UIFactory::HealthBar(engine::Transform* parent) {
    return MakeBar(parent, engine::UIStyle::Default().positive, static_cast<int>(HudIcon::Engine));
}
UIBarIcon* UIFactory::LevelBar(engine::Transform* parent) {
    return MakeBar(parent, {0.34f, 0.62f, 1.0f, 1}, static_cast<int>(HudIcon::Fuel));
}
UIBarIcon* UIFactory::EnergyBar(engine::Transform* parent) {
    return MakeBar(parent, engine::UIStyle::Default().accent, static_cast<int>(HudIcon::Battery));
}
UIBarIcon* UIFactory::AirLeakBar(engine::Transform* parent) {
    return MakeBar(parent, {0.6f, 0.84f, 1.0f, 1}, static_cast<int>(HudIcon::Warning));
}

UIBarDivided* UIFactory::DividedBar(engine::Transform* parent) {
    return UIBarDivided::Create(parent, 300.0f);
}

// The look is cast back to engine::ButtonLook, so pass a value of that enum. The button is also
// remembered in _button; buttons created directly through DefaultControls, such as the one inside
// a part block, do not change that field.
engine::Button* UIFactory::MakeButton(const std::string& text, int look, engine::Transform* parent) {
    engine::Button* button =
        engine::DefaultControls::CreateButton(parent, text, static_cast<engine::ButtonLook>(look));
    _button = button;
    return button;
}

engine::Button* UIFactory::ButtonGreen(const std::string& text, engine::Transform* parent) {
    return MakeButton(text, static_cast<int>(engine::ButtonLook::Positive), parent);
}
engine::Button* UIFactory::ButtonFucsia(const std::string& text, engine::Transform* parent) {
    return MakeButton(text, static_cast<int>(engine::ButtonLook::Premium), parent);
}
engine::Button* UIFactory::ButtonPhantom(const std::string& text, engine::Transform* parent) {
    return MakeButton(text, static_cast<int>(engine::ButtonLook::Phantom), parent);
}

UIVerticalList* UIFactory::VerticalList(engine::Transform* parent) {
    engine::GameObject* go = UICanvas::Node("VerticalList", parent);
    auto* layout = go->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    // The layout sets the children's width but leaves their height alone, so whatever is added to
    // the list must bring its own height.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    // Stacked from the top at their own heights, not spread over the list.
    layout->SetChildForceExpandHeight(false);
    auto* list = go->AddComponent<UIVerticalList>();
    list->container = go->transform();
    return list;
}

engine::RectTransform* UIFactory::CircleIcon(std::shared_ptr<engine::Sprite> sprite,
                                             engine::Transform* parent) {
    engine::GameObject* go = UICanvas::Node("CircleIcon", parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({72, 72});
    engine::Image* circle = engine::DefaultControls::CreateImage(
        go->transform(), engine::ProceduralSprites::Circle(72), engine::UIStyle::Default().panelRaised);
    static_cast<engine::RectTransform*>(circle->transform())->Stretch();
    // The inset has to be read before the next line moves the sprite away; after std::move the
    // pointer would be empty.
    const float inset = UIPartIcon::InsetOf(sprite.get());
    engine::Image* picture = engine::DefaultControls::CreateImage(go->transform(), std::move(sprite));
    picture->gameObject()->SetName("Image");
    // The inset is a fraction of the side, taken off at each edge: an inset of 0.25 would put the
    // picture between 0.25 and 0.75, which is 36 of the 72.
    static_cast<engine::RectTransform*>(picture->transform())
        ->SetRect({inset, inset}, {1 - inset, 1 - inset}, {0, 0}, {0, 0});
    _rectTransform = rect;
    return rect;
}

// Puts the icon at the top and the list of figures in the space below it. The node is iconSize +
// 200 high, so both sizes leave the list the same room: 272 - 78 = 194 with the 72 icon and 340 -
// 146 = 194 with the 140 one.
UIPartSpecs* UIFactory::MakePartSpecs(engine::Transform* parent, float iconSize) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node("PartSpecs", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({360, iconSize + 200});
    auto* specs = go->AddComponent<UIPartSpecs>();
    // The icon: a shadow or a circle behind the picture, the whole of it a button.
    engine::GameObject* iconGo = UICanvas::Node("Icon", go->transform());
    UICanvas::Place(iconGo, {0.5f, 1.0f}, {0, 0}, {iconSize, iconSize});
    auto* icon = iconGo->AddComponent<UIPartIcon>();
    // Children made later are drawn over earlier ones, so the order here is the stacking: shadow,
    // circle, button, picture.
    icon->bgShadow = engine::DefaultControls::CreateImage(iconGo->transform(), engine::ProceduralSprites::Circle(64),
                                                          style.shadow);
    static_cast<engine::RectTransform*>(icon->bgShadow->transform())->SetRect({0, 0}, {1, 1}, {3, -3}, {0, 0});
    icon->bgCircle = engine::DefaultControls::CreateImage(iconGo->transform(), engine::ProceduralSprites::Circle(64),
                                                          style.panelRaised);
    static_cast<engine::RectTransform*>(icon->bgCircle->transform())->Stretch();
    engine::Button* button = engine::DefaultControls::CreateButton(iconGo->transform(), "", engine::ButtonLook::Phantom);
    static_cast<engine::RectTransform*>(button->transform())->Stretch();
    icon->button = button;
    icon->image = engine::DefaultControls::CreateImage(iconGo->transform(), nullptr);
    icon->image->gameObject()->SetName("Image");
    static_cast<engine::RectTransform*>(icon->image->transform())
        ->SetRect({UIPartIcon::kSymbolInset, UIPartIcon::kSymbolInset},
                  {1 - UIPartIcon::kSymbolInset, 1 - UIPartIcon::kSymbolInset}, {0, 0}, {0, 0});
    icon->SetBackgroundCircle();
    specs->icon = icon;
    UIVerticalList* list = VerticalList(go->transform());
    // The height is cut by iconSize + 6 and the centre lowered by half of that, so the top edge
    // moves down by the full amount and the bottom edge stays. For 72 the cut is 78 and the shift
    // 39.
    static_cast<engine::RectTransform*>(list->transform())->SetRect({0, 0}, {1, 1}, {0, -(iconSize + 6) * 0.5f},
                                                                    {0, -(iconSize + 6)});
    specs->verticalList = list;
    return specs;
}

UIPartSpecs* UIFactory::PartSpecs(engine::Transform* parent) {
    return MakePartSpecs(parent, 72.0f);
}
UIPartSpecs* UIFactory::PartSpecsBigIcon(engine::Transform* parent) {
    return MakePartSpecs(parent, 140.0f);
}

UICardVertical* UIFactory::CardVerticalSmall(engine::Transform* parent) {
    // The card is its own button; the picture and the list lie over it and let taps through.
    engine::Button* button = engine::DefaultControls::CreateButton(parent, "", engine::ButtonLook::Phantom);
    button->gameObject()->SetName("CardVertical");
    static_cast<engine::RectTransform*>(button->transform())->SetSizeDelta({150, 150});
    auto* card = button->gameObject()->AddComponent<UICardVertical>();
    card->button = button;
    engine::Image* picture = engine::DefaultControls::CreateImage(button->transform(), nullptr);
    picture->SetRaycastTarget(false);
    // Starts hidden because it has no sprite yet; whoever gives it one has to see that the object
    // is activated as well.
    picture->gameObject()->SetActive(false);
    UICanvas::Place(picture->gameObject(), {0.5f, 1.0f}, {0, -8}, {40, 40});
    card->image = picture;
    UIVerticalList* list = VerticalList(button->transform());
    static_cast<engine::RectTransform*>(list->transform())->SetRect({0, 0}, {1, 1}, {0, 0}, {-10, -16});
    card->verticalList = list;
    return card;
}

UICardPSI* UIFactory::CardPSI(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Image* box = UICanvas::Rectangle(parent, style.panelRaised, 10.0f);
    box->gameObject()->SetName("CardPSI");
    static_cast<engine::RectTransform*>(box->transform())->SetSizeDelta({150, 150});
    auto* card = box->gameObject()->AddComponent<UICardPSI>();
    // The number over its unit, sharing whatever height the caller gives the card.
    engine::Text* value = UICanvas::Label(box->transform(), "", 30.0f, style.text, true);
    // The anchors split the card at 38% of its height: on a card 150 high the number gets the
    // upper 93 and the unit the lower 57.
    static_cast<engine::RectTransform*>(value->transform())->SetRect({0, 0.38f}, {1, 1}, {0, 0}, {0, 0});
    card->psiValue = value;
    engine::Text* unit = UICanvas::Label(box->transform(), "PSI", 16.0f, style.textMuted, true);
    static_cast<engine::RectTransform*>(unit->transform())->SetRect({0, 0}, {1, 0.38f}, {0, 0}, {0, 0});
    return card;
}

UICardSpecsHorizontal* UIFactory::CardSpecsHorizontal(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Image* box = UICanvas::Rectangle(parent, engine::Color(1, 1, 1, 0.08f), 12.0f);
    box->gameObject()->SetName("CardSpecsHorizontal");
    static_cast<engine::RectTransform*>(box->transform())->SetSizeDelta({230, 420});
    auto* card = box->gameObject()->AddComponent<UICardSpecsHorizontal>();
    UIPartSpecs* specs = PartSpecs(box->transform());
    // Keeps the foot of the card free: the block is 88 shorter than the card and raised by 36, so
    // on a card 420 high it runs from 80 to 412, above the buttons, which end at 64.
    static_cast<engine::RectTransform*>(specs->transform())->SetRect({0, 0}, {1, 1}, {0, 36}, {-16, -88});
    card->specs = specs;
    // Both price buttons share the foot of the card; the window shows the one the part is sold for.
    const auto price = [&](engine::ButtonLook look, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& text,
                           engine::Ref<engine::GameObject>& mark) {
        engine::Button* made = MakeButton("", static_cast<int>(look), box->transform());
        // Across the card's foot, whatever width the window gives the card.
        auto* rect = static_cast<engine::RectTransform*>(made->transform());
        // With the pivot on the bottom edge, the 12 is the gap under the button and the height
        // grows upwards, so it covers 12 to 64. The width follows the card less 20: 210 on a card
        // 230 wide.
        rect->SetPivot({0.5f, 0.0f});
        rect->SetRect({0, 0}, {1, 0}, {0, 12}, {-20, 52});
        button = made;
        // Fetched before the badge is added: the badge brings a text of its own under the same
        // button, and a later search would have two to choose from.
        text = made->gameObject()->GetComponentInChildren<engine::Text>(true);
        engine::Image* badge = UICanvas::Rectangle(made->transform(), style.accent, 8.0f);
        UICanvas::Place(badge->gameObject(), {1.0f, 1.0f}, {4, 10}, {40, 22});
        engine::Text* percent = UICanvas::Label(badge->transform(), "%", 16.0f, style.textOnAccent, true);
        UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, 0}, {40, 22});
        badge->gameObject()->SetActive(false);
        mark = badge->gameObject();
    };
    price(engine::ButtonLook::Positive, card->button, card->buttonText, card->bonusImage);
    price(engine::ButtonLook::Premium, card->buttonPremium, card->buttonTextPremium, card->bonusImagePremium);
    // Both buttons have the same rectangle, so one must be off; the card starts with the Positive
    // one showing. MakeButton ran for the premium button last, so _button points to that hidden
    // one afterwards.
    card->buttonPremium->gameObject()->SetActive(false);
    return card;
}

}  // namespace game
