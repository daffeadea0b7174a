#pragma once

namespace game {

// The in-world ad service's two banner templates ("Ads/ad_banner_300_250", "Ads/ad_banner_300_600"):
// a framed board showing a sponsor's poster, sized so that the world builder's scale of 10 makes
// it 3 x 2.5 m and 3 x 6 m. Registered once the ads start; from then on placements get banners.
class InWorldAdBanners {
  public:
    static void Register();
    static bool registered();
};

}  // namespace game
