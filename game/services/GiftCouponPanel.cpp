/*
 * Builds and drives the card that shows the device's identifier and checks its coupons. Create
 * makes the card once and leaves it closed; Open and Close then only switch it on and off, both
 * going through Hide so that the identifier does not stay visible. shownId_ is the state behind
 * this: empty means hidden, and Show and Hide change it together with the field's text, the
 * toggle's caption and the Copy button. The check itself is left to the coupon member, whose
 * deviceId is also the one displayed.
 */
#include "game/services/GiftCouponPanel.h"

#include "engine/core/Log.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

GiftCouponPanel* GiftCouponPanel::Create(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* card = UICanvas::SolidPanel(parent);
    card->SetName("GiftCouponPanel");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {700, 440});
    auto* coupons = card->AddComponent<GiftCouponPanel>();
    // Makes a label and records it with its text id and English fallback so that Open can
    // translate it again. labels_ keeps the bare pointers, so pass string literals here, not the
    // contents of a temporary string.
    const auto label = [&](const char* id, const char* english, float size, const engine::Color& color,
                           bool bold, engine::Vector2 at, engine::Vector2 box) {
        engine::Text* text = UICanvas::Label(card->transform(), UIText(id, english), size, color, bold);
        UICanvas::Place(text->gameObject(), {0.5f, 1.0f}, at, box);
        coupons->labels_.push_back({text, {id, english}});
        return text;
    };
    label("gift_coupon", "Gift Coupon", 30, style.accent, true, {0, -32}, {620, 40});
    label("your_id", "Your ID", 22, style.textMuted, false, {0, -92}, {620, 30});
    engine::Image* field = UICanvas::Rectangle(card->transform(), engine::Color(0.06f, 0.07f, 0.09f, 1), 6);
    UICanvas::Place(field->gameObject(), {0.5f, 1.0f}, {0, -142}, {600, 52});
    // Made without the label helper because it holds an identifier, not a translated text;
    // recording it in labels_ would make Open write a caption into it.
    coupons->uniqueId = UICanvas::Label(field->transform(), "", 22, style.text, true);
    static_cast<engine::RectTransform*>(coupons->uniqueId->transform())->Stretch();
    engine::Text* secret = label("keep_secret", "Keep it secret. Don't share it with anyone.", 18,
                                 style.textMuted, false, {0, -196}, {620, 28});
    UICanvas::FitText(secret, 12);

    // A button of the screen, its label following the language unless the screen sets it itself.
    const auto button = [&](const char* id, const char* english, engine::ButtonLook look, engine::Vector2 at,
                            void (GiftCouponPanel::*action)(), bool ownLabel = true) {
        engine::Button* b = engine::DefaultControls::CreateButton(card->transform(), UIText(id, english), look);
        UICanvas::Place(b->gameObject(), {0.5f, 0.0f}, at, {260, 58});
        // The handler keeps a plain pointer to the panel component, which sits on the card that is
        // also the button's parent.
        b->onClick += [coupons, action] { (coupons->*action)(); };
        if (ownLabel) coupons->labels_.push_back({b->GetComponentInChildren<engine::Text>(true), {id, english}});
        return b;
    };
    // This caption depends on whether the identifier is visible, so Show and Hide set it and it
    // stays out of labels_.
    coupons->btnShowHide = button("show", "Show", engine::ButtonLook::Secondary, {-150, 140},
                                  &GiftCouponPanel::OnClickShowHide, /*ownLabel=*/false);
    coupons->showHide = coupons->btnShowHide->GetComponentInChildren<engine::Text>(true);
    coupons->btnCopy =
        button("copy", "Copy", engine::ButtonLook::Secondary, {150, 140}, &GiftCouponPanel::OnClickCopy);
    coupons->btnCheck = button("gift_coupon_check", "Check Coupon", engine::ButtonLook::Primary, {-150, 50},
                               &GiftCouponPanel::OnClickCheckGiftCoupon);
    button("close", "Close", engine::ButtonLook::Phantom, {150, 50}, &GiftCouponPanel::Close);
    coupons->panel = card;
    // Needs uniqueId, showHide and btnCopy already assigned: Hide skips whatever is unset, and the
    // Copy button would then start out visible.
    coupons->Hide();
    card->SetActive(false);
    return coupons;
}

void GiftCouponPanel::Open() {
    // Translating at every opening picks up a language changed since Create or the last opening. A
    // label that no longer exists is skipped.
    for (auto& [text, id] : labels_)
        if (engine::Text* t = text.get()) t->SetText(UIText(id.first, id.second));
    // Also writes the toggle's caption in the current language, which the loop above does not
    // cover.
    Hide();
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
}

void GiftCouponPanel::Close() {
    Hide();
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
}

void GiftCouponPanel::OnClickShowHide() {
    if (shownId_.empty()) {
        Show();
    } else {
        Hide();
    }
}

void GiftCouponPanel::Show() {
    // The copy is what OnClickCopy puts on the clipboard, so the player copies exactly the text on
    // display.
    shownId_ = coupon.deviceId;
    if (engine::Text* t = uniqueId.get()) t->SetText(shownId_);
    if (engine::Text* t = showHide.get()) t->SetText(UIText("hide", "Hide"));
    if (engine::Button* b = btnCopy.get()) b->gameObject()->SetActive(true);
}

void GiftCouponPanel::Hide() {
    shownId_.clear();
    if (engine::Text* t = uniqueId.get()) t->SetText("");
    if (engine::Text* t = showHide.get()) t->SetText(UIText("show", "Show"));
    if (engine::Button* b = btnCopy.get()) b->gameObject()->SetActive(false);
}

void GiftCouponPanel::OnClickCopy() {
    // Hide already switches the Copy button off; this check covers calls that do not come from the
    // button, so a hidden identifier is not copied.
    if (shownId_.empty()) return;
    engine::Log::Info("[GiftCoupon] Copying to clipboard");
    engine::Clipboard::SetText(shownId_);
    if (Modal* modal = Modal::Instance())
        modal->CartelAdvice("", UIText("copied_to_clipboard", "Copied to clipboard."));
    engine::Log::Info("[GiftCoupon] Copied " + engine::Clipboard::GetText());
}

}  // namespace game
