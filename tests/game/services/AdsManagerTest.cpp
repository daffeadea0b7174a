/*
 * Checks that an ad request yields exactly one result, whichever back end serves it. Accepting the
 * privacy panel starts the chosen back end and the in-world banners; a request then goes through
 * the static port to the facade, the back end and the local ad service, and the answer returns
 * through the callback when pending outcomes are delivered. The service keeps static state, so it
 * is reset around the cases. The last two tests drive a back end directly and call its notices by
 * hand, to fix which result a given sequence of notices produces.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/RewardedAds.h"
#include "game/services/AdsManager.h"
#include "game/world/InWorldAdsManager.h"

namespace game {
namespace {

using engine::RewardedAds;
using Outcome = RewardedAds::Outcome;

// The facade over the local ad service, on each back end; outcomes are queued in the service.
class AdsManagerTest : public ::testing::TestWithParam<services::AdsBackend> {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        RewardedAds::Reset();
        inWorld = engine::GameObject::Create("InWorldAdsManager")->AddComponent<InWorldAdsManager>();
        facade = engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
        // The back end has to be chosen before Accept, because consent is what starts it.
        facade->backend = GetParam();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        RewardedAds::Reset();
        // Checked after the reset, which takes down the facade's object and must leave no stale
        // pointer in the port.
        EXPECT_EQ(game::AdsManager::facade(), nullptr) << "the port is cleared with the facade";
    }
    // The listeners act within this call: a case can ask for an ad straight after it, without
    // delivering anything first.
    void Accept(bool personalised) { PrivacyAndDisclaimer::OnPrivacyUpdated.Invoke({personalised, false}); }
    // Asks through the lower layers' port, lets the answer come, and returns every result heard.
    std::vector<AdResult> Watch(AdPlacementType placement, bool interstitial = false) {
        std::vector<AdResult> results;
        auto callback = [&results, placement](AdResult result, AdPlacementType answered) {
            EXPECT_EQ(answered, placement);
            results.push_back(result);
        };
        if (interstitial) {
            game::AdsManager::ShowInterstitialAd(placement, callback);
        } else {
            game::AdsManager::ShowRewardedAd(placement, callback);
        }
        // The answer has to arrive before the return, since the callback writes to a local vector.
        // The extra rounds give a second, unwanted answer the chance to show up.
        for (int i = 0; i < 3; ++i) RewardedAds::DeliverPending();
        return results;
    }
    services::AdsManager* facade = nullptr;
    InWorldAdsManager* inWorld = nullptr;
};

TEST_P(AdsManagerTest, NoAdBeforeConsentThenOneResultPerRequest) {
    EXPECT_EQ(game::AdsManager::facade(), facade);
    EXPECT_FALSE(game::AdsManager::IsRewardedReady()) << "no ad before the privacy panel is accepted";
    EXPECT_EQ(Watch(AdPlacementType::Jobs_Refresh), std::vector<AdResult>{AdResult::Failed})
        << "the back end is not started";
    EXPECT_TRUE(RewardedAds::shown().empty());
    EXPECT_FALSE(InWorldAdsManager::ServesBanners()) << "no banners before the terms are accepted";

    Accept(false);
    ASSERT_TRUE(game::AdsManager::IsRewardedReady());
    EXPECT_EQ(Watch(AdPlacementType::Jobs_Refresh), std::vector<AdResult>{AdResult::Completed});
    // A queued outcome serves one request. With nothing queued the ad completes, as in the request
    // before this one and in the interstitial below.
    RewardedAds::QueueOutcome(Outcome::Skipped);
    EXPECT_EQ(Watch(AdPlacementType::Coins_PremiumCoins), std::vector<AdResult>{AdResult::Skipped});
    RewardedAds::QueueOutcome(Outcome::Failed);
    EXPECT_EQ(Watch(AdPlacementType::TruckStore_Refresh), std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(Watch(AdPlacementType::Drive, true), std::vector<AdResult>{AdResult::Completed});
    // Skipped and failed ads count as shown too, in the order of the requests. Jobs_Refresh
    // appears once, because the request made before consent never reached the service.
    EXPECT_EQ(RewardedAds::shown(), (std::vector<std::string>{"Jobs_Refresh", "Coins_PremiumCoins",
                                                              "TruckStore_Refresh", "Drive"}));
}

TEST_P(AdsManagerTest, ConsentGoesWithTheStartAndWithEveryChange) {
    Accept(true);
    EXPECT_TRUE(facade->initialized());
    EXPECT_TRUE(RewardedAds::initialized());
    EXPECT_TRUE(RewardedAds::personalizedAds());
    EXPECT_TRUE(inWorld->started());
    EXPECT_TRUE(inWorld->consent());
    EXPECT_TRUE(InWorldAdsManager::ServesBanners()) << "the in-world placements get the local banners";
    EXPECT_TRUE(engine::AssetCatalog::KeyExists(inWorld->ad_banner_300_250));
    EXPECT_TRUE(engine::AssetCatalog::KeyExists(inWorld->ad_banner_300_600));
    Accept(false);
    EXPECT_FALSE(RewardedAds::personalizedAds()) << "a later change reaches the ad service";
    EXPECT_FALSE(inWorld->consent());
    // Consent is read from the back end in use, to show that the change went past the facade and
    // not only to the ad service.
    const bool backendConsent = GetParam() == services::AdsBackend::Mediation
                                    ? facade->mediationBackend->consent()
                                    : facade->networkBackend->consent();
    EXPECT_FALSE(backendConsent);
}

TEST_P(AdsManagerTest, AnAdNotReadyFailsAtOnce) {
    Accept(false);
    // This comes after Accept on purpose: the direct network has loaded its ad by then, while
    // mediation reports the lost readiness at once.
    RewardedAds::SetReady(false);
    if (GetParam() == services::AdsBackend::DirectNetwork) {
        // The network keeps the ad it loaded until it is shown.
        EXPECT_EQ(Watch(AdPlacementType::Jobs_Refresh), std::vector<AdResult>{AdResult::Failed});
    }
    EXPECT_FALSE(game::AdsManager::IsRewardedReady());
    EXPECT_EQ(Watch(AdPlacementType::Jobs_Refresh), std::vector<AdResult>{AdResult::Failed});
}

// Runs each TEST_P above once per back end.
INSTANTIATE_TEST_SUITE_P(Backends, AdsManagerTest,
                         ::testing::Values(services::AdsBackend::Mediation,
                                           services::AdsBackend::DirectNetwork),
                         [](const auto& info) {
                             // The text becomes the suffix of the test's name, so it must be
                             // unique and hold no spaces or punctuation.
                             return info.param == services::AdsBackend::Mediation ? "Mediation" : "Network";
                         });

// The mediation back end's notices, as the service may send them.
TEST(AdManagerMediationTest, TheRewardCountsOnceAndACloseWithoutItIsASkip) {
    RewardedAds::Reset();
    AdManager_Mediation mediation;
    mediation.Init(false);
    ASSERT_TRUE(mediation.initialized());
    std::vector<AdResult> results;
    auto record = [&](AdResult r, AdPlacementType) { results.push_back(r); };

    RewardedAds::SetReady(false);  // the show call stays with us: the notices come by hand
    mediation.ShowRewardedAd(AdPlacementType::Jobs_Refresh, record);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed}) << "not ready";
    results.clear();
    RewardedAds::SetReady(true);
    // This viewer never calls Done, so the service itself gives no answer and the results come
    // from the notices below alone.
    RewardedAds::SetViewer([](RewardedAds::Kind, const std::string&, RewardedAds::Done) {});
    mediation.ShowRewardedAd(AdPlacementType::Jobs_Refresh, record);
    mediation.OnRewardedDisplayed();
    // The reward and the close that follows it must add up to one Completed, not to a Completed
    // and a Skipped.
    mediation.OnRewardGranted("coins", 1);
    mediation.OnRewardedClosed();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Completed});
    results.clear();
    mediation.ShowRewardedAd(AdPlacementType::Jobs_Refresh, record);
    mediation.OnRewardedDisplayed();
    mediation.OnRewardedClosed();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    results.clear();
    mediation.ShowRewardedAd(AdPlacementType::Jobs_Refresh, record);
    // The failure settles the request; the close after it must not add a Skipped.
    mediation.OnRewardedDisplayFailed(3, "gone");
    mediation.OnRewardedClosed();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    // The viewer is static, so it would otherwise stay in place for later tests.
    RewardedAds::SetViewer({});
    RewardedAds::Reset();
}

TEST(AdManagerNetworkTest, CompletionStatesMapToOneResult) {
    AdManager_Network network;
    std::vector<AdResult> results;
    auto record = [&](AdResult r, AdPlacementType) { results.push_back(r); };
    for (auto [state, expected] :
         {std::pair{AdManager_Network::CompletionState::Skipped, AdResult::Skipped},
          std::pair{AdManager_Network::CompletionState::Completed, AdResult::Completed},
          std::pair{AdManager_Network::CompletionState::Unknown, AdResult::Failed}}) {
        results.clear();
        // The loaded notice stands in for a real load and is repeated for each round, since a show
        // uses the ad up.
        network.OnAdLoaded(AdManager_Network::RewardedPlacementId);
        RewardedAds::SetViewer([](RewardedAds::Kind, const std::string&, RewardedAds::Done) {});
        network.ShowRewardedAd(AdPlacementType::Coins_PremiumCoins, record);
        network.OnShowComplete(AdManager_Network::RewardedPlacementId, state);
        // The repeated notice is deliberate: the request is already answered, so it must not add a
        // second result.
        network.OnShowComplete(AdManager_Network::RewardedPlacementId, state);
        EXPECT_EQ(results, std::vector<AdResult>{expected});
    }
    RewardedAds::SetViewer({});
    RewardedAds::Reset();
}

}  // namespace
}  // namespace game
