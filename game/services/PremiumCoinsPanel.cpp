/*
 * Builds the premium coins card and pays a fraction of a coin for a rewarded ad watched to its
 * end. Create leaves the card closed, and Open decides each time whether the ad button is offered.
 * A press goes through ShowRewardedAd, which checks the switch and the ad's readiness before
 * starting the ad; the reward follows later, in the callback.
 */
#include "game/services/PremiumCoinsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/AdsManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

PremiumCoinsPanel* PremiumCoinsPanel::Create(engine::Transform* parent) {
    engine::GameObject* card = UICanvas::SolidPanel(parent);
    card->SetName("PremiumCoinsPanel");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {520, 300});
    auto* coins = card->AddComponent<PremiumCoinsPanel>();
    engine::Text* title = UICanvas::Label(card->transform(), UIText("premium_coins", "Premium Coins"), 30,
                                          engine::UIStyle::Default().premium, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -36}, {460, 40});
    engine::Button* watch = engine::DefaultControls::CreateButton(
        card->transform(), UIText("premium_watch_ad", "Watch an ad for a tenth of a coin"),
        engine::ButtonLook::Premium);
    UICanvas::Place(watch->gameObject(), {0.5f, 0.5f}, {0, 10}, {460, 64});
    // Long in some languages: shrunk to fit rather than broken.
    UICanvas::FitText(watch->GetComponentInChildren<engine::Text>(true), 14);
    // Both handlers keep a plain pointer to the component, which lives on the same card as the
    // buttons.
    watch->onClick += [coins] { coins->ShowRewardedAd(); };
    engine::Button* close = engine::DefaultControls::CreateButton(card->transform(), UIText("close", "Close"),
                                                                  engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {0, 40}, {220, 56});
    close->onClick += [coins] { coins->Close(); };
    coins->panel = card;
    coins->watchAdButton = watch;
    card->SetActive(false);
    return coins;
}

// Reads the switch from the boot object; while there is none the answer is no.
bool PremiumCoinsPanel::CoinsByAds() {
    QRN2Manager* boot = QRN2Manager::Existing();
    return boot && boot->getPremiumCoinsWithAds;
}

void PremiumCoinsPanel::Open() {
    // Asked at every opening, so a switch changed in the meantime shows the next time the card
    // opens.
    if (engine::Button* watch = watchAdButton.get()) watch->gameObject()->SetActive(CoinsByAds());
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
}

void PremiumCoinsPanel::Close() {
    if (engine::GameObject* root = panel.get()) root->SetActive(false);
}

void PremiumCoinsPanel::ShowRewardedAd() {
    // The switch may have changed since the card opened, so the button being visible is not
    // enough.
    if (!CoinsByAds()) return;
    if (!AdsManager::IsRewardedReady()) {
        if (Modal* modal = Modal::Instance())
            modal->CartelAdvice(
                "",
                UIText("no_ads_to_show", "There are no ads to show at the moment. Please try again later."));
        return;
    }
    // The callback captures nothing from the panel, so it does not depend on the card still being
    // open or existing when the ad ends.
    AdsManager::ShowRewardedAd(AdPlacementType::Coins_PremiumCoins, [](AdResult result, AdPlacementType) {
        // Indexed by the result's numeric value: the order must match AdResult, and a value added
        // there needs a name here.
        static const char* names[] = {"Completed", "Skipped", "Failed"};
        engine::Log::Info(std::string("[PremiumCoinsPanel] ") + names[static_cast<int>(result)]);
        // A skipped or failed ad is logged but pays nothing. The player is looked up only now, and
        // without one the reward is passed over.
        if (result != AdResult::Completed) return;
        if (PlayerManager* player = PlayerManager::Existing()) player->GivePremiumCoinFraction();
    });
}

}  // namespace game
