#pragma once

// The jobs screen's offers as the menu scenarios pick them.

#include "game/jobs/JobMenuData.h"
#include "game/ui/jobs/JobAvailableItemUI.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/ui/jobs/UIJobs.h"

// The first offer of the open jobs screen that the player may take; null when there is none.
inline game::JobAvailableItemUI* FirstTakeableOffer(const game::UIJobs& jobs) {
    if (!jobs.jobsAvailablesScroll) return nullptr;
    for (game::JobAvailableItemUI* entry : jobs.jobsAvailablesScroll->Entries())
        if (entry->jobMenuData && entry->jobMenuData->IsValid()) return entry;
    return nullptr;
}
