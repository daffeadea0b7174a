/*
 * Invents job offers from a map's route templates, prices them and sorts them by what stands in
 * the player's way. A generator draws a template, picks vehicles to suit what the player owns, has
 * SetupJob price the offer and sets its incompatibility flags. ClassifyJobs then turns each flag
 * combination into one list and one message, and the two draw methods pick from those lists. The
 * rules and filters at the top are shared by the generators, and the vehicle and cargo models come
 * from the resources manager's catalogue.
 */
#include "game/jobs/JobManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Settings.h"
#include "game/core/TextArgs.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/LoadSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"

namespace game {

namespace {

using engine::Log;

// Lets the log lines name an asset that may be missing.
std::string AssetName(const engine::Object* asset) {
    return asset ? asset->name() : std::string("null");
}

// Relies on the upper bound of Range being exclusive: a list of 3 gives the indices 0 to 2. An
// empty list yields null, which callers treat as having no such model.
template <class T>
T* RandomElement(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The list must not be empty, as there is no element to refer to otherwise; the generators return
// early in that case. The reference points into the caller's list.
const MapJob& RandomTemplate(const std::vector<MapJob>& jobs) {
    return jobs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(jobs.size())))];
}

// The player's points: a player without a licence stands below every licence.
int HeldPoints(const LicenseSpecs* license) {
    return license ? license->requieredPoints : -1;
}

// A higher licence covers the lower ones: 50 points held pass where 30 are needed. Something that
// needs no licence is open to a player without one, but a licence of 0 points is not, since -1 is
// below 0.
bool Holds(const LicenseSpecs* held, const LicenseSpecs* needed) {
    return !needed || HeldPoints(held) >= needed->requieredPoints;
}

// Falls back to kilometres when there are no settings yet.
DistanceUnit CurrentDistanceUnit() {
    const Settings* settings = Settings::Instance();
    return settings ? settings->gameplay.distanceUnit : DistanceUnit::Kilometers;
}

// The six flags as one set.
enum Flag : unsigned {
    // Each flag is its own bit, so a combination has one value that no other combination shares:
    // kLicenseLoad with kTruckLoad is 1 + 32 = 33.
    kLicenseLoad = 1,
    kLicenseTrailer = 2,
    kLicenseTruck = 4,
    kTrailerLoad = 8,
    kTrailerTruck = 16,
    kTruckLoad = 32,
};

// Which licence names a reason quotes.
enum class Quotes { None, Load, Trailer, Truck, LoadAndTrailer };

// Ties one exact set of flags to the list its offers go to, the text that explains it and the
// licence names that text needs. The list is a pointer to member, so the table can be constant and
// serve any ClassifiedJobs object. A null textId marks the row without a failure message.
struct Classification {
    unsigned flags;
    JobOffers ClassifiedJobs::*list;
    const char* textId;
    Quotes quotes;
};

