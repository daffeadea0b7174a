#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace engine {
class BoxCollider;
}

namespace game {

class CrossDetector;
class IAVehicle;
class TrafficBarrier;
class WaypointGame;

// Where a forecourt lane ends close beside another lane's way into their merge: its line is down
// while a vehicle comes along the other lane, unless one of its own is too near the line to stop,
// which goes on (the other lane's vehicle sees it on its way and waits). The player's rig on the
// other lane's way holds the line as a traffic vehicle there does.
class MergeYield : public engine::Behaviour {
  public:
    static constexpr float kCheckInterval = 0.1f;      // s between two looks
    static constexpr float kCommittedLeastKmh = 5.0f;  // km/h below which a vehicle can stop at once
    static constexpr float kCommittedDecel = 3.0f;     // m/s² a driver slows at for a line coming down
    static constexpr float kCommittedMargin = 1.0f;    // m

    std::vector<engine::Ref<CrossDetector>> watched;  // the other lane's way, from its run-up past the meeting
    engine::Ref<CrossDetector> approach;              // the lane's own way up to its end
    engine::Ref<TrafficBarrier> line;
    engine::Ref<WaypointGame> end;                    // the lane's last node before the merge

    void OnEnable() override;
    void OnDisable() override;
    void Check();
    // Heading for the lane's end, or past it into the merge: the lane's own.
    bool OwnLane(const IAVehicle& v) const;
    bool Committed(const IAVehicle& v) const;
    // Some part of the player's rig lies on the other lane's way.
    bool RigOnWatchedWay() const;

  private:
    // The watched ways' boxes, looked up once the rig is first about rather than on every check.
    mutable std::vector<engine::Ref<engine::BoxCollider>> watchedBoxes_;
};

}  // namespace game
