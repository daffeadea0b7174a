/*
 * Fills a scroll view with one clickable row per owned truck or trailer and passes clicks on
 * through static events. The garage opening, the player being ready, a vehicle being removed or a
 * tab being chosen each lead to a refresh, which empties the list and builds it anew from the
 * player's profile. The trailersShown flag says which of the two lists is up, so that a removal
 * rebuilds only the list it concerns. Each row's click handler holds its own save record.
 */
#include "game/dealer/ScrollOwnedTrucks.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/UIGarage.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"

namespace game {

namespace {

// The row's size. The picture spans 8 to 88 and the labels 96 to 318 of the 326 width, which
// leaves a margin of 8 on both sides; a change here has to be matched in CreateEntry.
constexpr float kEntryHeight = 66.0f;
constexpr float kEntryWidth = 326.0f;

PlayerProfile* Profile() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile.get() : nullptr;
}

}  // namespace

void BtnTruckTrailerSelector::Setup(const TruckSpecs& specs, const std::string& aliasText) {
    if (model) model->SetText(specs.Brand + " " + specs.Model);
    if (alias) alias->SetText(aliasText);
    if (icon) JobsLook::TruckPicture(icon.get(), &specs, engine::UIStyle::Default().accent, {0.5f, 0.5f}, {0, 0}, 72);
}

void BtnTruckTrailerSelector::Setup(const TrailerSpecs& specs, const std::string& aliasText) {
    if (model) model->SetText(specs.Model);
    if (alias) alias->SetText(aliasText);
    if (icon)
        JobsLook::TrailerPicture(icon.get(), &specs, engine::UIStyle::Default().accent, {0.5f, 0.5f}, {0, 0}, 72);
}

void ScrollOwnedTrucks::OnEnable() {
    // The events are static and outlive this list, and the handlers capture this. Each handle is
    // therefore kept so that OnDisable can take exactly these handlers off again.
    garageOpened_ = UIGarage::onOpen += [this] { ClickListTrucks(); };
    playerInit_ = PlayerManager::OnPlayerInitialized += [this] { RefreshTruckList(); };
    truckRemoved_ = PlayerManager::onRemoveTruckFromGame += [this](const auto&) {
        // With the trailers up, a truck's removal changes nothing on screen; choosing the truck
        // tab rebuilds that list anyway.
        if (!trailersShown) RefreshTruckList();
    };
    trailerRemoved_ = PlayerManager::onRemoveTrailerFromGame += [this](const auto&) {
        if (trailersShown) RefreshTrailerList();
    };
    // The player may have been initialised before this list was enabled, in which case the event
    // above has already fired, so the list is filled here.
    if (PlayerManager::Existing()) RefreshTruckList();
}

void ScrollOwnedTrucks::OnDisable() {
    UIGarage::onOpen -= garageOpened_;
    PlayerManager::OnPlayerInitialized -= playerInit_;
    PlayerManager::onRemoveTruckFromGame -= truckRemoved_;
    PlayerManager::onRemoveTrailerFromGame -= trailerRemoved_;
}

void ScrollOwnedTrucks::OnClickTruckBtn(std::shared_ptr<TruckSaveData> truck) {
    onClickTruck.Invoke(std::move(truck));
}

void ScrollOwnedTrucks::OnClickTrailerBtn(std::shared_ptr<TrailerSaveData> trailer) {
    onClickTrailer.Invoke(std::move(trailer));
}

void ScrollOwnedTrucks::ClickListTrucks() {
    // The flag is set before anything is raised, since the removal handlers read it. The event
    // goes out last, so its listeners find the new rows in place.
    trailersShown = false;
    DealerLook::MarkTab(toggleTrucks.get(), true);
    DealerLook::MarkTab(toggleTrailers.get(), false);
    RefreshTruckList();
    OnClickListTrucks.Invoke();
}

void ScrollOwnedTrucks::ClickListTrailers() {
    trailersShown = true;
    DealerLook::MarkTab(toggleTrucks.get(), false);
    DealerLook::MarkTab(toggleTrailers.get(), true);
    RefreshTrailerList();
    OnClickListTrailers.Invoke();
}

int ScrollOwnedTrucks::entryCount() const {
    return scrollContent ? scrollContent->childCount() : 0;
}

