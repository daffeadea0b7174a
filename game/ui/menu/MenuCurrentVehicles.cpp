/*
 * Rebuilds both labels from the current job record whenever a job, selection, profile or menu
 * event fires, so no copy of the selection is held here that could go stale.
 */
#include "game/ui/menu/MenuCurrentVehicles.h"

#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/menu/UIMainMenu.h"

namespace game {

void MenuCurrentVehicles::OnEnable() {
    // Serves the events that pass no argument; the others need a lambda that takes and ignores
    // one. Each handle's index must match the one OnDisable removes.
    const auto refresh = [this] { Refresh(); };
    handles_[0] = PlayerManager::onJobAccepted += [this](const auto&) { Refresh(); };
    handles_[1] = PlayerManager::onJobCancelled += refresh;
    handles_[2] = PlayerManager::OnPlayerInitialized += refresh;
    handles_[3] = PlayerManager::onSelectTruck += [this](const auto&) { Refresh(); };
    handles_[4] = PlayerManager::onSelectTrailer += [this](const auto&) { Refresh(); };
    handles_[5] = PlayerManager::onDeselectTruck += refresh;
    handles_[6] = PlayerManager::onDeselectTrailer += refresh;
    handles_[7] = UIMainMenu::onOpen += refresh;
    // Changes made while this was disabled were not heard, so the labels are read afresh.
    Refresh();
}

void MenuCurrentVehicles::OnDisable() {
    PlayerManager::onJobAccepted -= handles_[0];
    PlayerManager::onJobCancelled -= handles_[1];
    PlayerManager::OnPlayerInitialized -= handles_[2];
    PlayerManager::onSelectTruck -= handles_[3];
    PlayerManager::onSelectTrailer -= handles_[4];
    PlayerManager::onDeselectTruck -= handles_[5];
    PlayerManager::onDeselectTrailer -= handles_[6];
    UIMainMenu::onOpen -= handles_[7];
}

void MenuCurrentVehicles::Refresh() {
    const PlayerManager* player = PlayerManager::Existing();
    // Each lookup falls back to null when the one before it is missing, so a missing player,
    // profile, job, selection or specs all end as "-".
    const CurrentJobSaveData* job = player && player->profile ? player->profile->currentJob.get() : nullptr;
    const TruckSpecs* truck = job && job->HasTruckSelected() ? job->truck->GetSpecs() : nullptr;
    const TrailerSpecs* trailer = job && job->HasTrailerSelected() ? job->trailer->GetSpecs() : nullptr;
    if (truckLabel) truckLabel->SetText(truck ? truck->Brand + " " + truck->Model : "-");
    if (trailerLabel) trailerLabel->SetText(trailer ? trailer->Model : "-");
}

}  // namespace game
