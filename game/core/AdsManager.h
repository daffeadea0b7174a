#pragma once

#include <functional>

#include "game/data/AdPlacementType.h"

namespace game {

// The lower layers' way to ask for an ad: whether a rewarded ad is ready, and show one for a
// placement, answered once with its result. The services layer registers the ad facade here
// when it wakes (it sits above the callers); without one, the local ad service answers directly.
class AdsManager {
  public:
    using Callback = std::function<void(AdResult, AdPlacementType)>;

    // The facade's side of the port.
    class Facade {
      public:
        virtual ~Facade() = default;
        virtual bool IsRewardedReady() = 0;
        virtual void ShowRewardedAd(AdPlacementType placement, Callback callback) = 0;
        virtual bool IsInterstitialReady() = 0;
        virtual void ShowInterstitialAd(AdPlacementType placement, Callback callback) = 0;
    };
    static void SetFacade(Facade* facade) { facade_ = facade; }
    static Facade* facade() { return facade_; }

    static bool IsRewardedReady();
    static void ShowRewardedAd(AdPlacementType placement, Callback callback);
    static bool IsInterstitialReady();
    static void ShowInterstitialAd(AdPlacementType placement, Callback callback);

  private:
    static inline Facade* facade_ = nullptr;
};

}  // namespace game
