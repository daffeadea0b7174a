#pragma once

#include <vector>

#include "game/data/SaveEscenario.h"

namespace game {

class TrailerSpecs;
class TruckSpecs;

// What the compatibility filters give: the input split, in its order, into what fits and what not.
struct CompatibilityJobList {
    std::vector<const MapJob*> compatibleJobs;
    std::vector<const MapJob*> incompatibleJobs;
};

struct CompatibilityTruckList {
    std::vector<TruckSpecs*> compatibleTrucks;
    std::vector<TruckSpecs*> incompatibleTrucks;
};

struct CompatibilityTrailerList {
    std::vector<TrailerSpecs*> compatibleTrailers;
    std::vector<TrailerSpecs*> incompatibleTrailers;
};

}  // namespace game
