#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class ParkingControllerGame;
class WaypointGame;

// Makes a parking area of each group of lot nodes the map's sites carry: its entry is the node no
// other node of the group leads to, each way from the entry to a bay is one route, and the bays
// give the capacity of the kinds that may use them.
struct ParkingAreaBuilder {
    static std::vector<ParkingControllerGame*> Build(const std::vector<engine::Ref<WaypointGame>>& nodes);
    // One parking area of a group's own nodes, under `group`.
    static ParkingControllerGame* BuildOne(engine::Transform* group, const std::vector<WaypointGame*>& nodes);
};

}  // namespace game
