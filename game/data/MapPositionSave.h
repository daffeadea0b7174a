#pragma once

#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A pose in map coordinates, independent of the floating origin.
struct MapPositionSave {
    engine::Vector3 position;     // m, map coordinates
    engine::Quaternion rotation;  // unit quaternion, in the map's axes

    HV_FIELDS(position, rotation)
};

}  // namespace game
