#pragma once

#include "engine/data/JsonRecord.h"
#include "engine/math/Vector3.h"

namespace game {

// One recorded crash, as the truck's body record stores it; replayed on the truck's pieces each time
// the truck is built until the repairs clear its marks.
struct CrashData {
    bool affectsBodyParts = false;  // true: still deforms body pieces and glass (until the body repair)
    bool affectsRadiator = false;   // true: still deforms the radiator (until its repair)
    bool affectsEngine = false;     // true: still deforms the engine-bay pieces (until the fan's repair)
    engine::Vector3 hitPoint;       // m, in the truck's own space
    engine::Vector3 direction;      // m the truck moved in the step before the crash, in its own space
    // Push the pieces were deformed with: the crash score (|impulse in N·s|² / 1 600 000) through
    // GameOptions::impactForceCurve; no unit.
    float force = 0.0f;
    // m/s, the other body's velocity relative to the truck at the impact, in the truck's own space:
    // the way the pieces were pushed. Zero in records from before it was stored, which replay against
    // the truck's own motion.
    engine::Vector3 impactDirection;

    HV_FIELDS(affectsBodyParts, affectsRadiator, affectsEngine, hitPoint, direction, force, impactDirection)
};

}  // namespace game
