/*
 * Keeps a text label showing the player's experience while the component is enabled: the
 * subscriptions taken in OnEnable and dropped in OnDisable lead to UpdateLabel, directly or
 * through ForceUpdate.
 */
#include "game/ui/jobs/UIXp.h"

#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/ui/framework/UIMoney.h"

namespace game {

void UIXp::Awake() {
    if (!label) label = GetComponent<engine::Text>();
}

void UIXp::OnEnable() {
    initialized_ = PlayerManager::OnPlayerInitialized += [this] { ForceUpdate(); };
    xpChanged_ = PlayerManager::OnXpChanged += [this](int xp) { UpdateLabel(xp); };
    profileUpdated_ = PlayerProfile::onProfileUpdated += [this] { ForceUpdate(); };
    if (PlayerManager::Instance()) ForceUpdate();
}

void UIXp::OnDisable() {
    PlayerManager::OnPlayerInitialized -= initialized_;
    PlayerManager::OnXpChanged -= xpChanged_;
    PlayerProfile::onProfileUpdated -= profileUpdated_;
}

void UIXp::UpdateLabel(int amount) {
    if (!label) return;
    // Without a PlayerManager the amount is ignored and a dash follows the prefix; a manager
    // without a profile shows 0.
    label->SetText(prefix + (PlayerManager::Instance() ? UIMoney::Grouped(amount) : std::string("-")));
}

void UIXp::ForceUpdate() {
    PlayerManager* player = PlayerManager::Instance();
    UpdateLabel(player && player->profile ? player->profile->xp : 0);
}

}  // namespace game
