/*
 * Works in two steps: GenerateJobs empties the list and has the generator make offers from the
 * map's jobs and the profile's selection, and ShowJobs turns the offers it is handed into rows.
 * CreateJobButton works out the texts and pictures of one row and ties its click to the job dialog
 * or to the advice saying why the job is refused. The profile is looked up again at each step, so
 * a changed selection takes effect on the next call without being passed in.
 */
#include "game/ui/jobs/JobsAvailablesScroll.h"

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/PlayerManager.h"
#include "game/core/TextArgs.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/JobOfferTotals.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobAvailableItemUI.h"
#include "game/ui/jobs/JobTexts.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/jobs/ModalJob.h"

namespace game {

namespace {

// Borrowed, and null without a player or a loaded profile; callers must test it.
PlayerProfile* Profile() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->profile.get() : nullptr;
}

// With 3 offers: "Available Jobs: 3".
std::string Headline(size_t count) {
    return TextArgs::Fill("{0}: {1}", {UIText("available_jobs", "Available Jobs"), std::to_string(count)});
}

}  // namespace

JobsAvailablesScroll* JobsAvailablesScroll::Create(engine::Transform* parent, ModalJob* dialog) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* go = UICanvas::Node("JobsAvailablesScroll", parent);
    JobsLook::Fill(go);
    auto* scroll = go->AddComponent<JobsAvailablesScroll>();
    scroll->modalJob = dialog;
    scroll->availableJobsText = JobsLook::Label(go->transform(), Headline(0), 18, style.textMuted, {0, 1},
                                                {18, -4}, {500, 30}, false, -1);
    engine::ScrollRect* view = engine::DefaultControls::CreateScrollView(go->transform(), style);
    auto* viewRect = static_cast<engine::RectTransform*>(view->transform());
    // The list is 36 units shorter than the panel and moved down by half of that, so the whole gap
    // opens at the top, where the headline sits.
    viewRect->SetRect({0, 0}, {1, 1}, {0, -18}, {0, -36});
    view->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->scrollRect = view;
    scroll->scrollContent = view->content();
    return scroll;
}

std::optional<JobOffers> JobsAvailablesScroll::GenerateJobs(const std::vector<MapJob>& mapJobs) {
    // Cleared before the profile is tested, so offers for an earlier map do not stay on screen
    // when none can be made.
    ExtensionMethods::DestroyChildrens(scrollContent.get());
    PlayerProfile* profile = Profile();
    if (!profile || !profile->currentJob) return std::nullopt;
    std::optional<JobOffers> shown =
        generator.GenerateJobs(mapJobs, *profile->currentJob, profile->license.get());
    if (!shown && availableJobsText)
        availableJobsText->SetText(UIText("no_jobs_available", "No jobs available"));
    return shown;
}

