#pragma once

#include <string>
#include <string_view>

#include "game/data/SaveInputData.h"

namespace game {

// The key or controller input a player has set for a control, named as the controls screen names
// it, and texts whose "{key:Name}" places (Name as ControlledParams spells the control, for example
// "{key:StartEngine}") are filled with those names, so a rebound key shows its new name.
class BoundKeyNames {
  public:
    static constexpr std::string_view kPlaceStart = "{key:";

    // The label of the control's current binding: the level's input while a level is up (it took
    // the stored bindings at its start), else the stored controls settings, else the default
    // layout. Empty when the player left the control unbound.
    static std::string Of(ControlledParam param);
    // `text` with each place filled by Of(); an unbound control's place gets `unbound`, and a place
    // naming no control stays as written.
    static std::string Fill(std::string_view text, std::string_view unbound);
};

}  // namespace game
