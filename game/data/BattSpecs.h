#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A battery. Its health falls linearly with the engine starts made, down to zero after
// `startsUsefulLife` starts.
class BattSpecs : public IconDataAsset {
  public:
    std::string Name;          // display text
    std::string Model;         // display text
    int startsUsefulLife = 0;  // count of engine starts it is rated for
    std::string type;          // display text: the chemistry
    int capacity = 0;          // Ah, displayed
    int price = 0;             // whole money units, before the batteries' multiplier

    HV_FIELDS(Name, Model, startsUsefulLife, type, capacity, price, assetIcon)
};

}  // namespace game
