/*
 * Follows a privacy answer from the panel to the analytics file. Accepting stores the answer in
 * the settings and announces it, and the analytics component listens and writes events while
 * analytics is allowed. The online services have to be up when the announcement comes, so SetUp
 * starts them and the last test takes them down again to see what happens without them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/PlayerPrefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

class PrivacyAndAnalyticsTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        OnlineServices::Initialize("production");
    }
    void TearDown() override {
        OnlineServices::Reset();
        test::ProfileTest::TearDown();
    }
    // Reads the events back, one JSON object per line. A file that doesn't exist gives an empty
    // list as well.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::ifstream in(AnalyticsManager::FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(PrivacyAndAnalyticsTest, AFreshInstallAsksThenStoresAndAnnouncesTheConsent) {
    std::vector<std::pair<bool, bool>> heard;
    // Declared after the list it writes to, so it is destroyed first and no notice can reach a
    // list that is gone.
    engine::ScopedSubscription<PrivacyConsent> watch(
        PrivacyAndDisclaimer::OnPrivacyUpdated,
        [&](PrivacyConsent c) { heard.emplace_back(c.allowAdsPersonalized, c.allowAnalytics); });
    PrivacyAndDisclaimer* privacy = PrivacyAndDisclaimer::Instance();
    EXPECT_TRUE(privacy->StartPanel()) << "the panel shows on first start";
    EXPECT_TRUE(heard.empty());
    // The order is ads first, then analytics, as in the pairs that are compared.
    privacy->OnAcceptClicked(false, true);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_version_accepted"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_analytics"), 1);

    Restart();
    heard.clear();
    // The version stored at the first accept survives the restart and keeps the panel away, but
    // the saved answer is still announced for the listeners of the new run.
    EXPECT_FALSE(PrivacyAndDisclaimer::Instance()->StartPanel()) << "accepted before: no panel";
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}})) << "announced at every start";
    // Only exactly 1 allows.
    engine::PlayerPrefs::SetInt("privacy_allow_analytics", 2);
    EXPECT_FALSE(PrivacyAndDisclaimer::Instance()->GetSavedConsent().allowAnalytics);
}

TEST_F(PrivacyAndAnalyticsTest, EventsAreWrittenOnlyWhileAnalyticsIsAllowed) {
    AnalyticsManager* analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // Sent before the player has answered at all; the next event is sent after a refusal. Neither
    // may be written.
    analytics->TutorialStarted(1);
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(true, false);
    analytics->TutorialStarted(2);
    EXPECT_TRUE(Lines().empty()) << "no consent, no file";

    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(true, true);
    EXPECT_TRUE(analytics->collecting());
    analytics->TutorialCompleted(3);
    analytics->LicenseAdquired("C");
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(true, false);
    analytics->TruckAdquired("Atlas");
    // Two events fall between the consent and its withdrawal. The truck event comes after it and
    // is dropped, not held back for later.
    ASSERT_EQ(Lines().size(), 2u);
    const auto first = nlohmann::json::parse(Lines()[0]);
    EXPECT_EQ(first["event"], "tutorial_completed");
    EXPECT_EQ(first["lesson"], 3);
    EXPECT_EQ(nlohmann::json::parse(Lines()[1])["license"], "C");
    // On again: collection resumes without a second start.
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(true, true);
    EXPECT_TRUE(analytics->collecting());
}

TEST_F(PrivacyAndAnalyticsTest, AConsentBeforeTheOnlineServicesAreUpChangesNothingInAnalytics) {
    // Undoes what SetUp started, so that the consent arrives while the services are down.
    OnlineServices::Reset();
    AnalyticsManager* analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(false, true);
    EXPECT_FALSE(analytics->initialized());
    EXPECT_FALSE(analytics->collecting());
    analytics->TutorialStarted(1);
    EXPECT_TRUE(Lines().empty());

    // Up now: the next notice acts.
    OnlineServices::Initialize("production");
    // The same answer as before: the notice itself makes analytics start, not a change in the
    // consent.
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(false, true);
    EXPECT_TRUE(analytics->collecting());
}

}  // namespace
}  // namespace game