// Rows are matched on the whole set of flags, not on a part of it, so a combination needs its own
// row to reach a list; ClassifyJobs logs and leaves out the rest. Keep the flag sets unique,
// because with two equal rows the later one would win.
constexpr Classification kClassifications[] = {
    {0, &ClassifiedJobs::good, nullptr, Quotes::None},
    {kLicenseLoad, &ClassifiedJobs::fail_LicenseLoad, "load_require_license", Quotes::Load},
    {kLicenseTrailer, &ClassifiedJobs::fail_LicenseTrailer, "trailer_require_license", Quotes::Trailer},
    {kLicenseTruck, &ClassifiedJobs::fail_LicenseTruck, "truck_require_license", Quotes::Truck},
    {kTrailerLoad, &ClassifiedJobs::fail_TrailerLoad, "load_incompatible_with_trailer", Quotes::None},
    {kTrailerTruck, &ClassifiedJobs::fail_TrailerTruck, "trailer_incompatible_with_truck", Quotes::None},
    {kTruckLoad, &ClassifiedJobs::fail_TruckLoad, "truck_incompatible_with_load", Quotes::None},
    {kLicenseLoad | kLicenseTrailer, &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer,
     "load_require_license_and_trailer_require_license", Quotes::LoadAndTrailer},
    {kLicenseLoad | kTrailerTruck, &ClassifiedJobs::fail_LicenseLoad_TrailerTruck,
     "load_require_license_and_trailer_incompatible_with_truck", Quotes::Load},
    {kLicenseLoad | kTruckLoad, &ClassifiedJobs::fail_LicenseLoad_TruckLoad,
     "load_require_license_and_truck_incompatible_with_load", Quotes::Load},
    {kLicenseLoad | kTrailerLoad, &ClassifiedJobs::fail_LicenseLoad_TrailerLoad,
     "load_require_license_trailer_incompatible_with_load", Quotes::LoadAndTrailer},
    {kLicenseTrailer | kTrailerTruck, &ClassifiedJobs::fail_LicenseTrailer_TrailerTruck,
     "trailer_require_license_and_trailer_incompatible_with_truck", Quotes::Trailer},
    {kLicenseTrailer | kTruckLoad, &ClassifiedJobs::fail_LicenseTrailer_TruckLoad,
     "trailer_require_license_and_truck_incompatible_with_load", Quotes::Trailer},
    {kLicenseLoad | kLicenseTrailer | kTrailerTruck,
     &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer_TrailerTruck,
     "load_require_license_and_trailer_require_license_and_trailer_incompatible_with_truck",
     Quotes::LoadAndTrailer},
    {kLicenseTrailer | kTrailerTruck | kTruckLoad,
     &ClassifiedJobs::fail_TruckLoad_LicenseTrailer_TrailerTruck,
     "trailer_require_license_and_truck_incompatible_with_load_and_trailer_incompatible_with_truck",
     Quotes::Trailer},
    {kLicenseLoad | kTrailerTruck | kTruckLoad, &ClassifiedJobs::fail_LicenseLoad_TruckLoad_TrailerTruck,
     "load_require_license_and_truck_incompatible_with_load_and_trailer_incompatible_with_truck",
     Quotes::Load},
    {kLicenseLoad | kLicenseTrailer | kTruckLoad, &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer_TruckLoad,
     "load_require_license_and_trailer_require_license_and_truck_incompatible_with_load",
     Quotes::LoadAndTrailer},
    {kLicenseLoad | kLicenseTrailer | kTrailerTruck | kTruckLoad,
     &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer_TrailerTruck_TruckLoad,
     "load_and_trailer_require_license_truck_incompatible_with_load_and_trailer", Quotes::LoadAndTrailer},
};

// Packs the offer's booleans into the value the table is searched for: an offer with only the
// cargo licence and the trailer-truck pair failing gives 1 + 16 = 17.
unsigned FlagsOf(const JobMenuData& offer) {
    unsigned flags = 0;
    if (offer.LicenseIncompatibleWithLoad) flags |= kLicenseLoad;
    if (offer.LicenseIncompatibleWithTrailer) flags |= kLicenseTrailer;
    if (offer.LicenseIncompatibleWithTruck) flags |= kLicenseTruck;
    if (offer.trailerIncompatibleWithLoad) flags |= kTrailerLoad;
    if (offer.trailerIncompatibleWithTruck) flags |= kTrailerTruck;
    if (offer.truckIncompatibleWithLoad) flags |= kTruckLoad;
    return flags;
}

// No licence gives an empty name, so Reason can look up all three names before it knows which are
// quoted.
std::string LicenseNameOf(const LicenseSpecs* license) {
    return license ? license->LicenseName : std::string();
}

