#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"
#include "game/ui/jobs/UIJobs.h"

namespace game {

// Minimal form until the main menu is built: its maps screen and the premium-coin animation.
class UIMainMenu : public Singleton<UIMainMenu> {
  public:
    engine::Ref<UIJobs> uIJobs;
    int coinAnimations = 0;
    bool lastAnimationWonCoin = false;

    void StartPremiumCoinWinAnimation(bool isCoinWinned) {
        StandIn::NotBuiltYet("UIMainMenu", "the premium coin animation is not shown");
        ++coinAnimations;
        lastAnimationWonCoin = isCoinWinned;
    }
};

}  // namespace game
