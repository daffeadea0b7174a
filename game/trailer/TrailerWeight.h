#pragma once

#include "engine/core/Object.h"
#include "game/data/WheelTypes.h"

namespace engine {
class GameObject;
}

namespace game {

// The trailer's cargo and masses. The tares come with the trailer model.
struct TrailerWeight {
    LoadStatus loadStatus = LoadStatus::Empty;
    engine::Ref<engine::GameObject> loadPrefab;  // the cargo model shown, or none
    int tara0 = 0;                               // kg, empty main body
    int load0 = 0;                               // kg of cargo on the main body
    int tara1 = 0;                               // kg, empty second body (none: 0)
    int load1 = 0;                               // kg of cargo on the second body
    float totalWeight = 0.0f;                    // kg, what the scale shows
    float totalWeightWithError = 0.0f;           // N, the trailer's wheel contact forces this step
    float totalMass = 0.0f;                      // kg, every body of the trailer
};

}  // namespace game
