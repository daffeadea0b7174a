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
    SemaforoState state = SemaforoState::LaneAGreen;
    float timeToChange = 20.0f;       // s, used when there is no traffic manager
    float yellowLightDuration = 3.0f; // s

    // Puts up the stop lines and lamps of the branching lane nodes among `nodes` near the junction.
    void Build(const std::vector<WaypointGame*>& entries);
    void SetInitState();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    float TimeToChange() const;
    float YellowDuration() const;

  private:
    engine::Routine ProcessSemaforo();
    engine::Routine ChangeState();
    static void Show(Lane& lane, bool red, bool yellow, bool green);
    static void SetBarriers(Lane& lane, bool down);
    bool started_ = false;
};

}  // namespace game
