#pragma once

#include <functional>

#include "game/data/AdPlacementType.h"

namespace game {

// The game's one way to ask for an ad: whether a rewarded ad is ready, and show one for a placement,
// answered once with its result. Behind it is the platform's rewarded-ad service (engine/platform).
class AdsManager {
  public:
    using Callback = std::function<void(AdResult, AdPlacementType)>;

    static bool IsRewardedReady();
    static void ShowRewardedAd(AdPlacementType placement, Callback callback);
};

}  // namespace game
