// The end-of-job screen and the bonus panel as the player meets them: what the screen shows against
// what the profile got, and the bonuses bought with rewarded ads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/RewardedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobFinish.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Steps the end-of-job screen and the bonus panel through frames on a test profile and compares
// the labels with what the profile holds. The finish tests set up a job with known pay and
// experience, call ShowRewards, which settles the profile at once, and then run frames until the
// button that ends each stage appears. The bonus tests press a bonus, answer the modal and decide
// through RewardedAds how the ad ends. Where saving matters, Restart followed by Init reads the
// profile back from storage.
bool Until(const std::function<bool()>& done, float seconds) {
    // The time is game time: 10 s is about 500 frames of 0.02 s, run without waiting. The
    // condition is asked before each frame and once more after the last, so one met by the final
    // frame still counts.
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
        if (done()) return true;
        engine::PlayerLoop::RunFrame(0.02f);
    }
    return done();
}

// An unset label gives a text no test expects, so the check fails with a readable message instead
// of a null access.
std::string TextOf(const engine::Ref<engine::Text>& label) {
    return label ? label->text() : "<none>";
}

class JobFinishScreenTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        options.inGameTimeBonus = 10;
        options.inGamePerfectLoad = 20;
        // The chain decides promotion: a profile on B that reaches 1000 points moves to C, and C
        // then counts towards 5000.
        licenses[0]->nextLicense = licenses[1].get();  // B 0 -> C 1000 -> E 5000
        licenses[1]->nextLicense = licenses[2].get();
        // Init runs before the profile is filled in, so the values below replace whatever it
        // loaded.
        player->Init();
        profile().money = 0;
        profile().xp = 900;
        profile().license = licenses[0].get();
        CurrentJobSaveData& job = *profile().currentJob;
        job.acceptedJob = true;
        job.fromCompany = "Interstate Depot";
        job.fromRegion = "Dustwater";
        job.toCompany = "Mesa Steelworks";
        job.toRegion = "Mesa Blanca";
        job.trailerLoadWeight = 24000;
        job.payment = 1122.4f;  // + 10 % = 1234.64: paid and shown as 1234
        job.pointsXP = 125;     // + 10 % + 20 % = 162.5: 162
        hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        // The screen adds the 10 % and 20 % set above only for bonuses that are switched on here.
        hub->enablePuntualityBonus = true;
        hub->enablePerfectLoadBonus = true;
    }
    UIManager* hub = nullptr;
};

TEST(JobFinishExperienceText, ShortJobsShowTheirTenthsLongOnesWholePoints) {
    // 12.96 rounds to 13.0 and drops the empty tenth, 99.5 keeps its tenth, and 162.4 is long
    // enough to show whole points only. From a thousand on, a comma separates the thousands.
    const struct {
        float points;
        const char* shown;
    } cases[] = {{125.0f, "125"}, {3.4f, "3.4"},   {0.34f, "0.3"},  {0.0f, "0"},
                 {12.96f, "13"},  {99.5f, "99.5"}, {162.4f, "162"}, {1500.0f, "1,500"}};
    for (const auto& c : cases) EXPECT_EQ(UIJobFinish::ExperienceText(c.points), c.shown) << c.points;
}

