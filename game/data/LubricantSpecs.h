#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// An engine oil.
class LubricantSpecs : public IconDataAsset {
  public:
    int usefulLife = 0;                           // km at 80 km/h of use (model hours × 80)
    LubricantType type = LubricantType::Mineral;  // mineral, blend or synthetic
    int viscosityW = 0;                           // SAE cold grade, the number before the W
    int viscositySAE = 0;                         // SAE hot grade
    std::string brand;                            // display text
    std::string description;                      // display text
    int priceXLiter = 4;                          // whole money units per L, before the multiplier

    HV_FIELDS(usefulLife, type, viscosityW, viscositySAE, brand, description, priceXLiter, assetIcon)

    // Whole litres at the list price, no multiplier: the callers apply theirs.
    int GetRefillPrice(int amountLiters) const { return amountLiters * priceXLiter; }
};

}  // namespace game