void JobsAvailablesScroll::ShowJobs(const std::optional<JobOffers>& jobs) {
    engine::Log::Info("[JobsAvailableScroll] ShowJobs");
    // No list and an empty list differ: without a list the rows are left as they are, while an
    // empty one goes on below and clears them.
    if (!jobs) {
        engine::Log::Info("[JobsAvailableScroll] The jobs list is null.");
        if (availableJobsText) availableJobsText->SetText(Headline(0));
        return;
    }
    if (availableJobsText) availableJobsText->SetText(Headline(jobs->size()));
    const PlayerProfile* profile = Profile();
    const CurrentJobSaveData* selection = profile ? profile->currentJob.get() : nullptr;
    // The Has... tests come first because they guard the truck and trailer pointers. Both answers
    // hold for the whole list, so they are worked out once and passed to each row.
    const bool truckOwned = selection && selection->HasTruckSelected() && selection->truck->isOwned;
    const bool trailerOwned = selection && selection->HasTrailerSelected() && selection->trailer->isOwned;
    ExtensionMethods::DestroyChildrens(scrollContent.get());
    engine::Log::Info("[JobsAvailableScroll] Creating buttons for " + std::to_string(jobs->size()) +
                      " jobs.");
    for (const JobOffer& offer : *jobs) CreateJobButton(offer, truckOwned, trailerOwned);
    // 1 is the top of the list; without this a new list would open wherever the old one was
    // scrolled to.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

JobAvailableItemUI* JobsAvailablesScroll::CreateJobButton(const JobOffer& job, bool truckOwned,
                                                          bool trailerOwned) {
    if (!job) return nullptr;
    // Default options and an empty bonus are used when none are loaded, so the totals and texts
    // below need no null tests.
    static const GameOptions kNoOptions;
    const GameOptions* found = ResourcesManager::Options();
    const GameOptions& options = found ? *found : kNoOptions;
    const PlayerProfile* profile = Profile();
    static const Bonus kNoBonus;
    const Bonus& bonus = profile && profile->bonus ? *profile->bonus : kNoBonus;
    const MapJob& route = job->job;
    const JobOfferTotals totals = JobOfferTotals::For(*job, bonus, options);

    JobAvailableItemUI::Texts texts;
    texts.from = route.fromRegion + " - " + route.fromCompany;
    texts.to = route.toRegion + " - " + route.toCompany;
    texts.boostPayment = bonus.boostJobPayment;
    texts.boostTime = bonus.boostJobTime;
    texts.boostXP = bonus.boostJobXP;
    texts.totalPayment = JobTexts::Money(totals.totalPayment);
    texts.distance = JobTexts::Distance(job->distanceInKm);
    texts.paymentXkm = JobTexts::PerDistance(totals.totalPaymentXKm);
    texts.xp = "\u2605 " + JobTexts::Whole(totals.totalXP);

    // Distance to the loading place, from where the own truck stands (its map's home when it was
    // last driven on another map).
    double toLoad = 0;
    // Without an owned truck the distance to the loading place stays 0.
    const CurrentJobSaveData* selection = profile ? profile->currentJob.get() : nullptr;
    if (truckOwned && selection) {
        engine::Vector3 start = selection->truckHomePosition;
        if (selection->mapName == profile->lastMapPlayed && selection->truck->mapPosition)
            start = selection->truck->mapPosition->position;
        // Two points 2500 units apart with a rutaScale of 10 give 2.5 * 10 = 25 km. In miles that
        // is 15.5, shown as 15 because the cast below drops the fraction.
        toLoad = static_cast<double>(engine::Vector3::Distance(start, route.fromCheckpointPos)) / 1000.0 *
                 options.rutaScale;
        if (JobTexts::InMiles()) toLoad *= 0.621371;
    }
    texts.distanceToLoad = "\u2192 " + JobTexts::Distance(static_cast<long long>(toLoad));
    texts.time = std::to_string(totals.totalTimeInMinutes) + " " + UIText("minutes_unit", "min");

    const LoadSpecs* load = ResourcesManager::GetLoadSpec(route.loadType);
    const TruckSpecs* truck = job->truck;
    // The player's own truck replaces the one in the offer, so the row shows what will really be
    // driven; the trailer is treated the same way below.
    if (truckOwned && selection) truck = ResourcesManager::GetTruckSpec(selection->truck->truckSpecsId);
    const TrailerSpecs* trailer = job->trailer;
    if (trailerOwned && selection)
        trailer = ResourcesManager::GetTrailerSpec(selection->trailer->trailerSpecsId);

    JobAvailableItemUI* entry = JobAvailableItemUI::Create(scrollContent.get(), entryWidth);
    // The trailer counts as owned only if the offer has a trailer at all.
    entry->Show(job, texts, truck, truckOwned, trailer, trailerOwned && job->trailer, load);
    entry->button->onClick.Clear();
    // Each handler keeps its own copy of the JobOffer, because the reference received here need
    // not outlive this call.
    if (job->IsValid())
        entry->button->onClick += [this, job] { OnClickValidJob(job); };
    else
        entry->button->onClick += [this, job] { OnClickInvalidJob(job); };
    return entry;
}

void JobsAvailablesScroll::OnClickValidJob(const JobOffer& jobData) {
    // The dialog is held by a Ref and may be missing, in which case the click does nothing.
    if (ModalJob* dialog = modalJob.get()) dialog->Open(jobData);
}

void JobsAvailablesScroll::OnClickInvalidJob(const JobOffer& jobData) {
    // An offer refused without a message opens no advice.
    if (!jobData || !jobData->invalidMessage) return;
    Modal::Instance()->CartelAdvice(
        "", TextArgs::Fill(UIText("job_invalid_message_prefix", "You can't do this job: {0}"),
                           {*jobData->invalidMessage}));
}

std::vector<JobAvailableItemUI*> JobsAvailablesScroll::Entries() const {
    std::vector<JobAvailableItemUI*> entries;
    if (!scrollContent) return entries;
    for (engine::Transform* child : scrollContent->children()) {
        // Destroyed rows can still be among the children for a while, so right after ShowJobs the
        // old rows may stand beside the new ones; they must not be counted.
        if (child->gameObject()->isPendingDestroy()) continue;
        if (auto* entry = child->gameObject()->GetComponent<JobAvailableItemUI>()) entries.push_back(entry);
    }
    return entries;
}

}  // namespace game
