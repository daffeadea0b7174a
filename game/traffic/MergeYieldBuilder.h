#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class MergeYield;
class WaypointGame;

// Gives way where two lanes of a station's forecourt meet: a lane whose last node before the merge
// lies close beside the other lane's way into it waits short of that node while a vehicle comes
// along the other lane (a car leaving one pump turned out across the nose of one leaving the next).
struct MergeYieldBuilder {
    static constexpr float kNear = 2.5f;       // m: a lane's end closer than this to the other's way gives way
    static constexpr float kClear = 3.0f;      // m the yield line keeps from the other lane's middle
    static constexpr float kBeyond = 4.0f;     // m the watched way reaches past the meeting point
    static constexpr float kRunUp = 7.0f;      // m the watched way reaches back before the other lane's node
    static constexpr float kStopClear = 3.5f;  // m past a pump or bay the run-up starts, clear of one standing there
    static constexpr float kWidth = 2.6f;      // m, the watched way's width
    static constexpr float kHeight = 4.0f;     // m

    // One for each lane that gives way, on the forecourts of the stations the nodes belong to.
    static std::vector<MergeYield*> Build(const std::vector<engine::Ref<WaypointGame>>& nodes);
    // Those of one site, from its own nodes; built under `site`.
    static std::vector<MergeYield*> BuildOne(engine::Transform* site, const std::vector<WaypointGame*>& nodes);
};

}  // namespace game
