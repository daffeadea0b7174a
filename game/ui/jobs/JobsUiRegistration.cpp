/*
 * Connects the level's jobs to the HUD: the jobs are registered first, then one shared ParkZoneHud
 * becomes the park zones' port.
 */
#include "game/ui/jobs/JobsUiRegistration.h"

#include "game/jobs/JobsRegistration.h"
#include "game/jobs/ParkZoneHost.h"
#include "game/ui/jobs/ParkZoneHud.h"

namespace game {

namespace {
ParkZoneHud parkZoneHud;
}  // namespace

void RegisterJobsUi() {
    RegisterJobs();
    ParkZoneHost::SetPort(&parkZoneHud);
}

void UnregisterJobsUi() {
    // Undone in reverse order of registration.
    ParkZoneHost::ClearPort(&parkZoneHud);
    UnregisterJobs();
}

}  // namespace game
