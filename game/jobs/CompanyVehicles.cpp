/*
 * Takes a generated used vehicle record for the given specs and marks it as lent. Both flags are
 * written after the generator returns, so they override whatever it put there.
 */
#include "game/jobs/CompanyVehicles.h"

#include "game/core/VehicleGenerator.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

std::shared_ptr<TruckSaveData> CompanyVehicles::LentTruck(const TruckSpecs& truck) {
    std::shared_ptr<TruckSaveData> record = VehicleGenerator::GenerateUsedTruckForCompany(truck);
    record->isOwned = false;
    record->shouldSpawnFromHome = true;
    return record;
}

std::shared_ptr<TrailerSaveData> CompanyVehicles::LentTrailer(const TrailerSpecs& trailer) {
    std::shared_ptr<TrailerSaveData> record = VehicleGenerator::GenerateUsedTrailerForCompany(trailer);
    record->isOwned = false;
    record->shouldSpawnFromHome = true;
    return record;
}

}  // namespace game
