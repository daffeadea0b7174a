#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/data/GameDataAsset.h"

namespace game {

class TrailerLightsSpecs : public GameDataAsset {
  public:
    std::string Name;
    engine::Color sideReglamentaryColor;
    engine::Color mariasColor;

    HV_FIELDS(Name, sideReglamentaryColor, mariasColor)
};

}  // namespace game
