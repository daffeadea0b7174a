/*
 * Keeps the menu card for the current job's truck and trailer in step with the player's data.
 * While enabled it listens to eleven events, and each one leads to UpdateUI, which rebuilds the
 * whole card from `currentJob` instead of patching single parts. UpdateUI first lets go of
 * borrowed icons, then has ShowIcon draw a picture for each selected model. The event handles are
 * tied to their events only by slot number, so OnEnable and OnDisable must use the same order.
 */
#include "game/ui/menu/WidgetCurrentTruckTrailer.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/menu/UIMainMenu.h"

namespace game {

void WidgetCurrentTruckTrailer::OnEnable() {
    // Serves the events that pass no argument; those that pass one get a lambda of their own that
    // drops it, since UpdateUI reads everything afresh.
    const auto update = [this] { UpdateUI(); };
    handles_[0] = PlayerManager::OnPlayerInitialized += update;
    handles_[1] = PlayerManager::onSelectTruck += [this](const auto&) { UpdateUI(); };
    handles_[2] = PlayerManager::onSelectTrailer += [this](const auto&) { UpdateUI(); };
    handles_[3] = PlayerManager::onDeselectTruck += update;
    handles_[4] = PlayerManager::onDeselectTrailer += update;
    handles_[5] = PlayerManager::onRemoveTruckFromGame += [this](const auto&) { UpdateUI(); };
    handles_[6] = PlayerManager::onRemoveTrailerFromGame += [this](const auto&) { UpdateUI(); };
    handles_[7] = PlayerProfile::onProfileUpdated += update;
    // A job taken or given up swaps the company's lent rig in and out.
    handles_[8] = PlayerManager::onJobAccepted += [this](const auto&) { UpdateUI(); };
    handles_[9] = PlayerManager::onJobCancelled += update;
    handles_[10] = UIMainMenu::onOpen += update;
    // Fills the card at the end of the frame even if none of the events fires; an event raised
    // earlier simply updates it sooner.
    StartCoroutine(DelayUpdateUI(), "DelayUpdateUI");
}

void WidgetCurrentTruckTrailer::OnDisable() {
    UnloadAssets();
    // A handle must go back to the event that issued it: a new subscription needs its own slot
    // here, in OnEnable and in the size of `handles_`.
    PlayerManager::OnPlayerInitialized -= handles_[0];
    PlayerManager::onSelectTruck -= handles_[1];
    PlayerManager::onSelectTrailer -= handles_[2];
    PlayerManager::onDeselectTruck -= handles_[3];
    PlayerManager::onDeselectTrailer -= handles_[4];
    PlayerManager::onRemoveTruckFromGame -= handles_[5];
    PlayerManager::onRemoveTrailerFromGame -= handles_[6];
    PlayerProfile::onProfileUpdated -= handles_[7];
    PlayerManager::onJobAccepted -= handles_[8];
    PlayerManager::onJobCancelled -= handles_[9];
    UIMainMenu::onOpen -= handles_[10];
    // UpdateUI turns the image on again once a truck is selected.
    if (truckImage) truckImage->gameObject()->SetActive(false);
}

engine::Routine WidgetCurrentTruckTrailer::DelayUpdateUI() {
    co_await engine::WaitForEndOfFrame();
    UpdateUI();
}

void WidgetCurrentTruckTrailer::UnloadAssets() {
    // The images only borrow the loaded icons.
    if (!assetsHandle.empty())
        for (engine::Image* image : {truckImage.get(), trailerImage.get()})
            if (image) image->SetSprite(nullptr);
    // Released only after the images have dropped their sprites; clearing the list keeps a second
    // call from releasing a handle twice.
    for (const auto& handle : assetsHandle)
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    assetsHandle.clear();
    assetHandle = {};
}

// `isTruck` must match the real type behind `specs`, because the casts below are unchecked.
void WidgetCurrentTruckTrailer::ShowIcon(engine::Image* image, const IconDataAsset* specs, bool isTruck) {
    // The drawn view lives in a holder of its own under the image, below the owned mark.
    engine::Transform* drawn = image->transform()->Find("Drawn");
    // The holder is made on the first call and found by name afterwards, so repeated updates reuse
    // it.
    if (!drawn) {
        drawn = UICanvas::Node("Drawn", image->transform())->transform();
        static_cast<engine::RectTransform*>(drawn)->Stretch();
        drawn->SetSiblingIndex(0);
    }
    // Takes away the previous model's picture, which would otherwise stay under the new one.
    ExtensionMethods::DestroyChildrens(drawn);
    image->SetSprite(nullptr);
    // The model's picture (or, when none ships, its outline) over a faint plate.
    image->SetColor(engine::Color(1, 1, 1, 0.06f));
    const engine::UIStyle& style = engine::UIStyle::Default();
    const float box = static_cast<engine::RectTransform*>(image->transform())->rect().width;
    // The picture takes 90% of the image's width, or of 120 while the image has no width yet: 200
    // gives 180, 0 gives 108.
    const float width = (box > 0 ? box : 120.0f) * 0.9f;
    if (isTruck) {
        JobsLook::TruckPicture(drawn, static_cast<const TruckSpecs*>(specs), style.accent, {0.5f, 0.5f},
                               {0, 0}, width);
    } else {
        JobsLook::TrailerPicture(drawn, static_cast<const TrailerSpecs*>(specs),
                                 engine::Color(0.30f, 0.52f, 0.78f, 1), {0.5f, 0.5f}, {0, 0}, width);
    }
}

void WidgetCurrentTruckTrailer::UpdateUI() {
    UnloadAssets();
    const PlayerManager* player = PlayerManager::Existing();
    const CurrentJobSaveData* job = player && player->profile ? player->profile->currentJob.get() : nullptr;
    // Without a player, profile or job, the labels, marks and images stay as they are.
    if (!job) return;

    // Specs that come back null count as no selection: image and mark are hidden and the label
    // shows "-".
    const TruckSpecs* truck = job->HasTruckSelected() ? job->truck->GetSpecs() : nullptr;
    if (truckImage) {
        truckImage->gameObject()->SetActive(truck != nullptr);
        if (truck) ShowIcon(truckImage.get(), truck, true);
    }
    // `truck` is tested first because `job->truck` may only be read when a truck is selected; the
    // trailer's mark below relies on the same order.
    if (ownedTruckMark) ownedTruckMark->SetActive(truck && job->truck->isOwned);
    if (truckLabel) truckLabel->SetText(truck ? truck->Brand + " " + truck->Model : "-");

    const TrailerSpecs* trailer = job->HasTrailerSelected() ? job->trailer->GetSpecs() : nullptr;
    if (trailerImage) {
        trailerImage->gameObject()->SetActive(trailer != nullptr);
        if (trailer) ShowIcon(trailerImage.get(), trailer, false);
    }
    if (ownedTrailerMark) ownedTrailerMark->SetActive(trailer && job->trailer->isOwned);
    if (trailerLabel) trailerLabel->SetText(trailer ? trailer->Model : "-");
}

}  // namespace game
