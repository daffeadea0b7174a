/*
 * Picks the job record by a fixed order of sources: a tutorial level's own job, then the
 * profile's, then the level's as a fallback.
 */
#include "game/jobs/CurrentJob.h"

#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/world/LevelManager.h"

namespace game {

bool CurrentJob::IsTutorial() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->mode == LevelMode::Tutorial;
}

std::shared_ptr<CurrentJobSaveData> CurrentJob::ProfileRecord() {
    const PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile->currentJob : nullptr;
}

std::shared_ptr<CurrentJobSaveData> CurrentJob::Record() {
    // The lesson's record is returned even when it is null, so a lesson never falls through to the
    // player's own job.
    if (IsTutorial()) return LevelManager::Existing()->currentJobData;
    if (auto job = ProfileRecord()) return job;
    const LevelManager* level = LevelManager::Existing();
    return level ? level->currentJobData : nullptr;
}

}  // namespace game
