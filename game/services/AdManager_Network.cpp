/*
 * Serves rewarded and interstitial requests through the engine's RewardedAds service, one stored
 * callback at a time. Init starts the service and, on success, loads both kinds; Load only asks
 * whether an ad is ready and records the answer in that kind's flag. Show lowers the flag, hands
 * the request over and waits for the outcome, which passes through OnShowComplete or OnShowFailure
 * to Report and then to a fresh LoadAds. The service's answers can outlive this object, so they
 * check alive_ first.
 */
#include "game/services/AdManager_Network.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/RewardedAds.h"

namespace game {

namespace {

using engine::Log;
using engine::RewardedAds;
constexpr const char* kTag = "[LocalAdsNetwork] ";

// Compares the text of the id, and every id other than the rewarded one counts as interstitial.
RewardedAds::Kind KindOf(const std::string& placementId) {
    return placementId == AdManager_Network::RewardedPlacementId ? RewardedAds::Kind::Rewarded
                                                                 : RewardedAds::Kind::Interstitial;
}

}  // namespace

void AdManager_Network::Init(bool consentForPersonalizedAds) {
    if (_initialized) return;
    _consent = consentForPersonalizedAds;
    Log::Info(std::string(kTag) + "Init with consentForPersonalizedAds: " + (_consent ? "True" : "False"));
    // The local network learns the consent with its start.
    if (RewardedAds::Initialize(_androidGameId, _consent)) {
        OnInitializationComplete();
    } else {
        Log::Errorf("{}Initialization Failed: {} - {}", kTag, 1, "the ad service did not start");
    }
}

// The flag rises only here, so after a failed start Init can be called again, while after a good
// one it returns at once.
void AdManager_Network::OnInitializationComplete() {
    Log::Info(std::string(kTag) + "Initialization success.");
    _initialized = true;
    LoadAds();
}

void AdManager_Network::LoadAds() {
    Load(RewardedPlacementId);
    Load(InterstitialPlacementId);
}

// The answer is known at once, so the ready flag is already up to date when this returns.
void AdManager_Network::Load(const char* placementId) {
    if (RewardedAds::IsReady(KindOf(placementId))) {
        OnAdLoaded(placementId);
    } else {
        OnAdFailedToLoad(placementId, 1, "no ad available");
    }
}

// An id that matches neither placement is logged and changes no flag.
void AdManager_Network::OnAdLoaded(const std::string& placementId) {
    Log::Info(std::string(kTag) + "Loaded: " + placementId);
    if (placementId == RewardedPlacementId) _rewardedReady = true;
    if (placementId == InterstitialPlacementId) _interstitialReady = true;
}

void AdManager_Network::OnAdFailedToLoad(const std::string& placementId, int error,
                                         const std::string& message) {
    Log::Errorf("{}Failed to load: {} - {} - {}", kTag, placementId, error, message);
    if (placementId == RewardedPlacementId) _rewardedReady = false;
    if (placementId == InterstitialPlacementId) _interstitialReady = false;
}

void AdManager_Network::UpdateConsent(bool consentForPersonalizedAds) {
    _consent = consentForPersonalizedAds;
    RewardedAds::SetPersonalizedAds(_consent);
    Log::Info(std::string(kTag) + "UpdateConsent: " + (_consent ? "True" : "False"));
}

void AdManager_Network::Report(AdResult result) {
    if (!_onAdResultCallback) return;
    // The member is emptied before the call, because the callback may ask for another ad and store
    // a new callback there. A second result for the same request then finds nothing to call.
    AdsManager::Callback callback = std::move(_onAdResultCallback);
    _onAdResultCallback = {};
    callback(result, _currentPlacement);
}

void AdManager_Network::ShowRewardedAd(AdPlacementType placement, AdsManager::Callback callback) {
    Show(RewardedPlacementId, placement, std::move(callback));
}

void AdManager_Network::ShowInterstitialAd(AdPlacementType placement, AdsManager::Callback callback) {
    Show(InterstitialPlacementId, placement, std::move(callback));
}

void AdManager_Network::Show(const char* placementId, AdPlacementType placement,
                             AdsManager::Callback callback) {
    // Stored before the ready check, since Report takes both the callback and the placement from
    // the members.
    _onAdResultCallback = std::move(callback);
    _currentPlacement = placement;
    const bool rewarded = std::strcmp(placementId, RewardedPlacementId) == 0;
    bool& ready = rewarded ? _rewardedReady : _interstitialReady;
    if (!ready) {
        Log::Warning(std::string(kTag) + (rewarded ? "Rewarded" : "Interstitial") +
                     " no listo; recargando...");
        // The reload serves the next request; this one fails even if the reload finds an ad.
        Load(placementId);
        Report(AdResult::Failed);
        return;
    }
    // The ad counts as used from here on. The LoadAds that follows the end of the show can raise
    // the flag again.
    ready = false;
    const std::string id = placementId;
    RewardedAds::Show(KindOf(id), AdPlacementName(placement),
                      [this, id, alive = std::weak_ptr<int>(alive_)](RewardedAds::Outcome outcome) {
                          // alive_ dies with its owner, so an expired token means that this must
                          // not be touched.
                          if (alive.expired()) return;
                          switch (outcome) {
                              case RewardedAds::Outcome::Completed:
                                  OnShowComplete(id, CompletionState::Completed);
                                  break;
                              case RewardedAds::Outcome::Skipped:
                                  OnShowComplete(id, CompletionState::Skipped);
                                  break;
                              case RewardedAds::Outcome::Failed:
                                  OnShowFailure(id, 2, "the ad could not be shown");
                                  break;
                          }
                      });
}

void AdManager_Network::OnShowComplete(const std::string& placementId, CompletionState state) {
    // Indexed by the value of CompletionState, so the order has to match the enum: Skipped is 0,
    // Completed 1, Unknown 2.
    static const char* names[] = {"SKIPPED", "COMPLETED", "UNKNOWN"};
    Log::Infof("{}Show Complete: {} => {}", kTag, placementId, names[static_cast<int>(state)]);
    // Unknown is reported as Failed, so a reward can depend on Completed alone.
    Report(state == CompletionState::Skipped     ? AdResult::Skipped
           : state == CompletionState::Completed ? AdResult::Completed
                                                 : AdResult::Failed);
    LoadAds();
}

void AdManager_Network::OnShowFailure(const std::string& placementId, int error, const std::string& message) {
    Log::Errorf("{}Show Failed: {} - {} - {}", kTag, placementId, error, message);
    Report(AdResult::Failed);
    LoadAds();
}

}  // namespace game
