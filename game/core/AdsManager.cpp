#include "game/core/AdsManager.h"

#include "engine/platform/RewardedAds.h"

namespace game {

bool AdsManager::IsRewardedReady() {
    return engine::RewardedAds::IsReady();
}

void AdsManager::ShowRewardedAd(AdPlacementType placement, Callback callback) {
    engine::RewardedAds::Show(AdPlacementName(placement), [placement, callback = std::move(callback)](
                                                              engine::RewardedAds::Outcome outcome) {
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

}  // namespace game
