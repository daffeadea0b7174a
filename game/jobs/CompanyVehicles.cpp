#include "game/jobs/CompanyVehicles.h"

#include "game/core/StandIn.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/truck/NewTruckRecord.h"

namespace game {

std::shared_ptr<TruckSaveData> CompanyVehicles::LentTruck(const TruckSpecs& truck) {
    std::shared_ptr<TruckSaveData> record;
    if (Port* generator = port()) {
        record = generator->GenerateUsedTruckForCompany(truck);
    } else {
        StandIn::NotBuiltYet("VehicleGenerator", "the company lends its trucks new, not used");
        record = NewTruckRecord::FromFactory(truck);
    }
    if (record) {
        record->isOwned = false;
        record->shouldSpawnFromHome = true;
    }
    return record;
}

std::shared_ptr<TrailerSaveData> CompanyVehicles::LentTrailer(const TrailerSpecs& trailer) {
    std::shared_ptr<TrailerSaveData> record;
    if (Port* generator = port()) {
        record = generator->GenerateUsedTrailerForCompany(trailer);
    } else {
        StandIn::NotBuiltYet("VehicleGenerator", "the company lends its trailers new, not used");
        record = NewTrailerRecord::FromFactory(trailer);
    }
    if (record) {
        record->isOwned = false;
        record->shouldSpawnFromHome = true;
    }
    return record;
}

}  // namespace game
