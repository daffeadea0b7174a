#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A final drive. `ratioLo` above zero gives it a low range (a two-speed axle).
class DifferentialSpecs : public IconDataAsset {
  public:
    std::string Name;              // display text
    std::string Model;             // display text
    float ratio = 0;               // final-drive ratio (shaft turns per wheel turn)
    float ratioLo = 0;             // final-drive ratio of the low range; 0 or less: none
    bool hasAutolock = false;      // true: the differential lock can be switched
    float autolockPercentage = 0;  // percentage points around 50 % over which the lock shifts drive
    int price = 0;                 // whole money units, before the differentials' multiplier

    HV_FIELDS(Name, Model, ratio, ratioLo, hasAutolock, autolockPercentage, price, assetIcon)

    bool hasLowRange() const { return ratioLo > 0; }
};

}  // namespace game
