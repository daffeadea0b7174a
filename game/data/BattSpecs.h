#pragma once

#include <string>

#include "game/data/GameDataAsset.h"

namespace game {

// A battery. Its health falls linearly with the engine starts made, down to zero after
// `startsUsefulLife` starts.
class BattSpecs : public IconDataAsset {
  public:
    std::string Name;
    std::string Model;
    int startsUsefulLife = 0;
    std::string type;
    int capacity = 0;  // Ah, displayed
    int price = 0;

    HV_FIELDS(Name, Model, startsUsefulLife, type, capacity, price, assetIcon)
};

}  // namespace game
