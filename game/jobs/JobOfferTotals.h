#pragma once

#include "game/jobs/JobMenuData.h"

namespace game {

class GameOptions;
struct Bonus;

// The numbers the player sees of an offer and accepts: the offer's pay, time and experience with
// the job boosts of the bonus panel and, in the job dialog, the overload of a bulk cargo.
struct JobOfferTotals {
    float boostPayment = 0;             // whole money units added by the pay boost
    float boostPaymentXKm = 0;          // money units per distance added by the pay boost
    float boostTime = 0;                // whole min added by the time boost
    float boostXP = 0;                  // experience points added by the experience boost
    int totalPayment = 0;               // whole money units: pay with its boost, no overload
    float totalPaymentXKm = 0;          // money units per distance with its boost, no overload
    int totalTimeInMinutes = 0;         // min with the time boost
    int totalXP = 0;                    // experience points with their boost
    int overloadPercentage = 0;         // %, 0 to the tuning's maximum
    float overloadPaymentBonus = 0;     // money units the overload adds
    float overloadPaymentBonusXkm = 0;  // money units per distance the overload adds
    float addedWeight = 0;              // kg of cargo the overload adds

    // With the boosts the profile holds; no overload yet.
    static JobOfferTotals For(const JobMenuData& offer, const Bonus& bonus, const GameOptions& options);

    // The overload, kept in 0..maxOverloadPercentage (none at all when the maximum is 0).
    void SetOverload(const JobMenuData& offer, int percentage, const GameOptions& options);

    // Whole money units shown and paid: pay, pay boost and overload, rounded once.
    int PaymentShown(const JobMenuData& offer) const;
    float PaymentXKmShown() const { return totalPaymentXKm + overloadPaymentBonusXkm; }
    // kg carried: the offer's weight with the overload.
    float WeightShown(const JobMenuData& offer) const {
        return static_cast<float>(offer.loadWeight) + addedWeight;
    }
};

}  // namespace game
