/*
 * Builds the loading screen in code as one canvas object and returns the fader that runs it. The
 * controls are made first, then the fader is added to the canvas root and each control is wired
 * into its fields by pointer, so the object names play no part in the wiring. Hiding comes last
 * and leaves just the cover showing. Sizes and offsets are in pixels of a 1920 x 1080 reference
 * screen.
 */
#include "game/core/FadeInOutLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FadeInOutManager.h"

namespace game {

namespace {

using engine::DefaultControls;
using engine::Vector2;

// The cast is unchecked, so pass only UI objects, whose transform is a RectTransform.
engine::RectTransform* Rect(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}
engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// Centred on a point given in fractions of the parent, `size` in reference pixels.
void Place(engine::RectTransform* rect, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
    rect->SetRect(anchor, anchor, offset, size);
}

engine::Text* MakeText(engine::Transform* parent, const char* name, float size, Vector2 anchor,
                       Vector2 offset) {
    engine::Text* text = DefaultControls::CreateText(parent, "", engine::UIStyle::Default(), size);
    text->gameObject()->SetName(name);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The box is wide enough for one long centred line and its height follows the font: size 46
    // gives 73.6 pixels.
    Place(Rect(text), anchor, {1600, size * 1.6f}, offset);
    return text;
}

}  // namespace

FadeInOutManager* FadeInOutLayout::Create(engine::Transform* parent) {
    engine::GameObject* root = DefaultControls::CreateUIObject("FadeInOutManager", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.5f);
    engine::Transform* t = root->transform();

    engine::Image* cover = DefaultControls::CreateImage(t, nullptr, engine::Color::black());
    cover->gameObject()->SetName("Black");
    Rect(cover)->Stretch();

    // What is happening, in the middle of the black; the tip and the bar stay at the foot.
    engine::Text* mainText = MakeText(t, "MainText", 46, {0.5f, 0.5f}, {0, 0});
    engine::Text* secondaryText = MakeText(t, "SecondaryText", 28, {0.5f, 0}, {0, 140});

    engine::Image* icon = DefaultControls::CreateImage(t, nullptr, engine::Color::white());
    icon->gameObject()->SetName("Icon");
    // Anchored to the bottom right corner: with its centre 100 pixels in and a width of 96, the
    // icon keeps 52 pixels from each of the two edges.
    Place(Rect(icon), {1, 0}, {96, 96}, {-100, 100});

    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Image* track = DefaultControls::CreateImage(t, nullptr, style.track);
    track->gameObject()->SetName("ProgressBar");
    // The two anchors differ in x, so the width comes from the parent and the size adds 0 to it:
    // 70% of 1920 is 1344 pixels. Only the 12 pixel height is fixed.
    Rect(track)->SetRect({0.15f, 0}, {0.85f, 0}, {0, 90}, {0, 12});
    engine::Image* fill = DefaultControls::CreateImage(track->transform(), nullptr, style.accent);
    fill->gameObject()->SetName("Fill");
    Rect(fill)->Stretch();
    // The fill covers the whole track and shows progress by its fill amount, which SetProgressbar
    // later sets, so its rectangle need not change.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);

    engine::GameObject* wait = DefaultControls::CreatePanel(t);
    wait->SetName("WaitPanel");
    Place(Rect(wait), {0.5f, 0.5f}, {360, 120});
    MakeText(wait->transform(), "WaitText", 30, {0.5f, 0.5f}, {0, 0})->SetText("...");

    engine::GameObject* coin = DefaultControls::CreatePanel(t);
    coin->SetName("PremiumMoney");
    // Hung from the top edge: the centre is 160 down and half the height is 110, which leaves a
    // gap of 50 pixels.
    Place(Rect(coin), {0.5f, 1}, {520, 220}, {0, -160});
    engine::Text* balance = MakeText(coin->transform(), "Balance", 44, {0.5f, 1}, {0, -50});
    engine::Text* message = MakeText(coin->transform(), "Message", 26, {0.5f, 0}, {0, 40});
    engine::Slider* slider = DefaultControls::CreateSlider(coin->transform());
    slider->SetMinValue(0);
    // Must match the 0 to 10 scale on which the fader fills the coin.
    slider->SetMaxValue(10);
    slider->SetInteractable(false);
    Place(Rect(slider), {0.5f, 0.5f}, {400, 24});
    auto* animator = coin->AddComponent<engine::Animator>();

    auto* fader = root->AddComponent<FadeInOutManager>();
    fader->bgImage = cover;
    fader->iconImage = icon;
    fader->iconGo = icon->gameObject();
    fader->mainText = mainText;
    fader->mainTextGo = mainText->gameObject();
    fader->secondaryText = secondaryText;
    fader->secondaryTextGo = secondaryText->gameObject();
    fader->progressBarFill = fill;
    // The track, not the fill, is switched: the fill is its child and appears and disappears with
    // it.
    fader->progressBarGo = track->gameObject();
    fader->waitPanel = wait;
    fader->premiumMoneyGo = coin;
    fader->labelPremiumMoneyWin = balance;
    fader->labelPremiumMoneyWinMessage = message;
    fader->sliderPremiumMoneyWin = slider;
    fader->winPremiumCoinAnimation = animator;
    fader->bgColor = cover->color();
    // These are the same objects that the fader's Show and Hide methods switch on and off. A new
    // control that should start hidden has to be added here.
    for (engine::GameObject* hidden : {icon->gameObject(), mainText->gameObject(),
                                       secondaryText->gameObject(), track->gameObject(), wait, coin})
        hidden->SetActive(false);
    return fader;
}

}  // namespace game
