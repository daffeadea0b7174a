/*
 * Checks how watched ads turn into premium money, and when the offer is hidden or refused. The ad
 * service is shared state with a queue of outcomes and a list of ads shown, so it is reset before
 * and after each test. The panel learns an ad's outcome over the following frames, which is why
 * ads are watched through a helper that runs some.
 */
#include <gtest/gtest.h>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/PremiumCoinsPanel.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

class PremiumCoinsPanelTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        engine::RewardedAds::Reset();
        player->Init();
        // A known balance, saved before the panel exists, so that a granted coin shows as exactly
        // 5.
        profile().moneyPremium = 4.0f;
        player->SaveProfile();
        modal = engine::GameObject::Create("Modal")->AddComponent<Modal>();
        coins = PremiumCoinsPanel::Create(UICanvas::Create("Menu", 0)->transform());
    }
    void TearDown() override {
        engine::RewardedAds::Reset();
        test::ProfileTest::TearDown();
    }
    void Watch() {
        coins->ShowRewardedAd();
        for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    Modal* modal = nullptr;
    PremiumCoinsPanel* coins = nullptr;
};

TEST_F(PremiumCoinsPanelTest, WithCoinsByAdsOffTheOfferIsHiddenAndNoAdIsShown) {
    bootstrap->getPremiumCoinsWithAds = false;
    coins->Open();
    EXPECT_FALSE(coins->watchAdButton->gameObject()->activeSelf());
    // Goes straight to the panel's method, past the hidden button: the setting has to stop the ad
    // there as well.
    Watch();
    EXPECT_TRUE(engine::RewardedAds::shown().empty()) << "an ad that could grant nothing is not shown";
    EXPECT_FLOAT_EQ(profile().moneyPremium, 4.0f);
}

TEST_F(PremiumCoinsPanelTest, TenWatchedAdsMakeACoinAndASkippedOneNothing) {
    bootstrap->getPremiumCoinsWithAds = true;
    coins->Open();
    EXPECT_TRUE(coins->watchAdButton->gameObject()->activeSelf());
    // The queued outcome is used up by the next ad; the ten after it run with the service's
    // default one, which counts as watched.
    engine::RewardedAds::QueueOutcome(engine::RewardedAds::Outcome::Skipped);
    Watch();
    EXPECT_FLOAT_EQ(profile().moneyPremium, 4.0f);
    for (int i = 0; i < 10; ++i) Watch();
    EXPECT_FLOAT_EQ(profile().moneyPremium, 5.0f);
    // One skipped ad and ten watched ones. The skipped one was shown too, though it counted
    // nothing towards the coin.
    EXPECT_EQ(engine::RewardedAds::shown().size(), 11u);
    // With no ad ready the player gets a message in the modal instead.
    engine::RewardedAds::SetReady(false);
    Watch();
    EXPECT_EQ(modal->lastText, "There are no ads to show at the moment. Please try again later.");
}

}  // namespace
}  // namespace game
