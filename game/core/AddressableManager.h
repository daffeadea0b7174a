#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/AssetLocation.h"

namespace game {

// Whether the asset-by-address catalogue knows a key: how the game tells that an official map
// exists ("<map>_Meta").
class AddressableManager {
  public:
    // True as soon as one source of the catalogue, asked in order, has a location for the key.
    static bool KeyExists(std::string_view key);
    // The key's locations from every source that has any, in source order.
    static std::vector<engine::AssetLocation> GetLocations(std::string_view key);
};

}  // namespace game
