#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A final drive. `ratioLo` above zero gives it a low range (a two-speed axle).
class DifferentialSpecs : public IconDataAsset {
  public:
    std::string Name;
    std::string Model;
    float ratio = 0;
    float ratioLo = 0;
    bool hasAutolock = false;
    float autolockPercentage = 0;
    int price = 0;

    HV_FIELDS(Name, Model, ratio, ratioLo, hasAutolock, autolockPercentage, price, assetIcon)

    bool hasLowRange() const { return ratioLo > 0; }
};

}  // namespace game
