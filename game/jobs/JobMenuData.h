#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LoadSpecs.h"
#include "game/data/SaveEscenario.h"

namespace game {

class TrailerSpecs;
class TruckSpecs;

// One priced job offer for the player's present equipment, made from a map's job template.
struct JobMenuData {
    MapJob job;                       // the template the offer is built on
    LoadItem item = LoadItem::None;   // left None: acceptance takes the item from the cargo
    bool ownedTruck = false;          // true: the truck is the player's own
    bool ownedTrailer = false;        // true: the trailer is the player's own
    TruckSpecs* truck = nullptr;      // truck model of the offer (the player's own or a lent one)
    TrailerSpecs* trailer = nullptr;  // trailer model; null for a job without trailer
    int timeInMinutes = 0;            // min of time limit
    int loadWeight = 0;               // kg of cargo: the truck's and the trailer's loadMax summed
    int payment = 0;                  // whole money units of total pay
    float paymentXkm = 0;             // money units per km (per mile when the distance unit is miles)
    float xp = 0;                     // experience points, a whole number
    // Translated reason why the player cannot take the offer; empty for a valid offer.
    std::optional<std::string> invalidMessage;
    bool randomTruckNotEqualCurrentTruck = false;  // true: the classification drops the offer
    bool LicenseIncompatibleWithLoad = false;      // the licence is below the cargo's minimum
    bool LicenseIncompatibleWithTrailer = false;   // the licence is below the trailer's minimum
    bool trailerIncompatibleWithLoad = false;      // the trailer cannot carry the cargo
    bool trailerIncompatibleWithTruck = false;     // the trailer cannot be towed by the truck
    bool truckIncompatibleWithLoad = false;        // the truck cannot carry the cargo by itself
    bool LicenseIncompatibleWithTruck = false;     // the licence is below the truck's minimum
    int distanceInKm = 0;                          // km of job, whole (miles when the unit is miles)

    bool IsValid() const { return !invalidMessage.has_value(); }
};

using JobOffer = std::shared_ptr<JobMenuData>;
using JobOffers = std::vector<JobOffer>;

}  // namespace game
