#pragma once

#include "game/data/WheelTypes.h"

namespace game {

// Minimal form until the trailer subsystem is built: the load and weight the truck's chassis reads.
struct TrailerWeight {
    LoadStatus loadStatus = LoadStatus::Empty;
    int tara = 0;                       // kg, empty weight
    int load = 0;                       // kg of cargo
    float totalWeightWithError = 0.0f;  // N, the trailer's wheel contact forces this step
    float totalMass = 0.0f;             // kg, every body of the trailer
};

}  // namespace game