// Translates the row's text and fills in the licence names it quotes. The row must have a textId,
// which ClassifyJobs checks first. Vehicles and cargo may be missing; their licence name is then
// empty.
std::string Reason(const Classification& row, const JobMenuData& offer) {
    const LoadSpecs* load = ResourcesManager::GetLoadSpec(offer.job.loadType);
    const std::string loadLicense = LicenseNameOf(load ? load->minimumLicense.get() : nullptr);
    const std::string trailerLicense =
        LicenseNameOf(offer.trailer ? offer.trailer->minimumLicense.get() : nullptr);
    const std::string truckLicense = LicenseNameOf(offer.truck ? offer.truck->minimumLicense.get() : nullptr);
    const std::string text = PlayerMessages::Translate(row.textId);
    switch (row.quotes) {
        case Quotes::Load:
            return TextArgs::Fill(text, {loadLicense});
        case Quotes::Trailer:
            return TextArgs::Fill(text, {trailerLicense});
        case Quotes::Truck:
            return TextArgs::Fill(text, {truckLicense});
        case Quotes::LoadAndTrailer:
            // The order matters: the cargo's licence is the first argument and the trailer's the
            // second.
            return TextArgs::Fill(text, {loadLicense, trailerLicense});
        case Quotes::None:
            break;
    }
    return text;
}

// Writes the names of the flags that are set, so that a combination without a row can be found
// from the log.
void LogUnclassified(const JobMenuData& offer) {
    Log::Info("ClassifiedJobs(NO SE PUDO ENCUADRAR EN NINGUNA CASUISTICA)");
    const std::pair<bool, const char*> named[] = {
        {offer.LicenseIncompatibleWithLoad, "LicenseIncompatibleWithLoad"},
        {offer.LicenseIncompatibleWithTrailer, "LicenseIncompatibleWithTrailer"},
        {offer.LicenseIncompatibleWithTruck, "LicenseIncompatibleWithTruck"},
        {offer.trailerIncompatibleWithLoad, "trailerIncompatibleWithLoad"},
        {offer.trailerIncompatibleWithTruck, "trailerIncompatibleWithTruck"},
        {offer.truckIncompatibleWithLoad, "truckIncompatibleWithLoad"},
    };
    for (const auto& [set, name] : named) {
        if (set) Log::Info(name);
    }
}

// Distributes the models over two lists in their original order. A null entry fails without
// reaching the test, which takes a reference, and lands among the incompatible ones.
template <class Model, class Test>
void Split(const std::vector<Model*>& models, Test fits, std::vector<Model*>& compatible,
           std::vector<Model*>& incompatible) {
    for (Model* model : models) {
        if (model && fits(*model))
            compatible.push_back(model);
        else
            incompatible.push_back(model);
    }
}

// Splits templates by a test on their cargo; a cargo missing from the catalogue counts as
// incompatible. The result holds pointers into the given vector, so that vector must outlive it
// and must not be resized meanwhile.
template <class Test>
CompatibilityJobList SplitJobs(const std::vector<MapJob>& jobs, Test fits) {
    CompatibilityJobList result;
    for (const MapJob& job : jobs) {
        const LoadSpecs* load = ResourcesManager::GetLoadSpec(job.loadType);
        if (load && fits(*load))
            result.compatibleJobs.push_back(&job);
        else
            result.incompatibleJobs.push_back(&job);
    }
    return result;
}

}  // namespace

// ---- Rules ----

bool JobManager::IsLicenseCompatibleWithLoad(const LicenseSpecs* license, const LoadSpecs& load) {
    return Holds(license, load.minimumLicense.get());
}

bool JobManager::IsLicenseCompatibleWithTrailer(const LicenseSpecs* license, const TrailerSpecs& trailer) {
    return Holds(license, trailer.minimumLicense.get());
}

bool JobManager::IsLicenseCompatibleWithTruck(const LicenseSpecs* license, const TruckSpecs& truck) {
    return Holds(license, truck.minimumLicense.get());
}

// Compares the address of the spec, not its contents: the trailer's entry has to refer to the very
// object that was looked up for the job.
bool JobManager::IsTrailerCompatibleWithLoad(const TrailerSpecs& trailer, const LoadSpecs& load) {
    return std::any_of(trailer.loadsCompatible.begin(), trailer.loadsCompatible.end(),
                       [&](const TrailerLoads& entry) { return entry.specs.get() == &load; });
}

