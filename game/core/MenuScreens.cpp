/*
 * Hands each menu request to the registered port, or only logs it when there is none.
 */
#include "game/core/MenuScreens.h"

#include "engine/core/Log.h"

namespace game {

void MenuScreens::StartPremiumCoinWinAnimation(bool isCoinWinned) {
    // The port is tested on each call, so it may be set or cleared between calls; returning here
    // skips the log line.
    if (port_) return port_->StartPremiumCoinWinAnimation(isCoinWinned);
    engine::Log::Info("[MenuScreens] Nothing registered shows the premium coin animation.");
}

void MenuScreens::HideDeleteMapButton() {
    if (port_) return port_->HideDeleteMapButton();
    engine::Log::Info("[MenuScreens] Nothing registered shows the maps screen's delete button.");
}

void MenuScreens::SetMapsBarColor(bool isForOfficialMaps) {
    if (port_) return port_->SetMapsBarColor(isForOfficialMaps);
    engine::Log::Info("[MenuScreens] Nothing registered shows the maps screen's bar.");
}

}  // namespace game
