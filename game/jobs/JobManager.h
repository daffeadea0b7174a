#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/jobs/ClassifiedJobs.h"
#include "game/jobs/CompatibilityLists.h"
#include "game/jobs/JobMenuData.h"
#include "game/jobs/JobPricing.h"

namespace game {

class LicenseSpecs;
class LoadSpecs;
class TrailerSpecs;
class TruckSpecs;

// Turns a map's job templates into priced offers for the player's equipment, and holds every rule
// of whether a truck, a trailer, a cargo and a licence go together. No state: each call stands
// alone and draws from the game's random source.
class JobManager {
  public:
    // Generators: at most `amount` offers, one per attempt; none (nullopt) when `jobs` is empty.
    // The player owns the selected truck and trailer.
    static std::optional<JobOffers> CreateJobsForTruckAndTrailer(int amount, const std::vector<MapJob>& jobs,
                                                                 TruckSpecs* currentTruck,
                                                                 TrailerSpecs* currentTrailer,
                                                                 const LicenseSpecs* currentLicense);
    // The player owns the selected truck and no trailer: a lent trailer where the cargo needs one.
    static std::optional<JobOffers> CreateJobsForTruck(int amount, const std::vector<MapJob>& jobs,
                                                       TruckSpecs* currentTruck,
                                                       const LicenseSpecs* currentLicense);
    // The player owns neither: every offer comes with the company's equipment.
    static std::optional<JobOffers> CreateJobsForNoTruck(int amount, const std::vector<MapJob>& jobs,
                                                         const LicenseSpecs* currentLicense);

    // One priced offer with every compatibility flag clear.
    static JobOffer SetupJob(const MapJob& mapJob, TruckSpecs* truck, TrailerSpecs* trailer,
                             const LoadSpecs& load, bool ownTruck, bool ownTrailer);
    // The licence a job needs: the highest of its cargo's, truck's and trailer's.
    static const LicenseSpecs* JobLicense(const LoadSpecs& load, const TruckSpecs* truck,
                                          const TrailerSpecs* trailer);

    // Sorts the offers by the rules they break and writes each failing offer's reason in the
    // player's language. Null for no offers.
    static std::unique_ptr<ClassifiedJobs> ClassifyJobs(const JobOffers* inventedJobs);
    // Up to `amount` distinct offers taken out of `jobs.good`.
    static JobOffers GetRandomValidJobs(ClassifiedJobs& jobs, int amount);
    // Up to `amount` distinct offers drawn from the failure lists, which stay as they are.
    static JobOffers GetRandomInvalidJobs(const ClassifiedJobs& jobs, int amount);
    // The licence needing the most points, the first of equals; null for none.
    static const LicenseSpecs* GetMaxLicense(const std::vector<const LicenseSpecs*>& licenses);

    // Licences compare only by their points. A player without a licence holds none of them; a
    // model or cargo without a minimum licence needs none.
    static bool IsLicenseCompatibleWithLoad(const LicenseSpecs* license, const LoadSpecs& load);
    static bool IsLicenseCompatibleWithTrailer(const LicenseSpecs* license, const TrailerSpecs& trailer);
    static bool IsLicenseCompatibleWithTruck(const LicenseSpecs* license, const TruckSpecs& truck);
    static bool IsTrailerCompatibleWithLoad(const TrailerSpecs& trailer, const LoadSpecs& load);
    static bool IsTrailerCompatibleWithTruck(const TrailerSpecs& trailer, const TruckSpecs& truck);
    static bool IsTruckCompatibleWithLoad(const TruckSpecs& truck, const LoadSpecs& load);

    // Filters: each input element, in order, into the compatible or the incompatible list.
    static CompatibilityJobList FilterJobsByLicense(const std::vector<MapJob>& jobs,
                                                    const LicenseSpecs* license);
    static CompatibilityJobList FilterJobsByTruck(const std::vector<MapJob>& jobs, const TruckSpecs& truck);
    static CompatibilityJobList FilterJobsByTrailer(const std::vector<MapJob>& jobs,
                                                    const TrailerSpecs& trailer);
    static CompatibilityTrailerList FilterTrailersByLicense(const std::vector<TrailerSpecs*>& trailers,
                                                            const LicenseSpecs* license);
    static CompatibilityTrailerList FilterTrailersByJob(const std::vector<TrailerSpecs*>& trailers,
                                                        const MapJob& job);
    static CompatibilityTrailerList FilterTrailersByTruck(const std::vector<TrailerSpecs*>& trailers,
                                                          const TruckSpecs& truck);
    static CompatibilityTruckList FilterTrucksByJob(const std::vector<TruckSpecs*>& trucks,
                                                    const MapJob& job);
    static CompatibilityTruckList FilterTrucksByTrailer(const std::vector<TruckSpecs*>& trucks,
                                                        const TrailerSpecs& trailer);

    // The whole catalogue's models, in list order.
    static std::vector<TruckSpecs*> CatalogueTrucks();
    static std::vector<TrailerSpecs*> CatalogueTrailers();
};

}  // namespace game
