#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// The factory body colours of a truck model; a new truck draws its tint from them.
class TruckColorSpecs : public GameDataAsset {
  public:
    std::string Name;                           // display text
    std::vector<engine::Color> originalColors;  // RGBA 0..1 each

    HV_FIELDS(Name, originalColors)
};

}  // namespace game
