#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// An engine coolant.
class RefrigerantSpecs : public IconDataAsset {
  public:
    std::string Name;                               // display text
    std::string Description;                        // display text
    RefrigerantType type = RefrigerantType::Water;  // water, distilled water or coolant
    int protectionLevel = 0;                        // °C of frost protection below zero, displayed
    int priceXLiter = 5;                            // whole money units per L, before the multiplier

    HV_FIELDS(Name, Description, type, protectionLevel, priceXLiter, assetIcon)

    int GetRefillPrice(int amountLiters) const { return amountLiters * priceXLiter; }
};

}  // namespace game
