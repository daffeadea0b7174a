#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// A rim model.
class RimSpecs : public ModelDataAsset {
  public:
    std::string Name;                             // display text
    std::string Model;                            // display text
    std::string Size;                             // display text
    std::string Hubcap;                           // display text
    std::string Color;                            // display text
    std::string Description;                      // display text
    float wcRadius = 0;                           // m, wheel collider radius running on the bare rim
    float wheelModelScale = 1;                    // factor of the rim model, all axes
    AxlePosition position = AxlePosition::Front;  // axle position the rim is made for
    bool isLowProfile = false;                    // true: takes low-profile tyres
    // Whole money units (premium money when buyWithPremiumMoney), before the rims' multiplier.
    int price = 0;
    bool buyWithPremiumMoney = false;  // true: sold for premium money

    HV_FIELDS(Name, Model, Size, Hubcap, Color, Description, wcRadius, wheelModelScale, position,
              isLowProfile, price, buyWithPremiumMoney, assetModel, assetIcon)
};

}  // namespace game
