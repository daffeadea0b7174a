/*
 * Turns a bonus placement into a flag in the bonus record and, for the three job boosts, into an
 * immediate raise of the running job. Grant is the call that changes data: it gets the target flag
 * from FlagOf, sets it, then works on the job with percentages read straight from the options.
 * FlagOf, PercentOf, IsJobBoost and Grant each list the placements on their own, so a new bonus
 * has to be added to every one that concerns it.
 */
#include "game/jobs/BonusRewards.h"

#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameOptions.h"

namespace game {

// The pointer leads into the caller's record and is good only while that record lives. Null is how
// Grant recognises a placement that is no bonus.
bool* BonusRewards::FlagOf(Bonus& bonus, AdPlacementType placement) {
    switch (placement) {
        case AdPlacementType::Bonus_DiscountFuel:
            return &bonus.discountFuel;
        case AdPlacementType::Bonus_DiscountRepairShop:
            return &bonus.discountTaller;
        case AdPlacementType::Bonus_DiscountToll:
            return &bonus.discountPeaje;
        case AdPlacementType::Bonus_DiscountTow:
            return &bonus.discountTow;
        case AdPlacementType::Bonus_DiscountTruckStore:
            return &bonus.discountShopVehicles;
        case AdPlacementType::Bonus_ExtraPay:
            return &bonus.boostJobPayment;
        case AdPlacementType::Bonus_ExtraTime:
            return &bonus.boostJobTime;
        case AdPlacementType::Bonus_ExtraXP:
            return &bonus.boostJobXP;
        default:
            return nullptr;
    }
}

int BonusRewards::PercentOf(const GameOptions& o, AdPlacementType placement) {
    switch (placement) {
        case AdPlacementType::Bonus_DiscountFuel:
            return o.menuFuelBonus;
        case AdPlacementType::Bonus_DiscountRepairShop:
            return o.menuRepairBonus;
        case AdPlacementType::Bonus_DiscountToll:
            return o.menuTollBonus;
        case AdPlacementType::Bonus_DiscountTow:
            return o.menuTowBonus;
        case AdPlacementType::Bonus_DiscountTruckStore:
            return o.menuShopVehiclesBonus;
        case AdPlacementType::Bonus_ExtraPay:
            return o.menuMoneyBonus;
        case AdPlacementType::Bonus_ExtraTime:
            return o.menuTimeBonus;
        case AdPlacementType::Bonus_ExtraXP:
            return o.menuXPBonus;
        default:
            return 0;
    }
}

bool BonusRewards::IsJobBoost(AdPlacementType placement) {
    return placement == AdPlacementType::Bonus_ExtraPay || placement == AdPlacementType::Bonus_ExtraTime ||
           placement == AdPlacementType::Bonus_ExtraXP;
}

bool BonusRewards::Grant(AdPlacementType placement, Bonus& bonus, CurrentJobSaveData* job,
                         const GameOptions& o) {
    bool* flag = FlagOf(bonus, placement);
    if (!flag) return false;
    *flag = true;
    // Without an accepted job the flag alone is the result, and the grant still counts as done.
    if (!job || !job->acceptedJob) return true;
    switch (placement) {
        case AdPlacementType::Bonus_ExtraPay:
            // The raise builds on the current value, so a second grant adds to the first: at 20
            // percent 1000 becomes 1200, then 1440.
            job->payment = job->payment * static_cast<float>(o.menuMoneyBonus) / 100.0f + job->payment;
            break;
        case AdPlacementType::Bonus_ExtraTime:
            // Multiplying before dividing keeps the share when the numbers are whole: 600 s at 15
            // percent gives 9000 / 100 = 90, so 690 s.
            job->timeLimitSeconds += job->timeLimitSeconds * o.menuTimeBonus / 100;
            break;
        case AdPlacementType::Bonus_ExtraXP:
            job->pointsXP = job->pointsXP * static_cast<float>(o.menuXPBonus) / 100.0f + job->pointsXP;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace game
