#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class PeajeController;

// The booths of a toll plaza piece: one per lane that passes it, each a volume across its gap
// between the booth houses with an arm on the driving side beyond the house.
struct TollPlaza {
    static constexpr float kArmLength = 3.3f;  // m
    static constexpr float kArmHeight = 1.0f;  // m above the road
    static constexpr float kArmFromBooth = 3.0f;  // m beyond the houses' middle line
    // Builds the booths under `plaza`, in the piece's own frame (x across, z along the highway).
    static std::vector<PeajeController*> Build(engine::Transform* plaza);
};

}  // namespace game
