/*
 * Shows rewarded and interstitial ads through the engine's ad service and gives the caller one
 * result for each request. Init must succeed before an ad can be shown. A show call stores the
 * callback and placement, the service's outcome is turned into the handler calls below, and these
 * end in Report, which hands the result over. Both kinds of ad share that single callback slot.
 */
#include "game/services/AdManager_Mediation.h"

#include "engine/core/Log.h"
#include "engine/platform/RewardedAds.h"

namespace game {

namespace {

using engine::Log;
using engine::RewardedAds;
constexpr const char* kTag = "[LocalAdsMediation] ";

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// A repeated call does nothing while a start is under way or after it has succeeded. A failed
// start clears both flags, so Init can be tried again.
void AdManager_Mediation::Init(bool consentForPersonalizedAds) {
    if (_initialized || _initializing) return;
    _consent = consentForPersonalizedAds;
    _initializing = true;
    if (AppKey().empty()) {
        Log::Error(std::string(kTag) + "AppKey vacío para esta plataforma.");
        _initializing = false;
        return;
    }
    RewardedAds::SetPersonalizedAds(_consent);
    Log::Info(std::string(kTag) + "Init with consentForPersonalizedAds: " + Flag(_consent));
    // The service answers at once, so the success or failure handler has run by the time Init
    // returns.
    if (RewardedAds::Initialize(AppKey(), _consent)) {
        OnInitSuccess();
    } else {
        OnInitFailed(1, "the ad service did not start");
    }
}

void AdManager_Mediation::OnInitFailed(int code, const std::string& message) {
    _initialized = false;
    _initializing = false;
    Log::Errorf("{}Init failed: {} - {}", kTag, code, message);
}

void AdManager_Mediation::OnInitSuccess() {
    Log::Info(std::string(kTag) + "Init success");
    _initialized = true;
    _initializing = false;
    _rewarded = true;
    _interstitial = true;
    LoadAds();
}

void AdManager_Mediation::LoadAds() {
    if (!_initialized) {
        Log::Warning(std::string(kTag) + "LoadAds() llamado antes de Init()");
        return;
    }
    // The local service keeps its ads loaded; asking is all a load does here.
}

// Can be called before Init, but Init then replaces the value with its own argument.
void AdManager_Mediation::UpdateConsent(bool consentForPersonalizedAds) {
    _consent = consentForPersonalizedAds;
    RewardedAds::SetPersonalizedAds(_consent);
    Log::Info(std::string(kTag) + "UpdateConsent: " + Flag(_consent));
}

bool AdManager_Mediation::IsRewardedReady() const {
    return _initialized && _rewarded && RewardedAds::IsReady(RewardedAds::Kind::Rewarded);
}

bool AdManager_Mediation::IsInterstitialReady() const {
    return _initialized && _interstitial && RewardedAds::IsReady(RewardedAds::Kind::Interstitial);
}

// The slot is emptied before the call, so a second Report without a new request does nothing, and
// a callback that asks for another ad can store its own without having it wiped afterwards.
void AdManager_Mediation::Report(AdResult result) {
    if (!_onAdResult) return;
    AdsManager::Callback callback = std::move(_onAdResult);
    _onAdResult = {};
    callback(result, _currentPlacement);
}

void AdManager_Mediation::ShowRewardedAd(AdPlacementType placement, AdsManager::Callback callback) {
    // Stored before the checks, so that an early refusal also reaches the caller through Report.
    // The callback may therefore run before this function returns.
    _onAdResult = std::move(callback);
    _currentPlacement = placement;
    if (!_initialized || !_rewarded) {
        Log::Warning(std::string(kTag) + "Rewarded aún no inicializado");
        Report(AdResult::Failed);
        return;
    }
    // The start was checked above, so this catches a service with no ad ready. The request fails
    // at once instead of waiting for a load, and the caller has to ask again.
    if (!IsRewardedReady()) {
        Log::Warning(std::string(kTag) + "Rewarded no listo, recargando...");
        LoadAds();
        Report(AdResult::Failed);
        return;
    }
    _rewardEarned = false;
    _reportedResult = false;
    RewardedAds::Show(RewardedAds::Kind::Rewarded, AdPlacementName(placement),
                      [this, alive = std::weak_ptr<int>(alive_)](RewardedAds::Outcome outcome) {
                          // The outcome may arrive after this object is gone; the weak pointer has
                          // then expired, and returning here avoids touching `this`.
                          if (alive.expired()) return;
                          if (outcome == RewardedAds::Outcome::Failed) {
                              OnRewardedDisplayFailed(2, "the ad could not be shown");
                              return;
                          }
                          // Must come before the grant, because it resets the reward and result
                          // flags. A completed ad goes displayed, granted, closed and reports
                          // Completed at the grant; one closed early skips the grant and reports
                          // Skipped at the close.
                          OnRewardedDisplayed();
                          if (outcome == RewardedAds::Outcome::Completed) OnRewardGranted("coins", 1);
                          OnRewardedClosed();
                      });
}

void AdManager_Mediation::OnRewardedDisplayed() {
    _rewardEarned = false;
    _reportedResult = false;
    Log::Info(std::string(kTag) + "Rewarded shown");
}

// The code and message go to the log only; the caller just receives Failed.
void AdManager_Mediation::OnRewardedDisplayFailed(int code, const std::string& message) {
    Log::Errorf("{}Rewarded show failed: {} - {}", kTag, code, message);
    if (!_reportedResult) {
        _reportedResult = true;
        Report(AdResult::Failed);
    }
    LoadAds();
}

// Reports as soon as the reward is earned, without waiting for the close. Setting _reportedResult
// before Report keeps the close that follows from giving a second result.
void AdManager_Mediation::OnRewardGranted(const std::string& type, double amount) {
    _rewardEarned = true;
    Log::Infof("{}Rewarded: type={} amount={}", kTag, type, amount);
    if (!_reportedResult) {
        _reportedResult = true;
        Report(AdResult::Completed);
        LoadAds();
    }
}

void AdManager_Mediation::OnRewardedClosed() {
    Log::Info(std::string(kTag) + "Rewarded closed");
    if (!_reportedResult) {
        _reportedResult = true;
        // Reached without a result when no grant came first, so this normally yields Skipped; an
        // earned reward would still count as Completed.
        Report(_rewardEarned ? AdResult::Completed : AdResult::Skipped);
        LoadAds();
    }
}

// Follows the same path as a rewarded ad but leaves the reward flags alone, as there is nothing to
// earn.
void AdManager_Mediation::ShowInterstitialAd(AdPlacementType placement, AdsManager::Callback callback) {
    _onAdResult = std::move(callback);
    _currentPlacement = placement;
    if (!_initialized || !_interstitial) {
        Log::Warning(std::string(kTag) + "Interstitial aún no inicializado");
        Report(AdResult::Failed);
        return;
    }
    if (!IsInterstitialReady()) {
        Log::Warning(std::string(kTag) + "Interstitial no listo, recargando...");
        LoadAds();
        Report(AdResult::Failed);
        return;
    }
    // The local service caps no placement.
    RewardedAds::Show(RewardedAds::Kind::Interstitial, AdPlacementName(placement),
                      [this, alive = std::weak_ptr<int>(alive_)](RewardedAds::Outcome outcome) {
                          if (alive.expired()) return;
                          // Any outcome other than Failed counts as shown, so an interstitial that
                          // was cut short still reports Completed.
                          if (outcome == RewardedAds::Outcome::Failed) {
                              OnInterstitialDisplayFailed(2, "the ad could not be shown");
                          } else {
                              Log::Info(std::string(kTag) + "Interstitial shown");
                              OnInterstitialClosed();
                          }
                      });
}

void AdManager_Mediation::OnInterstitialDisplayFailed(int code, const std::string& message) {
    Log::Errorf("{}Interstitial show failed: {} - {}", kTag, code, message);
    Report(AdResult::Failed);
    LoadAds();
}

void AdManager_Mediation::OnInterstitialClosed() {
    Log::Info(std::string(kTag) + "Interstitial closed");
    // Reporting comes before LoadAds, so the caller has its result before the next ad is asked
    // for.
    Report(AdResult::Completed);
    LoadAds();
}

}  // namespace game
