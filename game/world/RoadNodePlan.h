#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace game {

struct MapPartShape;

// The navigator's road nodes of a map-part shape before any object exists: where they stand and
// which way each link may be driven. Two-lane and dirt roads are one chain on the centreline, both
// ways; a ramp and a roundabout's ring one chain their way only; a divided highway one chain per
// carriageway, each its own way, so that a route keeps to the carriageway it drives on and leaves
// it only by that carriageway's ramps. The part templates build their nodes from it and the map
// tool measures the drives on it, so the two agree.
class RoadNodePlan {
  public:
    // m right of a highway's centreline: the middle of a carriageway, between its two lanes.
    static constexpr float kCarriageway = 5.6f;
    // m: a branch that starts beside another road of its piece (a ramp, a slip road) joins it within this.
    static constexpr float kBranchReach = 12.0f;
    // m: a slip road that crosses the median reaches the far carriageway within this.
    static constexpr float kCrossingReach = 16.0f;
    // m of height between a branch and the road it joins: a road over or under it is no way on.
    static constexpr float kLevel = 1.0f;

    struct Node {
        engine::Vector3 position;  // m, local
        float yawDegrees = 0;      // facing about Y, 0 = +Z: along the way a one-way node is driven
        bool isEnd = false;        // at an edge of the part, where the next piece's end node meets it
        bool oneWay = false;       // on a one-way chain: met only heading its way
        bool onHighway = false;    // on a carriageway of a divided highway
        float laneOffset = 1.75f;  // m right of the node to the middle of the lane a driver keeps to
    };

    std::vector<Node> nodes;
    std::vector<std::vector<std::size_t>> links;  // per node, the nodes that can be driven to next

    static RoadNodePlan Of(const MapPartShape& shape);

    bool Links(std::size_t from, std::size_t to) const;
};

}  // namespace game
