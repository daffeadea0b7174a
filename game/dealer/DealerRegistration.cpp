#include "game/dealer/DealerRegistration.h"

#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/TruckTemplates.h"

namespace game {

namespace {

engine::EventHandle stageTruckBuilt, stageTrailerBuilt;

}  // namespace

void RegisterDealer() {
    if (stageTruckBuilt) return;
    stageTruckBuilt = TruckTemplates::onStageTruckBuilt +=
        [](engine::GameObject& root, Vehicle& built, const TruckSpecs&) { VehicleConcessionary::TakeOver(root, built); };
    stageTrailerBuilt = TrailerTemplates::onStageTrailerBuilt +=
        [](engine::GameObject& root, Trailer& built, const TrailerSpecs&) { TrailerConcessionary::TakeOver(root, built); };
}

void UnregisterDealer() {
    if (!stageTruckBuilt) return;
    TruckTemplates::onStageTruckBuilt -= stageTruckBuilt;
    TrailerTemplates::onStageTrailerBuilt -= stageTrailerBuilt;
    stageTruckBuilt = stageTrailerBuilt = {};
}

}  // namespace game
