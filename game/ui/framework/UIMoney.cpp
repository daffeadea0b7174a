/*
 * Keeps one label in step with the player's ordinary or premium balance. While enabled it listens
 * to four events; Refresh reads the profile for the first display and whenever the player or
 * profile changes, and the Show methods format the number and write it. OnDisable drops the same
 * four subscriptions.
 */
#include "game/ui/framework/UIMoney.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/PlayerProfile.h"

namespace game {

std::string UIMoney::Grouped(long long value) {
    std::string digits = std::to_string(std::llabs(value));
    // Works from the right, so commas already inserted do not shift the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return (value < 0 ? "-" : "") + digits;
}

std::string UIMoney::GroupedTwoDecimals(double value) {
    const long long cents = std::llround(std::abs(value) * 100.0);
    const long long whole = cents / 100, rest = cents % 100;
    // The sign depends on the rounded cents: -0.004 rounds to 0 cents and shows as 0.00, without a
    // minus.
    return (value < 0 && cents > 0 ? "-" : "") + Grouped(whole) + "." + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

void UIMoney::Awake() {
    if (!label) label = GetComponent<engine::Text>();
}

void UIMoney::OnEnable() {
    // The handlers capture this, so each handle is kept for OnDisable to remove.
    money_ = PlayerManager::OnMoneyChanged += [this](int money) {
        if (!isPremiumMoney) ShowMoney(money);
    };
    premium_ = PlayerManager::OnMoneyPremiumChanged += [this](float premium) {
        if (isPremiumMoney) ShowPremium(premium);
    };
    profile_ = PlayerProfile::onProfileUpdated += [this] { Refresh(); };
    initialized_ = PlayerManager::OnPlayerInitialized += [this] { Refresh(); };
    Refresh();
}

void UIMoney::OnDisable() {
    PlayerManager::OnMoneyChanged -= money_;
    PlayerManager::OnMoneyPremiumChanged -= premium_;
    PlayerProfile::onProfileUpdated -= profile_;
    PlayerManager::OnPlayerInitialized -= initialized_;
}

void UIMoney::Refresh() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) {
        if (label) label->SetText(prefix + "-");
        return;
    }
    if (isPremiumMoney)
        ShowPremium(player->profile->moneyPremium);
    else
        ShowMoney(player->profile->money);
}

void UIMoney::ShowMoney(int money) {
    if (label) label->SetText(prefix + Grouped(money));
}

void UIMoney::ShowPremium(float premium) {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) {
        if (label) label->SetText(prefix + "-");
        return;
    }
    if (label) label->SetText(prefix + GroupedTwoDecimals(premium));
    if (engine::Slider* slider = sliderPremiumMoney.get()) {
        const QRN2Manager* boot = QRN2Manager::Existing();
        const float owned = player->profile->moneyPremium;
        // A balance of 12.25 gives 10 * 0.25 = 2.5; without the ads option the slider stands full
        // at 10.
        slider->SetValueWithoutNotify(
            boot && boot->getPremiumCoinsWithAds ? 10.0f * (owned - std::floor(owned)) : 10.0f);
    }
}

}  // namespace game
