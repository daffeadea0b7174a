#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

class AStarNode;

// The GPS's route search over the road nodes. Each search object keeps only the length of its last
// route; the events carry the search so that listeners can tell instances apart.
class AStar {
  public:
    using Route = std::vector<AStarNode*>;
    using OnPathFound = engine::Event<AStar*, const Route&>;
    using OnPathNotFound = engine::Event<AStar*>;
    using OnNodeAnalizing = engine::Event<AStar*, AStarNode*>;

    // A route was found, or start and end are the same node (an empty route).
    static inline OnPathFound onPathFound;
    // The end cannot be reached from the start: no route, pathLength 0.
    static inline OnPathNotFound onPathNotFound;
    // Each node taken from the open queue.
    static inline OnNodeAnalizing onNodeAnalizing;

    float pathLength = 0;  // m along the last route found

    // The route from start to end, both included, or empty; raises onPathFound or onPathNotFound.
    Route SearchAStar(AStarNode* start, AStarNode* end);
    // The same search as a routine: its first step searches and raises the events, so the result is
    // delivered before the starter goes on; it ends one frame later.
    engine::Routine SearchAStarCoroutine(AStarNode* start, AStarNode* end);
};

}  // namespace game
