#pragma once

#include "game/ui/widgets/UIBlockList.h"

namespace game {

// The figures of the part a panel shows (its name, power, torque...).
class UITruckPartSpecs : public UIBlockList {};

}  // namespace game
