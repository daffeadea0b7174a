#pragma once

#include "game/ui/widgets/UIBlockList.h"

namespace game {

// Blocks stacked top to bottom.
class UIVerticalList : public UIBlockList {};

}  // namespace game
