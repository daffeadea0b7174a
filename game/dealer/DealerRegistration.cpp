/*
 * Connects the dealer to the places where stage models are built and level trucks are loaded, by
 * subscribing handlers to their events. RegisterDealer stores the event handles and
 * UnregisterDealer uses them to take those three subscriptions back.
 */
#include "game/dealer/DealerRegistration.h"

#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// The first handle also serves as the registered flag that both functions test.
engine::EventHandle stageTruckBuilt, stageTrailerBuilt, levelTruckLoaded;

}  // namespace

void RegisterDealer() {
    if (stageTruckBuilt) return;
    // The diagnosis's pressure rows follow the stage's tyres as they fill.
    BarComponentUI::FollowTyreAir(VehicleConcessionary::OnTyreAirChange);
    BarComponentUI::FollowTyreAir(TrailerConcessionary::OnTyreAirChange);
    // Assignment groups from the right, so the handler is added first and the handle it yields is
    // then stored.
    stageTruckBuilt = TruckTemplates::onStageTruckBuilt +=
        [](engine::GameObject& root, Vehicle& built, const TruckSpecs&) { VehicleConcessionary::TakeOver(root, built); };
    stageTrailerBuilt = TrailerTemplates::onStageTrailerBuilt +=
        [](engine::GameObject& root, Trailer& built, const TrailerSpecs&) { TrailerConcessionary::TakeOver(root, built); };
    // A diagnosis in the level reads the level's truck.
    levelTruckLoaded = VehicleLoader::OnTruckLoadedForGame +=
        [](const TruckSaveData&, Vehicle& truck) { MenuTruckViewer::ViewedTruckGame = &truck; };
}

void UnregisterDealer() {
    if (!stageTruckBuilt) return;
    TruckTemplates::onStageTruckBuilt -= stageTruckBuilt;
    TrailerTemplates::onStageTrailerBuilt -= stageTrailerBuilt;
    VehicleLoader::OnTruckLoadedForGame -= levelTruckLoaded;
    // Clearing the handles reopens the guard, so a later RegisterDealer subscribes again.
    stageTruckBuilt = stageTrailerBuilt = levelTruckLoaded = {};
}

}  // namespace game