TEST_F(JobFinishScreenTest, ShowsThePaidTotalsCountsUpAndPromotesBeforeTheReveal) {
    UIJobFinish* screen = UIJobFinish::Instance();
    screen->ShowRewards();
    // Settled before the first line shows: money, experience, licence, the job ended and saved.
    EXPECT_EQ(profile().money, 1234);
    // 900 + 162.5 is 1062.5, kept as 1062. That passes the 1000 points of C, hence the new licence
    // on the next line.
    EXPECT_EQ(profile().xp, 1062);
    EXPECT_EQ(profile().license.get(), licenses[1].get());
    EXPECT_FALSE(profile().currentJob->acceptedJob);
    EXPECT_EQ(TextOf(screen->origin), "Interstate Depot - Dustwater");
    EXPECT_EQ(TextOf(screen->weight), "24,000 Kg");
    EXPECT_TRUE(screen->panelPayment->activeSelf());

    ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(TextOf(screen->basicValue), "$1,122");
    // 10 % of 1122.4 is 112.24. Each row drops its cents, and the total is cut from the full sum
    // 1234.64, so it matches the money paid.
    EXPECT_EQ(TextOf(screen->puntualityValue), "$112");
    EXPECT_EQ(TextOf(screen->safeValue), "$0");
    EXPECT_EQ(TextOf(screen->totalValue), "$1,234") << "the total shown is the total paid";
    // The reveal waits for the player.
    Until([] { return false; }, 2.0f);
    EXPECT_FALSE(screen->panelPointsXP->activeSelf());

    // Stands for the player's press, without which the experience panel stays hidden.
    screen->OnClickReward();
    ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
    EXPECT_FALSE(screen->panelPayment->activeSelf());
    EXPECT_EQ(TextOf(screen->basicXPValue), "<sprite name=star> 125");
    // 20 % of 125 points.
    EXPECT_EQ(TextOf(screen->perfectLoadXPValue), "<sprite name=star> 25");
    EXPECT_EQ(TextOf(screen->totalXPValue), "<sprite name=star>162");
    // The bar counted to the new licence, then on against it.
    EXPECT_EQ(TextOf(screen->currentXP), "<sprite name=star>1,062");
    EXPECT_EQ(TextOf(screen->currentLicense), "C");
    EXPECT_EQ(TextOf(screen->nextLicense), "E");
    EXPECT_EQ(TextOf(screen->currLicenseReqPoints), "1000") << "the finish shows plain numbers";
    // The bar runs from C at 1000 to E at 5000, so 1062 points fill 62 of 4000, or 0.0155. The
    // half point cut off above would already miss the tolerance.
    EXPECT_NEAR(screen->licenseSlider->value(), 62.0f / 4000.0f, 1e-4f);
    // The stored profile holds what the screen showed.
    Restart();
    // Init after the restart loads the stored profile, so the money checked next comes from the
    // save and not from memory.
    player->Init();
    EXPECT_EQ(profile().money, 1234);
}

TEST_F(JobFinishScreenTest, TheLastLicenceCountsOnItsOwnPanel) {
    profile().xp = 6000;
    // This fixture gives the third licence no successor, which makes it the last one.
    profile().license = licenses[2].get();
    UIJobFinish* screen = UIJobFinish::Instance();
    screen->ShowRewards();
    // Set within ShowRewards, before any frame runs, since it decides which progress panel the
    // reveal uses.
    EXPECT_TRUE(screen->isLastLicense);
    ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
    screen->OnClickReward();
    ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
    EXPECT_TRUE(screen->panelProgressLastLicense->activeSelf());
    EXPECT_FALSE(screen->panelProgress->activeSelf());
    // 6000 + 162 points, shown as a plain total because there is no next licence to measure
    // against.
    EXPECT_EQ(TextOf(screen->xpLastLicense), "<sprite name=star> 6,162");
    EXPECT_EQ(profile().license.get(), licenses[2].get());
}

class BonusPanelTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The ad service keeps its state in statics, so queued outcomes, the list of shown ads and
        // the readiness are cleared before and after each test.
        engine::RewardedAds::Reset();
        options.menuMoneyBonus = 20;
        options.menuFuelBonus = 10;
        player->Init();
        modal = engine::GameObject::Create("Modal")->AddComponent<Modal>();
        panel = UIBonus::Create(UICanvas::Create("Menu", 0)->transform());
    }
    void TearDown() override {
        engine::RewardedAds::Reset();
        ProfileTest::TearDown();
    }
    static void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    void Press(UIButtonBonus* button) {
        button->button->onClick.Invoke();
        Frames(1);
    }
    void AnswerYes() {
        // A question has two buttons and yes is the second. If a plain notice came up instead, the
        // message prints its text.
        ASSERT_EQ(modal->Buttons().size(), 2u) << modal->lastText;
        modal->Buttons()[1]->onClick.Invoke();
        Frames();
    }
    Modal* modal = nullptr;
    UIBonus* panel = nullptr;
};

