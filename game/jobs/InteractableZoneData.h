#pragma once

#include <string>
#include <vector>

#include "game/jobs/InteractableZoneType.h"

namespace game {

// What a kind of service zone offers: its kind, the truck's part points served there and which
// diagnosis tabs may be viewed in the driving level.
struct InteractableZoneData {
    InteractableZoneType type = InteractableZoneType::MenuDiagnosis;  // kind of zone
    std::vector<std::string> compatibleTypes;  // names of the part-point kinds served while inside
    bool canViewSpecs = false;                 // true: the specifications tab may be viewed here
    bool canViewStatus = false;                // true: the part-status tab may be viewed here
    bool canViewLevels = false;                // true: the fluid-levels tab may be viewed here

    // The shipped data of each kind: pumps refuel and refill, workshops serve every part, the
    // inflator the tyres.
    static const InteractableZoneData& Of(InteractableZoneType type);
};

}  // namespace game
