#pragma once

#include <algorithm>

// The jobs screen's offers as the menu scenarios pick them.

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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

// Whether the centre of an offer's button lies in the list's visible area (20 px clear of its
// edges), where a tap reaches it.
inline bool OfferInView(const game::UIJobs& jobs, const game::JobAvailableItemUI& offer) {
    const engine::ScrollRect* scroll = jobs.jobsAvailablesScroll ? jobs.jobsAvailablesScroll->scrollRect.get() : nullptr;
    const engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!view || !offer.button) return false;
    const auto shown = view->GetWorldCorners();
    const auto button = static_cast<engine::RectTransform*>(offer.button->transform())->GetWorldCorners();
    const float y = (button[0].y + button[2].y) * 0.5f;
    return y > std::min(shown[0].y, shown[2].y) + 20.0f && y < std::max(shown[0].y, shown[2].y) - 20.0f;
}
