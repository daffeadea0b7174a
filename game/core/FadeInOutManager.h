#pragma once

#include "game/core/Singleton.h"

namespace game {

// Minimal form until the fader is built: the premium-coin animation shown outside the menu.
class FadeInOutManager : public Singleton<FadeInOutManager> {
  public:
    int coinAnimations = 0;
    bool lastAnimationWonCoin = false;

    void StartPremiumCoinWinAnimation(bool isCoinWinned) {
        ++coinAnimations;
        lastAnimationWonCoin = isCoinWinned;
    }
};

}  // namespace game
