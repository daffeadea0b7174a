#pragma once

#include <memory>
#include <string>

#include "game/core/AdsManager.h"

namespace game {

// The mediation back end of the ad facade: starts the ad service with the application key and the
// consent, keeps one rewarded and one interstitial ad object, and turns the service's notices
// (displayed, reward, closed, display failed) into exactly one result per request.
class AdManager_Mediation {
  public:
    std::string androidAppKey = "7f0c4e1a6";
    std::string iosAppKey = "9d8e6f0b4";
    std::string androidInterstitialAdUnitId = "q3wm8tzx0cbn5ekd";
    std::string androidRewardedAdUnitId = "h2vg7xrn4sdkw9ot";
    std::string iosInterstitialAdUnitId = "b6kt1yqe8zfwhlcs";
    std::string iosRewardedAdUnitId = "n0xr5pgl2avmy7jq";

    // The desktop build takes the Android values.
    const std::string& AppKey() const { return androidAppKey; }
    const std::string& RewardedUnitId() const { return androidRewardedAdUnitId; }
    const std::string& InterstitialUnitId() const { return androidInterstitialAdUnitId; }

    void Init(bool consentForPersonalizedAds);
    void UpdateConsent(bool consentForPersonalizedAds);
    void LoadAds();
    void ShowRewardedAd(AdPlacementType placement, AdsManager::Callback callback);
    void ShowInterstitialAd(AdPlacementType placement, AdsManager::Callback callback);
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;

    // The service's notices.
    void OnInitSuccess();
    void OnInitFailed(int code, const std::string& message);
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed(int code, const std::string& message);
    void OnRewardGranted(const std::string& type, double amount);
    void OnRewardedClosed();
    void OnInterstitialDisplayFailed(int code, const std::string& message);
    void OnInterstitialClosed();

    bool initialized() const { return _initialized; }
    bool consent() const { return _consent; }

  private:
    void Report(AdResult result);

    bool _rewarded = false;      // the rewarded ad object exists
    bool _interstitial = false;  // the interstitial ad object exists
    bool _initialized = false, _initializing = false, _rewardEarned = false, _reportedResult = false;
    bool _consent = false;
    AdPlacementType _currentPlacement = AdPlacementType::Bonus_DiscountFuel;
    AdsManager::Callback _onAdResult;
    // The service's answers check it: a back end gone before its ad closed hears nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
