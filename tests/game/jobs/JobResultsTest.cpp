// The end of a job: pay and experience with each bonus, the whole amounts paid, licence promotion,
// and the settlement on the profile (including the driving school's lesson job).

#include <gtest/gtest.h>

#include <vector>

#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameOptions.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/jobs/JobResults.h"
#include "game/jobs/JobSettlement.h"
#include "game/world/LevelManager.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// The five percentages all differ, so a bonus computed from another bonus's setting shows up as a
// wrong total.
void Tune(GameOptions& o) {
    o.inGameTimeBonus = 10;
    o.inGameSafeBonus = 20;
    o.inGameRespectBonus = 5;
    o.inGamePerfectLoad = 15;
    o.inGamePerfectUnload = 25;
}

TEST(JobResultsTest, EachBonusAddsItsShareOfPayAndExperience) {
    struct Case {
        const char* name;
        JobBonusSwitches on;
        int money;
        int xp;
    };
    // The shares are added on the base and don't compound: with all on, 1000 + 100 + 200 + 50 =
    // 1350, where multiplying them one after another would give 1386. Experience takes all five
    // shares, 100 + 10 + 20 + 5 + 15 + 25 = 175, while the two load bonuses leave the pay alone.
    const std::vector<Case> cases = {
        {"none", {}, 1000, 100},
        {"in time", {.puntuality = true}, 1100, 110},
        {"safe", {.safe = true}, 1200, 120},
        {"respect", {.respect = true}, 1050, 105},
        {"perfect load: experience only", {.perfectLoad = true}, 1000, 115},
        {"perfect unload: experience only", {.perfectUnload = true}, 1000, 125},
        {"all", {true, true, true, true, true}, 1350, 175},
    };
    GameOptions o;
    Tune(o);
    for (const Case& c : cases) {
        const JobResults r = JobResults::Compute(1000.0f, 100.0f, c.on, o);
        // EXPECT lets the loop run on after a failure, so the row's name is needed to tell which
        // case broke.
        EXPECT_EQ(r.totalMoney, c.money) << c.name;
        EXPECT_EQ(r.totalXP, c.xp) << c.name;
        // The basic lines keep the amounts passed in; bonuses show up only in their own lines and
        // in the totals.
        EXPECT_FLOAT_EQ(r.basicPay, 1000.0f) << c.name;
        EXPECT_FLOAT_EQ(r.basicXP, 100.0f) << c.name;
        // A line whose switch is off counts up to nothing.
        EXPECT_FLOAT_EQ(r.puntualityPay, c.on.puntuality ? 100.0f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(r.perfectLoadXP, c.on.perfectLoad ? 15.0f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(r.perfectUnloadXP, c.on.perfectUnload ? 25.0f : 0.0f) << c.name;
    }
}

TEST(JobResultsTest, TotalsAreCutToWholeAmountsNeverRoundedUp) {
    GameOptions o;
    Tune(o);
    // 1234.6 is paid and shown as 1234, not shown as 1235.
    EXPECT_EQ(JobResults::Compute(1234.6f, 0.0f, {}, o).totalMoney, 1234);
    // 999.99 + 10 % = 1099.989
    const JobResults r = JobResults::Compute(999.99f, 33.3f, {.puntuality = true}, o);
    EXPECT_EQ(r.totalMoney, 1099);
    // The sum is 36.63, which rounding would turn into 37.
    EXPECT_EQ(r.totalXP, 36);  // 33.3 + 3.33
    // Bonuses are shares of the base and not fixed sums, so a job worth nothing stays at nothing
    // even with every switch on.
    EXPECT_EQ(JobResults::Compute(0.0f, 0.0f, {true, true, true, true, true}, o).totalMoney, 0);
}

class LicensePromotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a.requieredPoints = 0;
        b.requieredPoints = 1000;
        c.requieredPoints = 3000;
        // The chain runs a, b, c. Nothing is linked after c, and that missing link is what makes
        // it the last licence.
        a.nextLicense = &b;
        b.nextLicense = &c;
    }
    LicenseSpecs a, b, c;
};

TEST_F(LicensePromotionTest, OneStepWhenTheJobReachesTheNextLicence) {
    struct Case {
        const char* name;
        LicenseSpecs* held;
        // Experience held before the job and the amount the job adds. Their sum is held against
        // the next licence's requirement, and equality is enough: 900 + 100 reaches 1000, 900 + 99
        // does not.
        int before, job;
        LicenseSpecs* after;
        bool reached, last;
    };
    const std::vector<Case> cases = {
        {"reaches past", &a, 900, 150, &b, true, false},
        {"exactly reaches", &a, 900, 100, &b, true, false},
        {"one short", &a, 900, 99, &a, false, false},
        // Only one step here, however far the experience goes; the profile takes the rest.
        {"two licences at once", &a, 900, 5000, &b, true, false},
        {"last licence", &c, 9000, 500, &c, false, true},
        {"no licence", nullptr, 0, 500, nullptr, false, false},
    };
    for (const Case& k : cases) {
        // Holding no licence is a different result from holding the last one: nothing is reached
        // in either case, but only the last licence sets isLastLicense.
        const LicensePromotion p = LicensePromotion::Of(k.held, k.before, k.job);
        EXPECT_EQ(p.license, k.after) << k.name;
        EXPECT_EQ(p.nextLicenseReached, k.reached) << k.name;
        EXPECT_EQ(p.isLastLicense, k.last) << k.name;
    }
}

