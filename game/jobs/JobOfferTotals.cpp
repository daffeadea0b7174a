/*
 * Derives the figures shown for an offer in two stages: For applies the profile's boosts, then
 * SetOverload may add a bulk cargo's extra weight and pay. The offer itself is never changed, and
 * the total fields leave the overload out; the Shown methods add it.
 */
#include "game/jobs/JobOfferTotals.h"

#include <algorithm>

#include "engine/math/Rounding.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"

namespace game {

JobOfferTotals JobOfferTotals::For(const JobMenuData& offer, const Bonus& bonus, const GameOptions& options) {
    JobOfferTotals totals;
    if (bonus.boostJobPayment) {
        // Whole units only, the fraction is dropped: a pay of 1250 with a 15% bonus adds 187, not
        // 187.5.
        totals.boostPayment = static_cast<float>(offer.payment * options.menuMoneyBonus / 100);
        totals.boostPaymentXKm = offer.paymentXkm * static_cast<float>(options.menuMoneyBonus) / 100.0f;
    }
    if (bonus.boostJobTime)
        totals.boostTime = static_cast<float>(offer.timeInMinutes * options.menuTimeBonus / 100);
    if (bonus.boostJobXP) totals.boostXP = offer.xp * static_cast<float>(options.menuXPBonus) / 100.0f;
    totals.totalPayment = static_cast<int>(totals.boostPayment + static_cast<float>(offer.payment));
    totals.totalPaymentXKm = offer.paymentXkm + totals.boostPaymentXKm;
    totals.totalTimeInMinutes = static_cast<int>(totals.boostTime + static_cast<float>(offer.timeInMinutes));
    totals.totalXP = static_cast<int>(offer.xp + totals.boostXP);
    return totals;
}

// Computed afresh from the offer, so repeated calls replace the previous overload instead of
// adding to it. The inner max keeps the upper bound from falling below 0, which std::clamp
// requires.
void JobOfferTotals::SetOverload(const JobMenuData& offer, int percentage, const GameOptions& options) {
    overloadPercentage = std::clamp(percentage, 0, std::max(0, options.maxOverloadPercentage));
    const float share = static_cast<float>(overloadPercentage) / 100.0f;
    overloadPaymentBonus = static_cast<float>(offer.payment) * share;
    overloadPaymentBonusXkm = offer.paymentXkm * share;
    const float weight = static_cast<float>(offer.loadWeight);
    addedWeight = (weight * share + weight) - weight;
}

// Halves go to the even number: with 50% overload and no boost, 1001 gives 1501.5 and shows 1502,
// while 1003 gives 1504.5 and shows 1504.
int JobOfferTotals::PaymentShown(const JobMenuData& offer) const {
    const double pay =
        static_cast<double>(boostPayment) + offer.payment + static_cast<double>(overloadPaymentBonus);
    return static_cast<int>(engine::RoundHalfEvenToInt(pay));
}

}  // namespace game