// Goes by the truck's type, so models of one type are all accepted or all refused.
bool JobManager::IsTrailerCompatibleWithTruck(const TrailerSpecs& trailer, const TruckSpecs& truck) {
    return std::find(trailer.compatibleTruckType.begin(), trailer.compatibleTruckType.end(), truck.type) !=
           trailer.compatibleTruckType.end();
}

// Matches by address, like the trailer's cargo test.
bool JobManager::IsTruckCompatibleWithLoad(const TruckSpecs& truck, const LoadSpecs& load) {
    return std::any_of(truck.compatibleLoads.begin(), truck.compatibleLoads.end(),
                       [&](const DataRef<LoadSpecs>& entry) { return entry.get() == &load; });
}

// Picks the licence with the most points and skips null entries. On a tie the first stays, and a
// list without any licence gives null.
const LicenseSpecs* JobManager::GetMaxLicense(const std::vector<const LicenseSpecs*>& licenses) {
    const LicenseSpecs* best = nullptr;
    for (const LicenseSpecs* license : licenses) {
        if (!license) continue;
        if (!best || license->requieredPoints > best->requieredPoints) best = license;
    }
    return best;
}

// Finds the strictest licence among cargo, truck and trailer, which sets the price range and the
// points in SetupJob. With needs of 10, 30 and 20 points the one of 30 is returned. The cargo's
// licence may go in as null, since GetMaxLicense skips it.
const LicenseSpecs* JobManager::JobLicense(const LoadSpecs& load, const TruckSpecs* truck,
                                           const TrailerSpecs* trailer) {
    std::vector<const LicenseSpecs*> needed{load.minimumLicense.get()};
    if (truck) needed.push_back(truck->minimumLicense.get());
    if (trailer) needed.push_back(trailer->minimumLicense.get());
    return GetMaxLicense(needed);
}

// ---- Filters ----

CompatibilityJobList JobManager::FilterJobsByLicense(const std::vector<MapJob>& jobs,
                                                     const LicenseSpecs* license) {
    // Looks at the cargo's licence only; the vehicles have filters of their own.
    return SplitJobs(jobs, [&](const LoadSpecs& load) { return IsLicenseCompatibleWithLoad(license, load); });
}

CompatibilityJobList JobManager::FilterJobsByTruck(const std::vector<MapJob>& jobs, const TruckSpecs& truck) {
    return SplitJobs(jobs, [&](const LoadSpecs& load) { return IsTruckCompatibleWithLoad(truck, load); });
}

CompatibilityJobList JobManager::FilterJobsByTrailer(const std::vector<MapJob>& jobs,
                                                     const TrailerSpecs& trailer) {
    return SplitJobs(jobs, [&](const LoadSpecs& load) { return IsTrailerCompatibleWithLoad(trailer, load); });
}

CompatibilityTrailerList JobManager::FilterTrailersByLicense(const std::vector<TrailerSpecs*>& trailers,
                                                             const LicenseSpecs* license) {
    CompatibilityTrailerList result;
    Split(
        trailers, [&](const TrailerSpecs& t) { return IsLicenseCompatibleWithTrailer(license, t); },
        result.compatibleTrailers, result.incompatibleTrailers);
    return result;
}

CompatibilityTrailerList JobManager::FilterTrailersByJob(const std::vector<TrailerSpecs*>& trailers,
                                                         const MapJob& job) {
    CompatibilityTrailerList result;
    const LoadSpecs* load = ResourcesManager::GetLoadSpec(job.loadType);
    // An unknown cargo makes the test fail for each trailer, so they all end up incompatible
    // instead of null being dereferenced.
    Split(
        trailers, [&](const TrailerSpecs& t) { return load && IsTrailerCompatibleWithLoad(t, *load); },
        result.compatibleTrailers, result.incompatibleTrailers);
    return result;
}

