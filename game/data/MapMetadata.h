#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// Minimal form until the map records are built: the fields the profile's map check reads.
struct MapMetadata {
    std::string mapUniqueId;  // text id; characters 19 to 21 hold the map format
    std::string name;         // the map's display and address name ("USA-WEST")

    HV_FIELDS(mapUniqueId, name)
};

}  // namespace game
