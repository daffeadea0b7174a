#include "game/jobs/JobAcceptance.h"

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/CompanyVehicles.h"

namespace game {

void JobAcceptance::CopyPlaces(const MapJob& route, CurrentJobSaveData& job) {
    job.fromGPSPos = route.fromGPSPos;
    job.fromCheckpointPos = route.fromCheckpointPos;
    job.fromCheckpointRot = route.fromCheckpointRot;
    job.toGPSPos = route.toGPSPos;
    job.toCheckpointPos = route.toCheckpointPos;
    job.toCheckpointRot = route.toCheckpointRot;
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
    if (!job->truck) job->truck = std::make_shared<TruckSaveData>();

    const int weight = static_cast<int>(totals.WeightShown(offer));
    if (offer.trailer) {
        if (offer.ownedTrailer) {
            job->trailer = current.trailer;
        } else {
            job->trailer = CompanyVehicles::LentTrailer(*offer.trailer);
            if (job->trailer) job->trailer->isLoaded = true;
        }
        job->trailerLoadWeight = weight;
    } else {
        job->truckLoadWeight = weight;
        if (!offer.ownedTruck) job->truck->isLoaded = true;
    }
    // A job without a trailer still keeps an (empty) trailer record, as every loaded profile does.
    if (!job->trailer) job->trailer = std::make_shared<TrailerSaveData>();
    return job;
}

bool JobAcceptance::Accept(const JobMenuData& offer, const JobOfferTotals& totals) {
    engine::Log::Info("[ModalJob] Accept Job");
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !player->profile || !player->profile->currentJob) return false;
    if (!ResourcesManager::GetLoadSpec(offer.job.loadType)) return false;
    player->AcceptJob(BuildJob(offer, totals, *player->profile->currentJob));
    player->SaveProfile();
    return true;
}

}  // namespace game
