#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// A map's metadata document.
struct MapMetadata {
    std::string mapUniqueId;   // text id; characters 19 to 21 hold the map format
    std::string name;          // the map's display and address name ("USA-WEST")
    std::string description;   // not read
    std::string author;        // shown on custom maps' buttons
    std::string authorEmail;   // not read
    int mapFormatVersion = 0;  // not read: the format comes from mapUniqueId
    int objectsQty = 0;        // number of objects in the map (the size label)

    // The driving school's own map: lessons drive it, the maps list does not offer it.
    static constexpr const char* kDrivingSchoolMap = "TutorialA";
    bool IsDrivingSchool() const { return name == kDrivingSchoolMap; }

    HV_FIELDS(mapUniqueId, name, description, author, authorEmail, mapFormatVersion, objectsQty)
};

}  // namespace game
