#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

// Minimal form until the map list is built: the map formats this version accepts (empty: all).
class LoadMapsMetadata : public engine::Behaviour {
  public:
    std::vector<int> compatibleMapFormats;
};

}  // namespace game
