/*
 * Builds a new job record from an accepted offer and makes it the profile's job. Accept checks the
 * player and the cargo, BuildJob fills the record from the route, the shown totals and the current
 * record, and the player manager then takes it over and saves. The cargo weight is split between
 * truck and trailer by TruckPartOf.
 */
#include "game/jobs/JobAcceptance.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/CompanyVehicles.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"

namespace game {

void JobAcceptance::CopyPlaces(const MapJob& route, CurrentJobSaveData& job) {
    job.fromGPSPos = route.fromGPSPos;
    job.fromCheckpointPos = route.fromCheckpointPos;
    job.fromCheckpointRot = route.fromCheckpointRot;
    job.toGPSPos = route.toGPSPos;
    job.toCheckpointPos = route.toCheckpointPos;
    job.toCheckpointRot = route.toCheckpointRot;
}

// Splits by capacity: 9000 kg on a truck of 10000 and a trailer of 30000 gives 9000 * 10000 /
// 40000 = 2250 kg for the truck. The product is formed in 64 bits because two large weights can
// exceed an int. Negative capacities count as 0, and a missing truck carries nothing.
int JobAcceptance::TruckPartOf(int weight, const TruckSpecs* truck, const TrailerSpecs& trailer) {
    const long long truckMax = truck ? std::max(0, truck->loadMax) : 0;
    const long long both = truckMax + std::max(0, trailer.loadMax);
    if (truckMax <= 0 || both <= 0) return 0;
    return static_cast<int>(static_cast<long long>(weight) * truckMax / both);
}

std::shared_ptr<CurrentJobSaveData> JobAcceptance::BuildJob(const JobMenuData& offer,
                                                            const JobOfferTotals& totals,
                                                            const CurrentJobSaveData& current) {
    const MapJob& route = offer.job;
    const LoadSpecs* load = ResourcesManager::GetLoadSpec(route.loadType);
    auto job = std::make_shared<CurrentJobSaveData>();
    job->acceptedJob = true;
    job->item = load ? load->item : LoadItem::None;
    job->fromCompany = route.fromCompany;
    job->fromRegion = route.fromRegion;
    job->toCompany = route.toCompany;
    job->toRegion = route.toRegion;
    job->fromCPid = route.fromCPId;
    job->toCPid = route.toCPId;
    job->distance = route.distance;
    // The record counts in seconds: 90 minutes become 5400.
    job->timeLimitSeconds = totals.totalTimeInMinutes * 60;
    // The whole amount the dialog showed, so the end of the job pays what was promised.
    job->payment = static_cast<float>(totals.PaymentShown(offer));
    job->paymentXKm = totals.PaymentXKmShown();
    job->pointsXP = static_cast<float>(totals.totalXP);
    CopyPlaces(route, *job);
    job->mapName = current.mapName;
    job->mapUniqueId = current.mapUniqueId;
    job->isOfficialMap = current.isOfficialMap;
    job->mapFolderPath = current.mapFolderPath;

    if (offer.ownedTruck)
        job->truck = current.truck;
    else if (offer.truck)
        job->truck = CompanyVehicles::LentTruck(*offer.truck);
    // Guarantees a truck record, because the steps below write to job->truck without a further
    // check.
    if (!job->truck) job->truck = std::make_shared<TruckSaveData>();

    const int weight = static_cast<int>(totals.WeightShown(offer));
    if (offer.trailer) {
        if (offer.ownedTrailer) {
            // The player's own trailer keeps its cargo flag as it is, while a lent one is marked
            // loaded at once.
            job->trailer = current.trailer;
        } else {
            job->trailer = CompanyVehicles::LentTrailer(*offer.trailer);
            if (job->trailer) job->trailer->isLoaded = true;
        }
        // A rigid truck with a drawbar trailer carries its part of the cargo on its own body, each
        // by its capacity (the offer's weight is both capacities summed).
        const int truckPart = TruckPartOf(weight, offer.truck, *offer.trailer);
        // The trailer gets the remainder rather than its own division, so the two parts add up to
        // the weight exactly even when the truck's part was rounded down.
        job->trailerLoadWeight = weight - truckPart;
        job->truckLoadWeight = truckPart;
        // Its body arrives loaded with the trailer, or with the company's truck.
        if (truckPart > 0 && (!offer.ownedTruck || (job->trailer && job->trailer->isLoaded)))
            job->truck->isLoaded = true;
    } else {
        job->truckLoadWeight = weight;
        // The player's own truck still has to be loaded; a lent one comes with the cargo aboard.
        if (!offer.ownedTruck) job->truck->isLoaded = true;
    }
    // A job without a trailer still keeps an (empty) trailer record, as every loaded profile does.
    if (!job->trailer) job->trailer = std::make_shared<TrailerSaveData>();
    return job;
}

bool JobAcceptance::Accept(const JobMenuData& offer, const JobOfferTotals& totals) {
    engine::Log::Info("[ModalJob] Accept Job");
    PlayerManager* player = PlayerManager::Instance();
    // Both checks come before anything is changed, and BuildJob needs the current record this one
    // guarantees.
    if (!player || !player->profile || !player->profile->currentJob) return false;
    if (!ResourcesManager::GetLoadSpec(offer.job.loadType)) return false;
    // The new record is complete before AcceptJob receives it, and the save follows so that it
    // includes the new job.
    player->AcceptJob(BuildJob(offer, totals, *player->profile->currentJob));
    player->SaveProfile();
    return true;
}

}  // namespace game
