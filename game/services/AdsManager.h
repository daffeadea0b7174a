#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/core/AdsManager.h"
#include "game/core/SingletonPersistant.h"
#include "game/services/AdManager_Mediation.h"
#include "game/services/AdManager_Network.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/world/InWorldAdsManager.h"

namespace game::services {

enum class AdsBackend { DirectNetwork = 0, Mediation = 1 };

// The ad facade: started on the first consent notice (never before the player accepted the
// privacy panel), then every request goes to the chosen back end, and every later consent change
// reaches the back end and the in-world ads. Registered as the lower layers' ad port while enabled.
class AdsManager : public SingletonPersistant<AdsManager>, public game::AdsManager::Facade {
  public:
    AdsBackend backend = AdsBackend::Mediation;
    std::unique_ptr<AdManager_Network> networkBackend = std::make_unique<AdManager_Network>();
    std::unique_ptr<AdManager_Mediation> mediationBackend = std::make_unique<AdManager_Mediation>();
    // The run's in-world ads manager when unset.
    engine::Ref<InWorldAdsManager> inWorldAds;

    void Init(const PrivacyConsent& consent);
    void LoadAds();
    bool IsRewardedReady() override;
    void ShowRewardedAd(AdPlacementType placement, game::AdsManager::Callback callback) override;
    bool IsInterstitialReady() override;
    void ShowInterstitialAd(AdPlacementType placement, game::AdsManager::Callback callback) override;
    void OnPrivacyUpdated(const PrivacyConsent& consent);

    bool initialized() const { return _initialized; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    InWorldAdsManager* InWorldAds() const { return inWorldAds ? inWorldAds.get() : InWorldAdsManager::Instance(); }

    bool _initialized = false;
    engine::EventHandle consentHandle_;
};

}  // namespace game::services
