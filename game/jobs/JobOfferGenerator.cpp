/*
 * Runs one generation of offers: settles which equipment and templates count, picks the JobManager
 * generator that fits what the player owns, classifies the result, then draws and shuffles a small
 * selection. The chosen generator is kept as a function pointer so the same kind of generation can
 * be repeated while no offer may be taken. The full offer list and its classification stay in the
 * members after the call, and the next call discards them first.
 */
#include "game/jobs/JobOfferGenerator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/JobManager.h"

namespace game {

std::optional<JobOffers> JobOfferGenerator::GenerateJobs(const std::vector<MapJob>& mapJobs,
                                                         const CurrentJobSaveData& selection,
                                                         const LicenseSpecs* license) {
    // Cleared before any early return, so a call that ends in nullopt leaves no offers of an
    // earlier generation behind.
    jobsForTruck.reset();
    if (classifiedJobs) classifiedJobs->ClearLists();
    classifiedJobs.reset();

    if (useSimulatedEquipment) {
        engine::Log::Info("[JobsAvailablesScroll] Simulating equipment...");
        currentTruck = simulatedTruck;
        currentTrailer = simulatedTrailer;
        currentLicense = simulatedLicense;
    } else {
        if (selection.HasTruckSelected())
            currentTruck = ResourcesManager::GetTruckSpec(selection.truck->truckSpecsId);
        if (selection.HasTrailerSelected())
            currentTrailer = ResourcesManager::GetTrailerSpec(selection.trailer->trailerSpecsId);
        currentLicense = license;
    }
    jobList = useSimulatedJobs ? simulatedJobs : mapJobs;

    // Ownership is read from the selection even with simulated equipment: the simulation swaps the
    // models, while the selected truck and trailer still decide which generator runs. Selected
    // equipment that isn't owned counts as none.
    const bool ownedTruck = selection.HasTruckSelected() && selection.truck->isOwned;
    const bool ownedTrailer = selection.HasTrailerSelected() && selection.trailer->isOwned;
    // The lambdas capture nothing, which lets them convert to this plain pointer; they reach the
    // equipment and templates through the generator passed in.
    std::optional<JobOffers> (*invent)(JobOfferGenerator&) = nullptr;
    if (!ownedTruck && !ownedTrailer) {
        engine::Log::Info(
            "[JobsAvailablesScroll] Generating jobs entering without truck and without trailer.");
        invent = [](JobOfferGenerator& g) {
            return JobManager::CreateJobsForNoTruck(g.amountInventedJobs, g.jobList, g.currentLicense);
        };
    } else if (ownedTruck && ownedTrailer) {
        engine::Log::Info("[JobsAvailablesScroll] Generating jobs entering with truck and trailer.");
        invent = [](JobOfferGenerator& g) {
            return JobManager::CreateJobsForTruckAndTrailer(g.amountInventedJobs, g.jobList, g.currentTruck,
                                                            g.currentTrailer, g.currentLicense);
        };
    } else if (ownedTruck) {
        engine::Log::Info("[JobsAvailablesScroll] Generating jobs entering with truck.");
        invent = [](JobOfferGenerator& g) {
            return JobManager::CreateJobsForTruck(g.amountInventedJobs, g.jobList, g.currentTruck,
                                                  g.currentLicense);
        };
    } else {
        // A trailer of his own without a truck of his own: nothing to haul it with.
        return std::nullopt;
    }
    jobsForTruck = invent(*this);
    // Classification yields null when there are no offers, so the check below covers both an empty
    // template list and a generation that brought nothing.
    classifiedJobs = JobManager::ClassifyJobs(jobsForTruck ? &*jobsForTruck : nullptr);
    if (!jobsForTruck || !classifiedJobs) return std::nullopt;
    // A new driver may take only a few of the map's jobs: when a whole generation brought none he
    // may take, a few more are tried, so that his screen is not all refusals by bad luck.
    for (int round = 0; round < kExtraRounds && classifiedJobs->good.empty(); ++round) {
        engine::Log::Info("[JobsAvailablesScroll] No job the player may take yet; inventing more.");
        std::optional<JobOffers> more = invent(*this);
        if (!more || more->empty()) break;
        // Appended rather than replaced, so the refused offers of earlier rounds remain available
        // for the invalid draw. The whole list is then classified again, because the lists must
        // cover all rounds. With the defaults this ends at 5 x 100 = 500 attempts.
        jobsForTruck->insert(jobsForTruck->end(), more->begin(), more->end());
        classifiedJobs = JobManager::ClassifyJobs(&*jobsForTruck);
    }

    // This draw removes its offers from the good list, so the loop's test for an empty list has to
    // come before it.
    JobOffers shown = JobManager::GetRandomValidJobs(*classifiedJobs, amountShowValidJobs);
    JobOffers invalid = JobManager::GetRandomInvalidJobs(*classifiedJobs, amountShowInvalidJobs);
    shown.insert(shown.end(), invalid.begin(), invalid.end());

    // Mixed by a random key each; equal keys keep valid before invalid.
    std::vector<std::pair<int, JobOffer>> keyed;
    keyed.reserve(shown.size());
    for (JobOffer& offer : shown)
        keyed.emplace_back(engine::Random::Range(0, static_cast<int>(shown.size())), offer);
    // Only the keys are compared, and the stable sort keeps ties in drawing order: keys 4, 1, 4
    // for offers A, B, C give B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    JobOffers mixed;
    mixed.reserve(keyed.size());
    for (auto& [key, offer] : keyed) mixed.push_back(std::move(offer));
    return mixed;
}

}  // namespace game
