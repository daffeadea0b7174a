#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

// A node of a traffic lane inside a map part. Minimal form until the lane graph is built: the
// templates chain each lane's nodes in driving order and mark the centre of each curve.
class WaypointGame : public engine::Behaviour {
  public:
    std::vector<engine::Ref<WaypointGame>> connectors;  // the next nodes along the lane
    bool isCurve = false;
    engine::Vector3 curveCentre;  // m, local to the part, when isCurve
    bool isEnd = false;           // first or last node of the lane in this part
};

}  // namespace game