void ScrollOwnedTrucks::Clear() {
    // Walks from the last child to the first because detaching a child shifts those after it and
    // lowers the count.
    if (engine::Transform* content = scrollContent.get()) {
        // Gone at once, so the list counts only what it shows.
        for (int i = content->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = content->GetChild(i)->gameObject();
            child->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(child);
        }
    }
}

engine::Button* ScrollOwnedTrucks::CreateEntry(const std::string& name, BtnTruckTrailerSelector*& entryOut) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node(name + "_Entry", scrollContent.get());
    // The cast is unchecked, so the node's transform has to be a RectTransform.
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({kEntryWidth, kEntryHeight});
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(kEntryHeight);
    // The minimum equals the preferred height, so a layout group cannot squash the rows when the
    // list grows longer than its view.
    element->SetMinHeight(kEntryHeight);
    engine::Image* bg = UICanvas::Rectangle(go->transform(), style.panelRaised, 12);
    JobsLook::Fill(bg->gameObject());
    bg->gameObject()->SetName(name);
    // The button sits on the background, which fills the row and bears the plain name; the row's
    // root has the "_Entry" suffix and holds the layout element and the entry component.
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(bg);
    auto* entry = go->AddComponent<BtnTruckTrailerSelector>();
    engine::GameObject* picture = UICanvas::Node("Icon", go->transform());
    UICanvas::Place(picture, {0, 0.5f}, {8, 0}, {80, 44});
    entry->icon = picture->transform();
    entry->model = JobsLook::Label(go->transform(), "", 16, style.text, {0, 1}, {96, -8}, {222, 26}, true, -1);
    entry->alias = JobsLook::Label(go->transform(), "", 14, style.textMuted, {0, 0}, {96, 8}, {222, 22}, false, -1);
    entryOut = entry;
    return button;
}

void ScrollOwnedTrucks::RefreshTruckList() {
    // Emptied before the checks, so a missing profile leaves an empty list instead of stale rows.
    Clear();
    const PlayerProfile* profile = Profile();
    if (!profile || !scrollContent) return;
    std::vector<std::shared_ptr<TruckSaveData>> trucks;
    const CurrentJobSaveData* job = profile->currentJob.get();
    // The truck in use comes first, if owned. With an owned truck on the job and two stored the
    // list has three rows; with a lent one, only the two stored.
    if (job && job->HasTruckSelected() && job->truck->isOwned) trucks.push_back(job->truck);
    for (const auto& truck : profile->storedTrucks)
        if (truck) trucks.push_back(truck);
    for (const auto& truck : trucks) {
        const TruckSpecs* specs = truck->GetSpecs();
        // A record whose specs are not found gets no row, so entryCount can be lower than the
        // number of owned trucks.
        if (!specs) continue;
        BtnTruckTrailerSelector* entry = nullptr;
        engine::Button* button = CreateEntry("Truck_" + truck->uniqueId, entry);
        entry->Setup(*specs, truck->plate);
        // The record is captured by value as a shared pointer, so it stays alive for as long as
        // the row's handler does, even if the profile drops it.
        button->onClick += [this, truck] { OnClickTruckBtn(truck); };
    }
}

void ScrollOwnedTrucks::RefreshTrailerList() {
    Clear();
    const PlayerProfile* profile = Profile();
    if (!profile || !scrollContent) return;
    std::vector<std::shared_ptr<TrailerSaveData>> trailers;
    const CurrentJobSaveData* job = profile->currentJob.get();
    // Same order and ownership rule as for trucks, but read from the job's trailer and the stored
    // trailers.
    if (job && job->HasTrailerSelected() && job->trailer->isOwned) trailers.push_back(job->trailer);
    for (const auto& trailer : profile->storedTrailers)
        if (trailer) trailers.push_back(trailer);
    for (const auto& trailer : trailers) {
        const TrailerSpecs* specs = trailer->GetSpecs();
        if (!specs) continue;
        BtnTruckTrailerSelector* entry = nullptr;
        engine::Button* button = CreateEntry("Trailer_" + trailer->uniqueId, entry);
        entry->Setup(*specs, trailer->plate);
        button->onClick += [this, trailer] { OnClickTrailerBtn(trailer); };
    }
}

}  // namespace game
