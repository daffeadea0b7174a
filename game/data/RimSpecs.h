#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// A rim model.
class RimSpecs : public ModelDataAsset {
  public:
    std::string Name;
    std::string Model;
    std::string Size;
    std::string Hubcap;
    std::string Color;
    std::string Description;
    float wcRadius = 0;  // wheel collider radius running on the bare rim, m
    float wheelModelScale = 1;
    AxlePosition position = AxlePosition::Front;
    bool isLowProfile = false;
    int price = 0;
    bool buyWithPremiumMoney = false;

    HV_FIELDS(Name, Model, Size, Hubcap, Color, Description, wcRadius, wheelModelScale, position,
              isLowProfile, price, buyWithPremiumMoney, assetModel, assetIcon)
};

}  // namespace game
