#pragma once

#include <algorithm>
#include <vector>

#include "game/core/MapList.h"

namespace game {

// Minimal form until the map list is built: the map formats this version accepts (empty: all).
class LoadMapsMetadata : public MapList {
  public:
    std::vector<int> compatibleMapFormats;

    bool AcceptsMapFormat(int format) const override {
        return compatibleMapFormats.empty() ||
               std::find(compatibleMapFormats.begin(), compatibleMapFormats.end(), format) !=
                   compatibleMapFormats.end();
    }
};

}  // namespace game
