/*
 * Builds the consent panel's widgets in code and links them to PrivacyAndDisclaimer, which holds
 * the stored state. Create must run first and leaves the panel hidden; Begin then shows it or lets
 * the stored consent be announced, and Open brings it back later. The toggles are only a working
 * copy: they are loaded from the stored choices before showing and written back when the accept
 * button is clicked.
 */
#include "game/services/PrivacyPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIStyle.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

PrivacyPanel* PrivacyPanel::Create() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Canvas* canvas = UICanvas::Create("PrivacyCanvas", 20000);
    auto* privacy = canvas->gameObject()->AddComponent<PrivacyPanel>();
    engine::GameObject* root = UICanvas::Node("PrivacyPanel", canvas->transform());
    static_cast<engine::RectTransform*>(root->transform())->Stretch();
    engine::Image* dim = UICanvas::Rectangle(root->transform(), engine::Color(0, 0, 0, 0.7f));
    static_cast<engine::RectTransform*>(dim->transform())->Stretch();
    engine::GameObject* card = UICanvas::SolidPanel(root->transform());
    card->SetName("PrivacyCard");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {860, 520});
    engine::Text* title = UICanvas::Label(card->transform(), UIText("privacy_title", "Privacy and terms"), 32,
                                          style.accent, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -34}, {780, 44});
    engine::Text* body = UICanvas::Label(
        card->transform(),
        UIText(
            "privacy_body",
            "Haulvane 2 shows ads from its sponsors to pay for bonuses, and can keep anonymous statistics of "
            "play in a file on this computer. Choose what you allow; you can change it later in the "
            "settings."),
        22, style.text);
    UICanvas::Place(body->gameObject(), {0.5f, 1.0f}, {0, -140}, {780, 120});
    engine::Toggle* ads = engine::DefaultControls::CreateToggle(
        card->transform(), UIText("privacy_allow_ads", "Personalised ads"));
    // The toggles' centres are 60 units apart and each is 48 high, which leaves 12 between them.
    UICanvas::Place(ads->gameObject(), {0.5f, 0.5f}, {0, -45}, {600, 48});
    engine::Toggle* analytics = engine::DefaultControls::CreateToggle(
        card->transform(), UIText("privacy_allow_analytics", "Anonymous statistics of play"));
    UICanvas::Place(analytics->gameObject(), {0.5f, 0.5f}, {0, -105}, {600, 48});
    engine::Button* accept =
        engine::DefaultControls::CreateButton(card->transform(), UIText("privacy_accept", "Accept"));
    accept->gameObject()->SetName("BtnAcceptPrivacy");
    UICanvas::Place(accept->gameObject(), {0.5f, 0.0f}, {0, 50}, {300, 64});
    // The handler keeps a raw pointer to the component; the button hangs under the same canvas
    // object that carries it.
    accept->onClick += [privacy] { privacy->OnAcceptClicked(); };
    privacy->panel = root;
    privacy->adsToggle = ads;
    privacy->analyticsToggle = analytics;
    privacy->acceptButton = accept;
    // Hidden until Begin or Open decides, so building the menu alone never shows the card.
    root->SetActive(false);
    current_ = privacy;
    return privacy;
}

void PrivacyPanel::SyncToggles() {
    const PrivacyConsent saved = PrivacyAndDisclaimer::Instance()->GetSavedConsent();
    // Set without notifying, because loading a stored choice is not a click by the player. A
    // toggle that is gone is skipped.
    if (engine::Toggle* t = adsToggle.get()) t->SetIsOnWithoutNotify(saved.allowAdsPersonalized);
    if (engine::Toggle* t = analyticsToggle.get()) t->SetIsOnWithoutNotify(saved.allowAnalytics);
}

void PrivacyPanel::Begin() {
    // The toggles are filled before the root can become visible, so the card never appears with
    // outdated choices.
    SyncToggles();
    const bool show = PrivacyAndDisclaimer::Instance()->StartPanel();
    if (engine::GameObject* root = panel.get()) root->SetActive(show);
}

void PrivacyPanel::Open() {
    engine::Log::Info("[PrivacyAndTerms] Open panel.");
    SyncToggles();
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
}

bool PrivacyPanel::IsOpen() const {
    const engine::GameObject* root = panel.get();
    return root && root->activeSelf();
}

bool PrivacyPanel::Close() {
    // Before acceptance the panel stays up and the caller gets false; afterwards, toggles changed
    // but not accepted are dropped, as the next Open loads the stored choices again.
    if (!PrivacyAndDisclaimer::Instance()->HasAcceptedConsent()) return false;
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
    return true;
}

void PrivacyPanel::OnAcceptClicked() {
    // A missing toggle counts as refused.
    const bool allowAds = adsToggle && adsToggle->isOn();
    const bool allowAnalytics = analyticsToggle && analyticsToggle->isOn();
    // Storing and announcing come before hiding, so listeners run while the panel is still active.
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(allowAds, allowAnalytics);
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
}

}  // namespace game
