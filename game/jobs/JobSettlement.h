#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

#include "game/jobs/JobResults.h"

namespace game {

struct CurrentJobSaveData;
class LicenseSpecs;

// The end of a delivered job, in one go before the results are shown: pay and experience with their
// bonuses, one step of licence promotion, the job ended and the profile saved with the money.
struct JobSettlement {
    std::shared_ptr<CurrentJobSaveData> job;  // the finished job
    JobResults results;
    LicensePromotion promotion;
    LicenseSpecs* licenseBefore = nullptr;  // what the progress bar is measured against
    int xpBefore = 0;                       // experience points before the job
    int xpAfter = 0;                        // experience points after it

    // In the driving school only the lesson's job ends: the profile's own job, its boosts and its
    // vehicles are left alone, and a lesson passed before pays nothing. Without a player or job
    // nothing is paid.
    static JobSettlement Settle(const JobBonusSwitches& switches, bool tutorial);

    // A licence reached at the end of a job, by its name (the services count it).
    static inline engine::Event<std::string> onLicenseEarned;
};

}  // namespace game
