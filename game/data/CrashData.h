#pragma once

#include "engine/data/JsonRecord.h"
#include "engine/math/Vector3.h"

namespace game {

// Minimal form until the truck subsystem is built: one recorded crash, as the truck's body record
// stores it.
struct CrashData {
    bool affectsBodyParts = false;
    bool affectsRadiator = false;
    bool affectsEngine = false;
    engine::Vector3 hitPoint;
    engine::Vector3 direction;
    float force = 0.0f;

    HV_FIELDS(affectsBodyParts, affectsRadiator, affectsEngine, hitPoint, direction, force)
};

}  // namespace game
