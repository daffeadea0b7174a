#pragma once

#include "game/core/EnabledList.h"

namespace game {

// A roofed volume of the world: under it no rain falls. The trigger collider on its object is the
// volume. The roofs in play are listed, so that the truck's roof sensor asks the physics only when
// one is near.
class TriggerCheckUnderRoof : public EnabledList<TriggerCheckUnderRoof> {};

}  // namespace game
