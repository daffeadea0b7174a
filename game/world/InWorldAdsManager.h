#pragma once

#include <string>

namespace game {

// What the world builder asks of the in-world ads service: whether it serves live banners, and the
// addresses of its two banner templates. The service itself sits above the world; until it is
// built nobody serves banners and every part backfills.
class InWorldAdsManager {
  public:
    // True while no live service has taken over: ad placeholders are removed without a banner.
    static inline bool isBackFill = true;
    // Set once a service answers for the flag above.
    static inline bool served = false;
    static inline std::string ad_banner_300_250 = "Ads/ad_banner_300_250";
    static inline std::string ad_banner_300_600 = "Ads/ad_banner_300_600";
    // Whether the player allows personalised ads; passed on by the ad facade at its start and on
    // every change.
    static inline bool personalizedAds = false;

    static void Init(bool allowPersonalizedAds) { personalizedAds = allowPersonalizedAds; }
    static void UpdateConsent(bool allowPersonalizedAds) { personalizedAds = allowPersonalizedAds; }
};

}  // namespace game
