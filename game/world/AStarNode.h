#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

// A node of the road graph inside a map part. Minimal form until route search is built: the part
// templates link their nodes; a piece's end nodes lie where the next piece's end nodes lie.
class AStarNode : public engine::Behaviour {
  public:
    std::vector<engine::Ref<AStarNode>> neighbours;  // nodes of this part joined to this one
    bool isEnd = false;  // at an edge of the part, where the next piece's end node meets it
};

}  // namespace game