CompatibilityTrailerList JobManager::FilterTrailersByTruck(const std::vector<TrailerSpecs*>& trailers,
                                                           const TruckSpecs& truck) {
    CompatibilityTrailerList result;
    Split(
        trailers, [&](const TrailerSpecs& t) { return IsTrailerCompatibleWithTruck(t, truck); },
        result.compatibleTrailers, result.incompatibleTrailers);
    return result;
}

CompatibilityTruckList JobManager::FilterTrucksByJob(const std::vector<TruckSpecs*>& trucks,
                                                     const MapJob& job) {
    CompatibilityTruckList result;
    const LoadSpecs* load = ResourcesManager::GetLoadSpec(job.loadType);
    // Checks load first for the same reason as the trailer filter.
    Split(
        trucks, [&](const TruckSpecs& t) { return load && IsTruckCompatibleWithLoad(t, *load); },
        result.compatibleTrucks, result.incompatibleTrucks);
    return result;
}

CompatibilityTruckList JobManager::FilterTrucksByTrailer(const std::vector<TruckSpecs*>& trucks,
                                                         const TrailerSpecs& trailer) {
    CompatibilityTruckList result;
    // The same rule as in FilterTrailersByTruck, but here the trailer is fixed and the trucks
    // vary.
    Split(
        trucks, [&](const TruckSpecs& t) { return IsTrailerCompatibleWithTruck(trailer, t); },
        result.compatibleTrucks, result.incompatibleTrucks);
    return result;
}

// Leaves out unset catalogue references, so the generators can dereference the pointers they draw.
// The pointers do not own the models.
std::vector<TruckSpecs*> JobManager::CatalogueTrucks() {
    std::vector<TruckSpecs*> trucks;
    for (const DataRef<TruckSpecs>& ref : ResourcesManager::GetTrucks()) {
        if (ref) trucks.push_back(ref.get());
    }
    return trucks;
}

std::vector<TrailerSpecs*> JobManager::CatalogueTrailers() {
    std::vector<TrailerSpecs*> trailers;
    for (const DataRef<TrailerSpecs>& ref : ResourcesManager::GetTrailers()) {
        if (ref) trailers.push_back(ref.get());
    }
    return trailers;
}

// ---- Pricing ----

JobOffer JobManager::SetupJob(const MapJob& mapJob, TruckSpecs* truck, TrailerSpecs* trailer,
                              const LoadSpecs& load, bool ownTruck, bool ownTrailer) {
    // Options may not be loaded; default ones then stand in, built once and reused by later calls.
    const GameOptions* options = ResourcesManager::Options();
    static const GameOptions kNoOptions;
    const GameOptions& tuning = options ? *options : kNoOptions;

    auto offer = std::make_shared<JobMenuData>();
    // The offered weight is the full capacity of the rig, with a missing vehicle counting as 0: a
    // truck of 8000 with a trailer of 12000 gives 20000.
    offer->loadWeight = (truck ? truck->loadMax : 0) + (trailer ? trailer->loadMax : 0);

    // Random values are drawn here and handed to the pricing as data, so the price can be worked
    // out a second time from the same draws.
    JobPriceDraws draws;
    draws.timePayPercent = engine::Random::Range(0, tuning.maxTimePaymentModPercentage);
    const LicenseSpecs* license = JobLicense(load, truck, trailer);
    // When neither cargo nor vehicles need a licence there is no price range to draw from, so the
    // rate per kilometre is 0 and no points are awarded below.
    draws.pricePerKm = license ? engine::Random::Range(license->minPriceXkm, license->maxPriceXkm) : 0.0f;

    JobPriceTerms terms;
    terms.mapDistance = mapJob.distance;
    terms.pointsToAward = license ? license->pointsToAward : 0;
    terms.hasTrailer = trailer != nullptr;
    terms.ownTruck = ownTruck;
    terms.ownTrailer = ownTrailer;
    terms.unit = CurrentDistanceUnit();
    // The short-job draw happens only when the time is that short.
    JobPrice price = JobPricing::Price(terms, draws, tuning);
    if (price.shortJob) {
        // Gives 5, 6 or 7 minutes, as the upper bound is exclusive. The pay percentage and the
        // rate keep their first values in the second pricing.
        draws.shortJobMinutes = 6 + engine::Random::Range(-1, 2);
        price = JobPricing::Price(terms, draws, tuning);
    }

    offer->job = mapJob;
    offer->truck = truck;
    offer->trailer = trailer;
    offer->payment = price.payment;
    offer->timeInMinutes = price.timeInMinutes;
    offer->ownedTruck = ownTruck;
    offer->ownedTrailer = ownTrailer;
    offer->distanceInKm = price.distance;
    offer->paymentXkm = price.paymentXkm;
    offer->xp = price.xp;
    return offer;
}

