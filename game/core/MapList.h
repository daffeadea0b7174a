#pragma once

#include "engine/core/Core.h"

namespace game {

// What the player manager's start-up map check asks of the menu's map list: whether this version
// plays a map format. The map list (LoadMapsMetadata) is the one implementation.
class MapList : public engine::Behaviour {
  public:
    virtual bool AcceptsMapFormat(int format) const = 0;
};

}  // namespace game
