/*
 * Routes ad requests to the registered facade, or to the engine's ad service while none is set.
 * The pointer is read anew at each call and is not owned here, so whoever registers a facade must
 * keep it alive until it is replaced or set to null.
 */
#include "game/core/AdsManager.h"

#include "engine/platform/RewardedAds.h"

namespace game {

namespace {

void ShowLocal(engine::RewardedAds::Kind kind, AdPlacementType placement, AdsManager::Callback callback) {
    // The lambda owns the callback and a copy of the placement, so both outlast this call if the
    // outcome arrives later.
    engine::RewardedAds::Show(
        kind, AdPlacementName(placement),
        [placement, callback = std::move(callback)](engine::RewardedAds::Outcome outcome) {
            // Calling an empty std::function throws, so on this path a caller that wants no answer
            // may pass one.
            if (!callback) return;
            switch (outcome) {
                case engine::RewardedAds::Outcome::Completed:
                    callback(AdResult::Completed, placement);
                    break;
                case engine::RewardedAds::Outcome::Skipped:
                    callback(AdResult::Skipped, placement);
                    break;
                case engine::RewardedAds::Outcome::Failed:
                    callback(AdResult::Failed, placement);
                    break;
            }
        });
}

}  // namespace

bool AdsManager::IsRewardedReady() {
    return facade_ ? facade_->IsRewardedReady()
                   : engine::RewardedAds::IsReady(engine::RewardedAds::Kind::Rewarded);
}

void AdsManager::ShowRewardedAd(AdPlacementType placement, Callback callback) {
    // Returning here means the callback is moved just once and the local service does not show a
    // second ad.
    if (facade_) return facade_->ShowRewardedAd(placement, std::move(callback));
    ShowLocal(engine::RewardedAds::Kind::Rewarded, placement, std::move(callback));
}

bool AdsManager::IsInterstitialReady() {
    return facade_ ? facade_->IsInterstitialReady()
                   : engine::RewardedAds::IsReady(engine::RewardedAds::Kind::Interstitial);
}

void AdsManager::ShowInterstitialAd(AdPlacementType placement, Callback callback) {
    if (facade_) return facade_->ShowInterstitialAd(placement, std::move(callback));
    ShowLocal(engine::RewardedAds::Kind::Interstitial, placement, std::move(callback));
}

}  // namespace game
