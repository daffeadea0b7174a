#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// An engine oil.
class LubricantSpecs : public IconDataAsset {
  public:
    int usefulLife = 0;
    LubricantType type = LubricantType::Mineral;
    int viscosityW = 0;    // cold grade
    int viscositySAE = 0;  // hot grade
    std::string brand;
    std::string description;
    int priceXLiter = 4;

    HV_FIELDS(usefulLife, type, viscosityW, viscositySAE, brand, description, priceXLiter, assetIcon)

    // Whole litres at the list price, no multiplier: the callers apply theirs.
    int GetRefillPrice(int amountLiters) const { return amountLiters * priceXLiter; }
};

}  // namespace game
