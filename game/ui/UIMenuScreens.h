#pragma once

#include "game/core/MenuScreens.h"

namespace game {

// The main menu's side of what the player manager shows: the coin animation on the menu, and the
// maps screen when the menu has one.
class UIMenuScreens : public MenuScreens::Port {
  public:
    void StartPremiumCoinWinAnimation(bool isCoinWinned) override;
    void HideDeleteMapButton() override;
    void SetMapsBarColor(bool isForOfficialMaps) override;
};

}  // namespace game
