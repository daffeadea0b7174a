#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Default lamp colours of a trailer.
class TrailerLightsSpecs : public GameDataAsset {
  public:
    std::string Name;                     // display text
    engine::Color sideReglamentaryColor;  // RGBA 0..1, side position lamps
    engine::Color mariasColor;            // RGBA 0..1, clearance lamps

    HV_FIELDS(Name, sideReglamentaryColor, mariasColor)
};

}  // namespace game