// ---- Generators ----

std::optional<JobOffers> JobManager::CreateJobsForTruckAndTrailer(int amount, const std::vector<MapJob>& jobs,
                                                                  TruckSpecs* currentTruck,
                                                                  TrailerSpecs* currentTrailer,
                                                                  const LicenseSpecs* currentLicense) {
    Log::Info("[JobManager] Creating jobs for truck " + AssetName(currentTruck) + " and trailer " +
              AssetName(currentTrailer) + " " + AssetName(currentLicense));
    // Without templates there is no result at all, which a caller can tell apart from an empty
    // list, where the attempts led to no offer.
    if (jobs.empty()) return std::nullopt;
    JobOffers offers;
    // The amount counts attempts, not offers: a template with an unknown cargo uses one up, so
    // fewer offers than asked for can come back. Templates may also repeat.
    for (int attempt = 0; attempt < amount; ++attempt) {
        const MapJob& job = RandomTemplate(jobs);
        const LoadSpecs* load = ResourcesManager::GetLoadSpec(job.loadType);
        if (!load) continue;
        // Truck and trailer are both the player's and stay the same for each attempt, so the flags
        // set below concern the drawn cargo.
        JobOffer offer = SetupJob(job, currentTruck, currentTrailer, *load, true, true);
        offer->trailerIncompatibleWithLoad =
            !currentTrailer || !IsTrailerCompatibleWithLoad(*currentTrailer, *load);
        offer->LicenseIncompatibleWithLoad = !IsLicenseCompatibleWithLoad(currentLicense, *load);
        offers.push_back(std::move(offer));
    }
    Log::Info("[JobManager] Done creating jobs.");
    return offers;
}

