#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A brake model; the brakes of a truck take their behaviour from the truck itself.
class BrakeSpecs : public GameDataAsset {
  public:
    std::string brakeName;
    int hardness = 0;

    HV_FIELDS(brakeName, hardness)
};

}  // namespace game
