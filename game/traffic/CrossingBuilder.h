#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class CrossManager;
class WaypointGame;

// Gives the crossings of two-lane roads outside the towns their right of way: the through road of
// a T or a crossing piece (its local north-south) goes first, the side road yields while traffic on
// it comes close, and oncoming traffic waits for a vehicle turning across its lane.
struct CrossingBuilder {
    static constexpr float kDetectorLength = 52.0f;  // m from the crossing's middle along each approach
    static constexpr float kDetectorHeight = 4.0f;   // m
    static constexpr float kYieldBoxPastLine = 0.5f;  // m past the turn line where the junction's box begins
    static constexpr float kSideLineSetback = 4.0f;  // m the side road's stop line stands back from its lane's stop node
    static constexpr float kSideLineHoldOver = 1.0f;  // m past that line a slow car's middle still keeps to it
    // m the through road's line for a rig stands back from its stop node: clear of a trailer cutting
    // the corner out of the side road, which is still over the middle line 20-25 m down the arm.
    static constexpr float kRigLineSetback = 22.0f;

    // Whether a road piece of that name is such a crossing.
    static bool IsCrossing(const std::string& partName);
    // Builds one for each crossing piece the nodes belong to.
    static std::vector<CrossManager*> Build(const std::vector<engine::Ref<WaypointGame>>& nodes);
    // Builds the crossing of one piece from its own nodes.
    static CrossManager* BuildOne(engine::Transform* part, const std::vector<WaypointGame*>& nodes);
};

}  // namespace game
