#pragma once

#include <string>
#include <vector>

#include "game/data/GameDataAsset.h"

namespace game {

// A gearbox model. Forward ratios per range; an empty low range means the box has only its high
// range.
class GearBoxSpecs : public IconDataAsset {
  public:
    std::string Name;                 // display text
    std::string Model;                // display text
    bool isAutomatic = false;         // true: the drive assist treats the box as automatic
    float shiftTime = 0.5f;           // s a shift takes
    std::vector<float> gearsRatioLo;  // ratios (engine turns per output turn), low range, first gear first
    std::vector<float> gearsRatioHi;  // ratios, high range, first gear first
    float reverseGearRatio =
        0;          // ratio of the single reverse gear, below zero: it turns the wheels backwards
    int price = 0;  // whole money units, before the gearboxes' multiplier

    HV_FIELDS(Name, Model, isAutomatic, shiftTime, gearsRatioLo, gearsRatioHi, reverseGearRatio, price,
              assetIcon)
};

}  // namespace game
