#pragma once

#include "engine/core/Core.h"

namespace game {

class WaypointGame;

// An invisible stop line of a traffic light or crossing. Traffic sees it only while it is down,
// and only from the side it faces (its forward is the direction of the lane's traffic).
class TrafficBarrier : public engine::Behaviour {
  public:
    bool down = false;
    // Held down for the player's rig in or entering the junction, whatever its own rule says.
    bool heldForRig = false;
    bool blocking() const { return down || heldForRig; }
    // A yield line of one turn: it counts only for a vehicle whose next node or the one after is that turn.
    engine::Ref<WaypointGame> onlyFor;
    // How far a slow vehicle's middle may be past the line and still keep to it when it comes down:
    // only a line set back from the way it guards leaves room to stop over it.
    float holdOver = 0;  // m

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
