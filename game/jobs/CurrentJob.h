#pragma once

#include <memory>

#include "game/data/CurrentJobSaveData.h"

namespace game {

// The job record the zones, the sequences and the end-of-job screen work on: in the driving school
// the lesson's job, otherwise the profile's current job (read anew each time: ending a job replaces
// the profile's record).
struct CurrentJob {
    static std::shared_ptr<CurrentJobSaveData> Record();
    // The profile's own job, whatever the level's mode.
    static std::shared_ptr<CurrentJobSaveData> ProfileRecord();
    static bool IsTutorial();
};

}  // namespace game
