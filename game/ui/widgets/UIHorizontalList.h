#pragma once

#include "game/ui/widgets/UIBlockList.h"

namespace game {

// Blocks side by side, left to right.
class UIHorizontalList : public UIBlockList {};

}  // namespace game
