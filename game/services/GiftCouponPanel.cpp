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
    coupons->uniqueId = UICanvas::Label(field->transform(), "", 22, style.text, true);
    static_cast<engine::RectTransform*>(coupons->uniqueId->transform())->Stretch();
    engine::Text* secret = label("keep_secret", "Keep it secret. Don't share it with anyone.", 18,
                                 style.textMuted, false, {0, -196}, {620, 28});
    UICanvas::FitText(secret, 12);

    engine::Button* showHide = engine::DefaultControls::CreateButton(card->transform(), UIText("show", "Show"),
                                                                     engine::ButtonLook::Secondary);
    UICanvas::Place(showHide->gameObject(), {0.5f, 0.0f}, {-150, 140}, {260, 56});
    showHide->onClick += [coupons] { coupons->OnClickShowHide(); };
    coupons->showHide = showHide->GetComponentInChildren<engine::Text>(true);
    coupons->btnShowHide = showHide;
    engine::Button* copy = engine::DefaultControls::CreateButton(card->transform(), UIText("copy", "Copy"),
                                                                 engine::ButtonLook::Secondary);
    UICanvas::Place(copy->gameObject(), {0.5f, 0.0f}, {150, 140}, {260, 56});
    copy->onClick += [coupons] { coupons->OnClickCopy(); };
    coupons->labels_.push_back({copy->GetComponentInChildren<engine::Text>(true), {"copy", "Copy"}});
    coupons->btnCopy = copy;
    engine::Button* check =
        engine::DefaultControls::CreateButton(card->transform(), UIText("gift_coupon_check", "Check Coupon"));
    UICanvas::Place(check->gameObject(), {0.5f, 0.0f}, {-150, 50}, {260, 60});
    check->onClick += [coupons] { coupons->OnClickCheckGiftCoupon(); };
    coupons->labels_.push_back(
        {check->GetComponentInChildren<engine::Text>(true), {"gift_coupon_check", "Check Coupon"}});
    coupons->btnCheck = check;
    engine::Button* close = engine::DefaultControls::CreateButton(card->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Phantom);
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {150, 50}, {260, 60});
    close->onClick += [coupons] { coupons->Close(); };
    coupons->labels_.push_back({close->GetComponentInChildren<engine::Text>(true), {"close", "Close"}});
    coupons->panel = card;
    coupons->Hide();
    card->SetActive(false);
    return coupons;
}

void GiftCouponPanel::Open() {
    for (auto& [text, id] : labels_)
        if (engine::Text* t = text.get()) t->SetText(UIText(id.first, id.second));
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
    if (shownId_.empty()) return;
    engine::Log::Info("[GiftCoupon] Copying to clipboard");
    engine::Clipboard::SetText(shownId_);
    if (Modal* modal = Modal::Instance())
        modal->CartelAdvice("", UIText("copied_to_clipboard", "Copied to clipboard."));
    engine::Log::Info("[GiftCoupon] Copied " + engine::Clipboard::GetText());
}

}  // namespace game
