#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

// A road node of the GPS graph, placed by the map-part templates under "contenedor/gps". The
// templates link the nodes of a part the ways they may be driven (a two-lane road both ways, a ramp,
// a ring or a highway's carriageway one way); the road graph merges the end nodes that neighbouring
// parts share once the world is built.
class AStarNode : public engine::Behaviour {
  public:
    static constexpr const char* kLayerAndTag = "GPSCoord";

    // Used only by a list-based search kept for comparison; the search keeps its costs in maps.
    float g = 0;  // m from the start
    float h = 0;  // m, estimate to the goal
    float f = 0;  // m, g + h
    engine::Ref<AStarNode> parent;
    std::vector<engine::Ref<AStarNode>> connections;  // nodes that can be driven to next
    int priority = 0;                                 // order key of CompareTo
    bool canBeChoosenByCheckpoint = false;            // may be a route's start or goal near a position
    float laneOffset = 1.75f;  // m right of the node to the middle of the lane a driver keeps to
    bool isEnd = false;        // at an edge of the part, where the next piece's end node meets it
    bool onHighway = false;    // on a carriageway of a divided highway

    // -1, 0 or 1 as this node's priority is smaller, equal or larger.
    int CompareTo(const AStarNode& other) const {
        return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
    }

    // Tags the node and puts it on its layer, as the world builder does for every built part.
    void Init();
};

}  // namespace game
