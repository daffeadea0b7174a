/*
 * Asks the vehicle generator for a new trailer record and marks it owned before handing it back.
 */
#include "game/trailer/NewTrailerRecord.h"

#include "game/core/VehicleGenerator.h"
#include "game/data/TrailerSaveData.h"

namespace game {

std::shared_ptr<TrailerSaveData> NewTrailerRecord::FromFactory(const TrailerSpecs& specs) {
    std::shared_ptr<TrailerSaveData> trailer = VehicleGenerator::GenerateNewTrailer(specs);
    trailer->isOwned = true;
    return trailer;
}

}  // namespace game
