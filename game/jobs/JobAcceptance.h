#pragma once

#include <memory>

#include "game/jobs/JobMenuData.h"
#include "game/jobs/JobOfferTotals.h"

namespace game {

struct CurrentJobSaveData;

// Turns the offer the player accepts into the profile's current job: the route, the pay, time and
// experience as the dialog showed them, and the truck and trailer that will haul the cargo.
class JobAcceptance {
  public:
    // The new job record. `current` is the profile's record: its map selection and the player's own
    // truck and trailer carry over.
    static std::shared_ptr<CurrentJobSaveData> BuildJob(const JobMenuData& offer,
                                                        const JobOfferTotals& totals,
                                                        const CurrentJobSaveData& current);
    // Builds the record, makes it the profile's job (the player manager announces it) and saves.
    // False, with nothing changed, when there is no player or the cargo is not in the catalogue.
    static bool Accept(const JobMenuData& offer, const JobOfferTotals& totals);
    // kg of an offer's `weight` the truck's own body carries beside its trailer: its part by the two
    // capacities; 0 for a tractor (no body).
    static int TruckPartOf(int weight, const TruckSpecs* truck, const TrailerSpecs& trailer);
    // The route's places (navigator targets and the two checkpoints) copied into a job record.
    static void CopyPlaces(const MapJob& route, CurrentJobSaveData& job);
};

}  // namespace game