class JobSettlementTest : public ProfileTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because the player and the licences used below are
        // not created here.
        ProfileTest::SetUp();
        options.inGameTimeBonus = 10;
        options.inGameSafeBonus = 20;
        licenses[0]->nextLicense = licenses[1].get();
        licenses[1]->nextLicense = licenses[2].get();
        player->Init();
        profile().money = 500;
        profile().xp = 900;
        profile().license = licenses[0].get();
        auto& job = *profile().currentJob;
        job.acceptedJob = true;
        // The half unit makes the cut visible: with the 10 % time bonus the pay comes to 1100.55.
        job.payment = 1000.5f;
        job.pointsXP = 150;
        job.truck = OwnedTruck("Truck", "t1");
        job.truck->isLoaded = true;
        // One job boost and one discount are switched on together, so a settlement that cleared
        // every bonus, or none, would fail.
        profile().bonus->boostJobPayment = true;
        profile().bonus->discountFuel = true;
    }
};

TEST_F(JobSettlementTest, PaysTheWholeAmountsPromotesEndsTheJobAndSaves) {
    const JobSettlement s = JobSettlement::Settle({.puntuality = true}, /*tutorial=*/false);
    EXPECT_EQ(s.results.totalMoney, 1100);  // 1100.55 cut
    // 500 held at the start plus the 1100 paid; the fraction is not carried into the profile.
    EXPECT_EQ(profile().money, 1600);
    EXPECT_EQ(s.results.totalXP, 165);
    EXPECT_EQ(profile().xp, 1065);
    EXPECT_TRUE(s.promotion.nextLicenseReached);
    EXPECT_EQ(profile().license.get(), licenses[1].get());
    // The profile already holds the new licence by now, so the settlement keeps the earlier one
    // for whoever shows the promotion.
    EXPECT_EQ(s.licenseBefore, licenses[0].get());
    EXPECT_FALSE(profile().currentJob->acceptedJob) << "the job ended";
    EXPECT_FALSE(profile().currentJob->truck->isLoaded) << "the owned truck stays selected, empty";
    EXPECT_FALSE(profile().bonus->boostJobPayment) << "job boosts end with the job";
    EXPECT_TRUE(profile().bonus->discountFuel) << "discounts wait for their use";
    // What is stored is what was paid.
    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 1600);
    EXPECT_EQ(profile().xp, 1065);
}

TEST_F(JobSettlementTest, TheDrivingSchoolPaysTheLessonAndLeavesThePlayersOwnJob) {
    auto lesson = std::make_shared<CurrentJobSaveData>();
    lesson->acceptedJob = true;
    lesson->payment = 200;
    lesson->pointsXP = 50;
    // The lesson's job has a trailer and no truck, the player's own job the reverse, so between
    // them the tests cover unloading both.
    lesson->trailer = std::make_shared<TrailerSaveData>();
    lesson->trailer->trailerSpecsId = "LessonTrailer";
    lesson->trailer->isLoaded = true;
    auto* level = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
    level->mode = LevelMode::Tutorial;
    // Settle receives no job as an argument; in the tutorial it takes the one held by the level.
    level->currentJobData = lesson;
    // This second owner keeps the job object alive, so it can be compared and inspected even if
    // the profile were given another.
    const std::shared_ptr<CurrentJobSaveData> ownJob = profile().currentJob;

    // No bonus is on, so the plain amounts are added: 500 + 200 = 700 and 900 + 50 = 950.
    const JobSettlement s = JobSettlement::Settle({}, /*tutorial=*/true);
    EXPECT_EQ(s.job, lesson);
    EXPECT_EQ(profile().money, 700);
    EXPECT_EQ(profile().xp, 950);
    EXPECT_FALSE(lesson->acceptedJob);
    EXPECT_FALSE(lesson->trailer->isLoaded);
    // The player's own job is untouched: still accepted, truck still loaded, boost kept.
    EXPECT_EQ(profile().currentJob, ownJob);
    EXPECT_TRUE(ownJob->acceptedJob);
    EXPECT_TRUE(ownJob->truck->isLoaded);
    EXPECT_TRUE(profile().bonus->boostJobPayment);
}

TEST_F(JobSettlementTest, ALessonsJobDrivenAgainAfterTheLessonWasPassedPaysNothing) {
    auto lesson = std::make_shared<CurrentJobSaveData>();
    lesson->acceptedJob = true;
    lesson->payment = 50;
    lesson->pointsXP = 990;
    auto* level = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
    level->mode = LevelMode::Tutorial;
    level->currentJobData = lesson;
    profile().lessonNumber = 6;
    // The passed flag for the lesson being driven is what stops the pay; the test above sets
    // neither field and is paid.
    profile().isLesson6OK = true;
    const int money = profile().money, xp = profile().xp;

    // Bonuses are on and the job has pay and points of its own, so the zeros below can come only
    // from the lesson having been passed.
    const JobSettlement s = JobSettlement::Settle({.puntuality = true, .safe = true}, /*tutorial=*/true);
    EXPECT_EQ(s.results.totalMoney, 0);
    EXPECT_EQ(s.results.totalXP, 0);
    EXPECT_EQ(profile().money, money);
    EXPECT_EQ(profile().xp, xp);
    EXPECT_FALSE(lesson->acceptedJob) << "the lesson's job still ends";
}

}  // namespace
}  // namespace game::test
