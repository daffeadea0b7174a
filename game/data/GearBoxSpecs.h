#pragma once

#include <string>
#include <vector>

#include "game/data/GameDataAsset.h"

namespace game {

// A gearbox model. Forward ratios per range; an empty low range means the box has only its high
// range.
class GearBoxSpecs : public IconDataAsset {
  public:
    std::string Name;
    std::string Model;
    bool isAutomatic = false;
    float shiftTime = 0.5f;  // s
    std::vector<float> gearsRatioLo;
    std::vector<float> gearsRatioHi;
    float reverseGearRatio = 0;
    int price = 0;

    HV_FIELDS(Name, Model, isAutomatic, shiftTime, gearsRatioLo, gearsRatioHi, reverseGearRatio, price,
              assetIcon)
};

}  // namespace game
