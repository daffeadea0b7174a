// The bonuses the rewarded ads grant.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameOptions.h"
#include "game/jobs/BonusRewards.h"

namespace game::test {
namespace {

// Checks that a granted bonus raises its own flag, and that a boost also changes a job already
// accepted. Tune gives the four percentages different values, so a boost that read another one's
// option would produce a wrong number. The tests pass plain Bonus and job objects straight to
// BonusRewards::Grant, without a profile.
void Tune(GameOptions& o) {
    o.menuMoneyBonus = 20;
    o.menuTimeBonus = 15;
    o.menuXPBonus = 50;
    o.menuFuelBonus = 7;
}

TEST(BonusRewardsTest, EachPlacementSetsItsOwnFlagOnly) {
    // Pairs each placement with a pointer to the flag it must set, so one loop can check the
    // expected flag and count the others.
    const std::vector<std::pair<AdPlacementType, bool Bonus::*>> cases = {
        {AdPlacementType::Bonus_DiscountFuel, &Bonus::discountFuel},
        {AdPlacementType::Bonus_DiscountRepairShop, &Bonus::discountTaller},
        {AdPlacementType::Bonus_DiscountToll, &Bonus::discountPeaje},
        {AdPlacementType::Bonus_DiscountTow, &Bonus::discountTow},
        {AdPlacementType::Bonus_DiscountTruckStore, &Bonus::discountShopVehicles},
        {AdPlacementType::Bonus_ExtraPay, &Bonus::boostJobPayment},
        {AdPlacementType::Bonus_ExtraTime, &Bonus::boostJobTime},
        {AdPlacementType::Bonus_ExtraXP, &Bonus::boostJobXP},
    };
    GameOptions o;
    Tune(o);
    for (const auto& [placement, field] : cases) {
        Bonus bonus;
        // A null job is allowed: the flag is set and there is nothing else to change.
        ASSERT_TRUE(BonusRewards::Grant(placement, bonus, nullptr, o)) << AdPlacementName(placement);
        int set = 0;
        // Counts over all eight listed flags. A grant that set a second one would give 2.
        for (const auto& [other, otherField] : cases) set += (bonus.*otherField) ? 1 : 0;
        EXPECT_TRUE(bonus.*field) << AdPlacementName(placement);
        EXPECT_EQ(set, 1) << AdPlacementName(placement);
    }
    Bonus bonus;
    // A placement that is no bonus is answered with false.
    EXPECT_FALSE(BonusRewards::Grant(AdPlacementType::Jobs_Refresh, bonus, nullptr, o));
    EXPECT_EQ(BonusRewards::PercentOf(o, AdPlacementType::Bonus_DiscountFuel), 7);
    EXPECT_TRUE(BonusRewards::IsJobBoost(AdPlacementType::Bonus_ExtraXP));
    EXPECT_FALSE(BonusRewards::IsJobBoost(AdPlacementType::Bonus_DiscountTow));
}

TEST(BonusRewardsTest, AJobBoostChangesAJobUnderWayAtOnceAndOnlyThen) {
    GameOptions o;
    Tune(o);
    CurrentJobSaveData job;
    job.acceptedJob = true;
    job.payment = 1000;
    // Not a round number on purpose of the check below: 15 percent is 150.15, so the cut to whole
    // seconds shows.
    job.timeLimitSeconds = 1001;
    job.pointsXP = 30;
    Bonus bonus;
    BonusRewards::Grant(AdPlacementType::Bonus_ExtraPay, bonus, &job, o);
    BonusRewards::Grant(AdPlacementType::Bonus_ExtraTime, bonus, &job, o);
    BonusRewards::Grant(AdPlacementType::Bonus_ExtraXP, bonus, &job, o);
    EXPECT_FLOAT_EQ(job.payment, 1200.0f);
    EXPECT_EQ(job.timeLimitSeconds, 1151);  // 1001 × 15 / 100 = 150 in whole numbers
    EXPECT_FLOAT_EQ(job.pointsXP, 45.0f);

    // No job under way: only the flag; the offers apply it later.
    CurrentJobSaveData idle;
    idle.payment = 1000;
    Bonus other;
    // The idle job was never accepted, so its payment must stay at 1000 and not become 1200.
    BonusRewards::Grant(AdPlacementType::Bonus_ExtraPay, other, &idle, o);
    EXPECT_TRUE(other.boostJobPayment);
    EXPECT_FLOAT_EQ(idle.payment, 1000.0f);
    // A discount never touches the job.
    BonusRewards::Grant(AdPlacementType::Bonus_DiscountFuel, other, &job, o);
    EXPECT_FLOAT_EQ(job.payment, 1200.0f);
}

}  // namespace
}  // namespace game::test
