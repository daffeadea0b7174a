#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The panel that offers a tenth of a premium coin for a watched rewarded ad. While coins by ads
// are switched off the offer is hidden and no ad is asked for: the grant would give nothing.
class PremiumCoinsPanel : public Singleton<PremiumCoinsPanel> {
  public:
    static PremiumCoinsPanel* Create(engine::Transform* parent);

    void Open();
    void Close();
    void ShowRewardedAd();
    static bool CoinsByAds();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> watchAdButton;
};

}  // namespace game