TEST_F(BonusPanelTest, AWatchedAdGrantsTheBonusOnceAndSavesIt) {
    // The argument decides whether the drive button shows; the panel is closed and opened again to
    // see both cases.
    panel->Open(true);
    EXPECT_TRUE(panel->driveButton->gameObject()->activeSelf());
    panel->Close();
    panel->Open(false);
    EXPECT_FALSE(panel->driveButton->gameObject()->activeSelf());
    // The labels take their numbers from the options: a discount carries a minus, extra pay a
    // plus.
    EXPECT_EQ(panel->bonusFuel->text->text(), "-10%");
    EXPECT_EQ(panel->bonusJobPayment->text->text(), "+20%");
    EXPECT_FALSE(panel->bonusFuel->activeMark->activeSelf());

    Press(panel->bonusFuel.get());
    EXPECT_EQ(modal->lastText, "Watch ad to get discounts in your next visit to Gas Stations?");
    AnswerYes();
    // With no outcome queued the ad counts as watched to its end. The list names each ad shown, so
    // this also proves there was just one.
    EXPECT_EQ(engine::RewardedAds::shown(), std::vector<std::string>{"Bonus_DiscountFuel"});
    EXPECT_TRUE(profile().bonus->discountFuel);
    EXPECT_TRUE(panel->bonusFuel->activeMark->activeSelf());

    // Pressing an active bonus only says so.
    Press(panel->bonusFuel.get());
    EXPECT_EQ(modal->lastText, "Bonus already active.");
    EXPECT_EQ(engine::RewardedAds::shown().size(), 1u);
    Restart();
    player->Init();
    EXPECT_TRUE(profile().bonus->discountFuel) << "a granted bonus survives a restart";
}

TEST_F(BonusPanelTest, ASkippedAdOrNoAdGrantsNothing) {
    panel->Open(false);
    // The queued outcome is used up by the next ad, so it must be set before the press.
    engine::RewardedAds::QueueOutcome(engine::RewardedAds::Outcome::Skipped);
    Press(panel->bonusPeaje.get());
    AnswerYes();
    EXPECT_FALSE(profile().bonus->discountPeaje);
    EXPECT_FALSE(panel->bonusPeaje->activeMark->activeSelf());
    engine::RewardedAds::QueueOutcome(engine::RewardedAds::Outcome::Failed);
    Press(panel->bonusPeaje.get());
    AnswerYes();
    EXPECT_FALSE(profile().bonus->discountPeaje);

    engine::RewardedAds::SetReady(false);
    Press(panel->bonusTow.get());
    EXPECT_EQ(modal->lastText, "There are no ads to show at the moment. Please try again later.");
    // The skipped and the failed ad are both in the list; the tow press added none because no ad
    // was ready.
    EXPECT_EQ(engine::RewardedAds::shown().size(), 2u);
    EXPECT_FALSE(profile().bonus->discountTow);
}

TEST_F(BonusPanelTest, ExtraPayRaisesTheJobUnderWayAtOnce) {
    Frames();  // the menu's first look at the map selection is over
    profile().currentJob->acceptedJob = true;
    profile().currentJob->payment = 1000;
    panel->Open(false);
    Press(panel->bonusJobPayment.get());
    AnswerYes();
    EXPECT_TRUE(profile().bonus->boostJobPayment);
    // 1000 raised by the 20 % menu bonus. The job already accepted changes, not just the next one.
    EXPECT_FLOAT_EQ(profile().currentJob->payment, 1200.0f);
}

}  // namespace
}  // namespace game::test
