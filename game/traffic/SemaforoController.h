#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

namespace game {

class TrafficBarrier;
class WaypointGame;

// A traffic light at a junction: gives right of way to lane A, then, after a yellow in which both
// lanes stop, to lane B, and back. Its stop lines hold the AI traffic on the lane that has red; its
// lamps show the phase. It begins at lane A green each time its map part comes back.
class SemaforoController : public engine::Behaviour {
  public:
    enum class SemaforoState { LaneAGreen = 0, LaneBGreen = 1 };

    struct Lane {
        std::vector<engine::Ref<TrafficBarrier>> barriers;
        std::vector<engine::Ref<engine::GameObject>> red, yellow, green;
    };

    Lane laneA, laneB;
    // The player's rig is no traffic the lights count, but traffic keeps out of its way: while it
    // stands in the junction's square inside the stop lines every line is held, while it comes into
    // it the lines across its way are held, whatever the lights show.
    static constexpr float kRigCheckInterval = 0.1f;  // s between two looks at the rig
    static constexpr float kRigLookAhead = 3.0f;      // s of the rig's motion looked ahead
    static constexpr float kRigWatchRange = 60.0f;    // m from the square beyond which the rig is not looked at
    static constexpr float kSquareInset = 1.0f;       // m inside the lines: a rig stopped at its red with its nose just over stays out
    bool rigInSquare = false, rigEntering = false;
    SemaforoState state = SemaforoState::LaneAGreen;
    float timeToChange = 20.0f;       // s, used when there is no traffic manager
    float yellowLightDuration = 3.0f; // s

    // Puts up the stop lines and lamps of the branching lane nodes among `nodes` near the junction.
    // Nodes on a roundabout's ring get none: traffic in the ring has the right of way.
    void Build(const std::vector<WaypointGame*>& entries);
    // Whether the node lies on a roundabout's ring (a road piece with a closed path).
    static bool OnRing(const WaypointGame& node);
    void SetInitState();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Looks where the player's rig is and holds the lines for it.
    void WatchRig();

    float TimeToChange() const;
    float YellowDuration() const;

  private:
    engine::Routine ProcessSemaforo();
    engine::Routine ChangeState();
    static void Show(Lane& lane, bool red, bool yellow, bool green);
    static void SetBarriers(Lane& lane, bool down);
    void FindSquare();
    bool started_ = false;
    bool hasSquare_ = false;
    engine::Vector3 origin_, axis_;                                  // the square's frame: a line and lane A's heading
    float alongMin_ = 0, alongMax_ = 0, acrossMin_ = 0, acrossMax_ = 0;  // m, the square in that frame
};

}  // namespace game
