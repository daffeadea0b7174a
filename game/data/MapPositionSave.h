#pragma once

#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A pose in map coordinates, independent of the floating origin.
struct MapPositionSave {
    engine::Vector3 position;
    engine::Quaternion rotation;

    HV_FIELDS(position, rotation)
};

}  // namespace game
