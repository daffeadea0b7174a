#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A brake model; the brakes of a truck take their behaviour from the truck itself.
class BrakeSpecs : public GameDataAsset {
  public:
    std::string brakeName;  // display text
    int hardness = 0;       // rating without a unit; nothing reads it

    HV_FIELDS(brakeName, hardness)
};

}  // namespace game