std::optional<JobOffers> JobManager::CreateJobsForTruck(int amount, const std::vector<MapJob>& jobs,
                                                        TruckSpecs* currentTruck,
                                                        const LicenseSpecs* currentLicense) {
    Log::Info("[JobManager] Creating jobs for truck " + AssetName(currentTruck) + " " +
              AssetName(currentLicense));
    if (jobs.empty()) return std::nullopt;
    // Read once before the loop, as the catalogue is the same for each attempt.
    const std::vector<TruckSpecs*> trucks = CatalogueTrucks();
    const std::vector<TrailerSpecs*> trailers = CatalogueTrailers();
    JobOffers offers;
    for (int attempt = 0; attempt < amount; ++attempt) {
        const MapJob& job = RandomTemplate(jobs);
        const LoadSpecs* load = ResourcesManager::GetLoadSpec(job.loadType);
        if (!load) continue;
        // The company truck does not enter the offer, which is hauled by the player's truck. It
        // only weighs against the trailer in deciding whether the job comes with one.
        TruckSpecs* companyTruck = RandomElement(FilterTrucksByJob(trucks, job).compatibleTrucks);
        TrailerSpecs* companyTrailer = RandomElement(FilterTrailersByJob(trailers, job).compatibleTrailers);
        // When the catalogue has both a truck and a trailer for the cargo, 0 or 1 is drawn: 0
        // drops the trailer, 1 keeps it. With only a trailer found it stays, and with none found
        // the job has no trailer.
        if (companyTruck && companyTrailer) {
            if (engine::Random::Range(0, 2) == 0)
                companyTrailer = nullptr;
            else
                companyTruck = nullptr;
        }
        JobOffer offer = SetupJob(job, currentTruck, companyTrailer, *load, true, false);
        if (companyTrailer) {
            // The trailer was drawn for this cargo, so what can fail here is mainly the player's
            // licence or the type of his truck.
            offer->LicenseIncompatibleWithTrailer =
                !IsLicenseCompatibleWithTrailer(currentLicense, *companyTrailer);
            offer->trailerIncompatibleWithLoad = !IsTrailerCompatibleWithLoad(*companyTrailer, *load);
            offer->trailerIncompatibleWithTruck =
                !currentTruck || !IsTrailerCompatibleWithTruck(*companyTrailer, *currentTruck);
        } else {
            // Without a trailer the player's own truck carries the cargo, also when no model of the
            // catalogue could carry it.
            offer->truckIncompatibleWithLoad =
                !currentTruck || !IsTruckCompatibleWithLoad(*currentTruck, *load);
        }
        // The cargo's licence is needed with and without a trailer, so it is tested outside the
        // branches.
        offer->LicenseIncompatibleWithLoad = !IsLicenseCompatibleWithLoad(currentLicense, *load);
        offers.push_back(std::move(offer));
    }
    Log::Info("[JobManager] Done creating jobs.");
    return offers;
}

std::optional<JobOffers> JobManager::CreateJobsForNoTruck(int amount, const std::vector<MapJob>& jobs,
                                                          const LicenseSpecs* currentLicense) {
    Log::Info("[JobManager] Creating jobs for no truck - Amount: " + std::to_string(amount));
    if (jobs.empty()) return std::nullopt;
    const std::vector<TruckSpecs*> catalogueTrucks = CatalogueTrucks();
    const std::vector<TrailerSpecs*> catalogueTrailers = CatalogueTrailers();
    JobOffers offers;
    for (int attempt = 0; attempt < amount; ++attempt) {
        // A pointer rather than a reference, because the branch without a trailer switches to
        // another template.
        const MapJob* job = &RandomTemplate(jobs);
        const LoadSpecs* load = ResourcesManager::GetLoadSpec(job->loadType);
        if (!load) continue;
        const std::vector<TrailerSpecs*> trailers =
            FilterTrailersByJob(catalogueTrailers, *job).compatibleTrailers;
        TrailerSpecs* trailer = nullptr;
        std::vector<TruckSpecs*> trucks;
        // Range gives 0 to 4 and only 4 passes, so one value in five leads to a job without a
        // trailer even when trailers fit. With no fitting trailer the branch is taken regardless.
        if (engine::Random::Range(0, 5) > 3 || trailers.empty()) {
            // A job without trailer, on another template.
            job = &RandomTemplate(jobs);
            // The cargo must be looked up again with the template, or the truck filter and the
            // price would belong to different cargoes.
            load = ResourcesManager::GetLoadSpec(job->loadType);
            if (!load) continue;
            trucks = FilterTrucksByJob(catalogueTrucks, *job).compatibleTrucks;
        } else {
            // The list is not empty in this branch and its entries are not null, so the trailer
            // can be dereferenced on the next line. Trucks are then chosen by what can pull it,
            // not by the cargo.
            trailer = RandomElement(trailers);
            trucks = FilterTrucksByTrailer(catalogueTrucks, *trailer).compatibleTrucks;
        }
        // No suitable truck ends this attempt without an offer.
        if (trucks.empty()) continue;
        TruckSpecs* truck = RandomElement(trucks);
        // A truck that can carry the cargo on its own loses the trailer for one of two drawn
        // values. The draw is made only if the first two conditions hold.
        if (trailer && IsTruckCompatibleWithLoad(*truck, *load) && engine::Random::Range(0, 2) == 1)
            trailer = nullptr;

        // Neither vehicle belongs to the player. The truck is not tested against the cargo below:
        // without a trailer it was either filtered by the cargo or has just passed that test.
        JobOffer offer = SetupJob(*job, truck, trailer, *load, false, false);
        // The lent truck needs its licence with a trailer too: a job the player may not drive would
        // lock him out of the jobs screen until he cancels it.
        offer->LicenseIncompatibleWithTruck = !IsLicenseCompatibleWithTruck(currentLicense, *truck);
        if (trailer) {
            offer->LicenseIncompatibleWithTrailer = !IsLicenseCompatibleWithTrailer(currentLicense, *trailer);
            offer->trailerIncompatibleWithLoad = !IsTrailerCompatibleWithLoad(*trailer, *load);
            offer->trailerIncompatibleWithTruck = !IsTrailerCompatibleWithTruck(*trailer, *truck);
        }
        offer->LicenseIncompatibleWithLoad = !IsLicenseCompatibleWithLoad(currentLicense, *load);
        offers.push_back(std::move(offer));
    }
    Log::Info("[JobManager] Done creating jobs.");
    return offers;
}

