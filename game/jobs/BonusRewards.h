#pragma once

#include "game/data/AdPlacementType.h"

namespace game {

struct Bonus;
struct CurrentJobSaveData;
class GameOptions;

// The bonuses rewarded ads buy: which flag of the profile's bonus record each placement sets, its
// percentage, and what a job boost does at once to a job already under way.
class BonusRewards {
  public:
    // The flag of a bonus placement, or null for a placement that is no bonus.
    static bool* FlagOf(Bonus& bonus, AdPlacementType placement);
    // The placement's percentage in the tuning; 0 for a placement that is no bonus.
    static int PercentOf(const GameOptions& options, AdPlacementType placement);
    // True for the three job boosts (label "+"), false for the discounts ("-").
    static bool IsJobBoost(AdPlacementType placement);

    // Sets the flag and, for a job boost with a job under way, boosts that job; false for a
    // placement that is no bonus. The caller saves the profile.
    static bool Grant(AdPlacementType placement, Bonus& bonus, CurrentJobSaveData* job,
                      const GameOptions& options);
};

}  // namespace game
