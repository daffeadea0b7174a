#pragma once

#include "engine/core/Object.h"
#include "game/data/WheelTypes.h"

namespace engine {
class GameObject;
}

namespace game {

// The truck's own cargo and masses.
struct TruckWeight {
    LoadStatus loadStatus = LoadStatus::Empty;
    int tara = 0;                                // kg, not used by the simulation
    engine::Ref<engine::GameObject> loadParent;  // where the cargo model goes; none: the truck
    engine::Ref<engine::GameObject> loadPrefab;  // the cargo model shown, or none
    int load = 0;                                // kg
    float totalWeight = 0.0f;
    float totalWeightWithError = 0.0f;
    float mainRbEmptyMass = 0.0f;  // kg, taken once at set-up
    float totalMass = 0.0f;        // kg, every body of the truck
};

}  // namespace game