// ---- Classification and draws ----

std::unique_ptr<ClassifiedJobs> JobManager::ClassifyJobs(const JobOffers* inventedJobs) {
    // Null stands for nothing to classify, whether the list is missing or empty.
    if (!inventedJobs || inventedJobs->empty()) return nullptr;
    auto classified = std::make_unique<ClassifiedJobs>();
    for (const JobOffer& offer : *inventedJobs) {
        // Empty entries and offers marked with a differing random truck go into no list.
        if (!offer || offer->randomTruckNotEqualCurrentTruck) continue;
        const unsigned flags = FlagsOf(*offer);
        // Stays null unless a row has exactly these flags.
        const Classification* row = nullptr;
        for (const Classification& candidate : kClassifications) {
            if (candidate.flags == flags) row = &candidate;
        }
        if (!row) {
            LogUnclassified(*offer);
            continue;
        }
        // The message is written into the offer shared with the caller's list. A good offer has
        // its message cleared, so no reason from an earlier classification remains.
        if (row->textId)
            offer->invalidMessage = Reason(*row, *offer);
        else
            offer->invalidMessage.reset();
        ((*classified).*(row->list)).push_back(offer);
    }
    Log::Info("Cantidad de trabajos OK: " + std::to_string(classified->good.size()));
    return classified;
}

// Draws without repeating and removes each pick from jobs.good, so a later call on the same object
// cannot return it again. Asking for 5 with 3 good offers gives 3.
JobOffers JobManager::GetRandomValidJobs(ClassifiedJobs& jobs, int amount) {
    JobOffers picked;
    for (int draw = 0; draw < amount; ++draw) {
        if (jobs.good.empty()) continue;
        const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(jobs.good.size())));
        picked.push_back(jobs.good[index]);
        jobs.good.erase(jobs.good.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return picked;
}

// Joins the failure lists into one pool and draws from that copy, leaving the classified lists as
// they are; a second call may therefore return the same offers. As one index is drawn over the
// whole pool, a longer list has more places in it: lists of 8 and 2 offers take up 8 and 2 of the
// 10 indices.
JobOffers JobManager::GetRandomInvalidJobs(const ClassifiedJobs& jobs, int amount) {
    JobOffers pool;
    for (const JobOffers* list : jobs.FailureListsInDrawOrder())
        pool.insert(pool.end(), list->begin(), list->end());
    JobOffers picked;
    if (pool.empty() || amount <= 0) return picked;
    for (int draw = 0; draw < amount; ++draw) {
        if (pool.empty()) continue;
        const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        picked.push_back(pool[index]);
        // Removing the pick keeps an entry from being drawn twice within one call.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return picked;
}

}  // namespace game
