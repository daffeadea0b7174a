#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class WaypointGame;

// Joins the lane graph at the world's build: each node's connector leads on to every node whose
// box its short sweep meets, as `WaypointConnectorGame::ConectarWaypoint` finds them. The nodes'
// boxes are put in a grid of squares once, and each connector tests only the boxes of its own
// squares: a map of tens of thousands of nodes no longer asks the physics once per node. A
// connector whose answer the grid cannot be sure of (a box only just touching, a box met only
// along the sweep, none met at all, a collider that is not a plain box) asks the physics as before,
// so the graph and the order of every node's successors stay what the sweep gives.
class LaneJoiner {
  public:
    static constexpr float kSquare = 4.0f;  // m, side of the grid's squares
    // m: a box nearer than this to touching either way is left to the physics.
    static constexpr float kUnsure = 0.1f;

    struct Result {
        int joins = 0;     // successors found, over all nodes
        int deadEnds = 0;  // nodes with a connector that lead nowhere
        int asked = 0;     // connectors the physics answered
    };

    // Joins every node of `nodes` that has a connector; the nodes' boxes must be in the world.
    static Result Join(const std::vector<engine::Ref<WaypointGame>>& nodes);
};

}  // namespace game
