#pragma once

#include <string>

namespace game {

// What the world builder asks of the in-world ads service: whether it serves live banners, and the
// addresses of its two banner templates. The ad facade (above the world) starts it once the
// player has accepted the privacy terms, after registering the templates; until then every part
// backfills (its placeholders are removed without a banner).
class InWorldAdsManager {
  public:
    // True while the service only backfills: ad placeholders are removed without a banner.
    static inline bool isBackFill = true;
    // Set once the service has started.
    static inline bool served = false;
    static inline std::string ad_banner_300_250 = "Ads/ad_banner_300_250";
    static inline std::string ad_banner_300_600 = "Ads/ad_banner_300_600";
    // The roadside boards' pictures by placeholder size: "300x250", "300x600", "320x320" and the
    // tall highway board's; each stands upright, in metres, facing along its +z.
    static inline std::string ad_cartel_ruta_publi = "Ads/ad_cartel_ruta_publi";
    static inline std::string ad_cartel_ruta_publi_a = "Ads/ad_cartel_ruta_publi_a";
    static inline std::string ad_cartel_ruta_publi_c = "Ads/ad_cartel_ruta_publi_c";
    static inline std::string ad_cartel_ruta_alto = "Ads/ad_cartel_ruta_alto";
    // Whether the player allows personalised ads; passed on by the ad facade at its start and on
    // every change.
    static inline bool personalizedAds = false;

    // The local service serves the game's own banners.
    static void Init(bool allowPersonalizedAds) {
        personalizedAds = allowPersonalizedAds;
        served = true;
        isBackFill = false;
    }
    static void UpdateConsent(bool allowPersonalizedAds) { personalizedAds = allowPersonalizedAds; }
    // Back to the state before any consent (a new run in the same process).
    static void Reset() {
        isBackFill = true;
        served = false;
        personalizedAds = false;
    }
};

}  // namespace game
