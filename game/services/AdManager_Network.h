/*
 * Declares a back end that keeps a ready flag per ad kind and one callback for the request in
 * progress. Init leads to LoadAds, which sets the flags; a show request uses up its flag and ends
 * in Report, after which both kinds are loaded again.
 */
#pragma once

#include <memory>
#include <string>

#include "game/core/AdsManager.h"

namespace game {

// The direct-network back end of the ad facade: one placement id per ad kind, ready from its load
// until it is shown, and the network's completion state mapped to one result.
class AdManager_Network {
  public:
    // The values index a table of names in OnShowComplete, so a new or moved entry needs the same
    // change there.
    enum class CompletionState { Skipped, Completed, Unknown };

    std::string _androidGameId = "6140952";
    std::string _iosGameId = "9204813";
    bool _testMode = false;
    // These ids also act as keys: the code compares them to choose the flag and the ad kind, so
    // the two must differ.
    static constexpr const char* RewardedPlacementId = "Android_Rewarded";
    static constexpr const char* InterstitialPlacementId = "Android_Interstitial";

    void Init(bool consentForPersonalizedAds);
    void UpdateConsent(bool consentForPersonalizedAds);
    void LoadAds();
    void ShowRewardedAd(AdPlacementType placement, AdsManager::Callback callback);
    void ShowInterstitialAd(AdPlacementType placement, AdsManager::Callback callback);
    bool IsRewardedReady() const { return _rewardedReady; }
    bool IsInterstitialReady() const { return _interstitialReady; }

    // The network's notices.
    void OnInitializationComplete();
    void OnAdLoaded(const std::string& placementId);
    void OnAdFailedToLoad(const std::string& placementId, int error, const std::string& message);
    void OnShowComplete(const std::string& placementId, CompletionState state);
    void OnShowFailure(const std::string& placementId, int error, const std::string& message);

    bool initialized() const { return _initialized; }
    bool consent() const { return _consent; }

  private:
    void Load(const char* placementId);
    void Show(const char* placementId, AdPlacementType placement, AdsManager::Callback callback);
    void Report(AdResult result);

    bool _initialized = false, _rewardedReady = false, _interstitialReady = false, _consent = false;
    AdPlacementType _currentPlacement = AdPlacementType::Bonus_DiscountFuel;
    // Empty when no result is owed; Report clears it before calling it.
    AdsManager::Callback _onAdResultCallback;
    // Holds no data of interest. Pending shows keep a weak_ptr to it and so can tell when this
    // object is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
