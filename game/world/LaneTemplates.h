#pragma once

#include "engine/core/Core.h"

namespace game {

struct MapPartShape;

// The traffic lanes of a map-part template: nodes in driving order under the part's "waypoints"
// folder, each with its connector at the end of its segment. Lanes join by position only: a
// connector stands where the next node stands, in this part or at the edge in the neighbour's, so
// the builder's sweep finds it. Where several nodes stand on one spot a lane branches (junctions,
// the pumps of a station); where several connectors end on one node lanes merge.
class LaneTemplates {
  public:
    // A big station's car park: its group of nodes, the bays' x across the site and the bays' z, m.
    static constexpr const char* kCarParkGroup = "estacionamiento";
    static constexpr float kCarParkBays[] = {15.5f, 18.5f, 21.5f, 24.5f};
    static constexpr float kCarParkBayZ = 5.0f;

    static void Build(engine::Transform& waypoints, const MapPartShape& shape);
};

}  // namespace game
