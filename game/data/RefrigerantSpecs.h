#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// An engine coolant.
class RefrigerantSpecs : public IconDataAsset {
  public:
    std::string Name;
    std::string Description;
    RefrigerantType type = RefrigerantType::Water;
    int protectionLevel = 0;  // displayed, degrees below zero
    int priceXLiter = 5;

    HV_FIELDS(Name, Description, type, protectionLevel, priceXLiter, assetIcon)

    int GetRefillPrice(int amountLiters) const { return amountLiters * priceXLiter; }
};

}  // namespace game
