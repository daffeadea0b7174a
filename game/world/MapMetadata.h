#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// Minimal form until the map records are built: the fields the profile's map check reads.
struct MapMetadata {
    std::string mapUniqueId;
    std::string name;

    HV_FIELDS(mapUniqueId, name)
};

}  // namespace game
