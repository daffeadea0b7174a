#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class CrossDetector;
class IAVehicle;
class TrafficBarrier;
class WaypointGame;

// A crossing without lights: its detectors watch the approaches of the road with the right of way.
// While any of them holds a traffic vehicle the main stop lines (the side road's) are down; while
// a vehicle inside a turn-watching detector signals a turn, the turn stop lines are down too.
class CrossManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<CrossDetector>> crossDetectors;
    std::vector<engine::Ref<TrafficBarrier>> barrier;      // main stop lines, may be none
    std::vector<engine::Ref<TrafficBarrier>> turnBarrier;  // turn stop lines, may be none
    // The junction's box on the oncoming lane past the turn line: a vehicle there has passed the
    // line and crosses the turn's way, so the vehicles about to turn across it yield at their
    // yield lines; a vehicle turning across that is in the box keeps the turn lines down.
    engine::Ref<CrossDetector> yieldDetector;
    std::vector<engine::Ref<TrafficBarrier>> yieldBarrier;
    static constexpr float kYieldCheckInterval = 0.2f;  // s between two looks while the box holds a vehicle
    // A vehicle coming up to the turn line too near and fast to stop for it is let through: the
    // vehicle turning across its way from the north waits at its yield line.
    static constexpr float kCommittedLeastKmh = 5.0f;  // km/h below which a vehicle can stop at once
    static constexpr float kCommittedDecel = 3.0f;     // m/s² a driver slows at for a line coming down
    static constexpr float kCommittedMargin = 3.0f;    // m
    bool Committed(const IAVehicle* v) const;

    // The player's rig is no traffic vehicle the detectors count, but traffic yields to it: while it
    // stands in the junction, or comes into it across the through road, every approach waits at its
    // line, set back clear of a rig's swing; while it comes along the through road the side road waits.
    std::vector<engine::Ref<TrafficBarrier>> rigBarrier;  // the through road's lines for the rig
    // The through road's turns into the side road: too tight for a bus or a rig (the bus swings wide
    // over the side road's inbound lane coming out of the right one, the rig's trailer cuts across
    // it in the left one, into whoever waits at the side road's line), so they go straight on.
    std::vector<engine::Ref<WaypointGame>> sideTurns;
    static constexpr float kRigCheckInterval = 0.1f;  // s between two looks at the rig
    static constexpr float kRigBoxHalf = 6.5f;        // m: the junction's square, inside the stop nodes
    static constexpr float kRigLookAhead = 3.0f;      // s of the rig's motion looked ahead
    static constexpr float kRigWatchRange = 60.0f;    // m from the middle beyond which the rig is not looked at
    static constexpr float kThroughHalfWidth = 4.5f;  // m: the through road's corridor either side of its middle
    static constexpr float kRigMouth = 24.0f;  // m along the through road either side where a rig across it holds it
    static constexpr float kRigOncomingSeconds = 5.0f;  // s out from the middle within which an oncoming rig is yielded to
    static constexpr float kRigStraight = 0.97f;  // cosine: a piece closer than this to the through road runs along it
    // The rig on the through road's approach from the north showing a turn signal holds the turn
    // lines as a traffic vehicle signalling there does: the oncoming lane waits for it to turn across.
    static constexpr float kTurnWatchLength = 52.0f;  // m from the middle along that approach
    bool rigHoldsThrough = false, rigHoldsSide = false, rigSignalsTurn = false;
    // The side road waits by time, not by the watch alone: a car pulling out of it needs a few
    // seconds to clear the through road, and one coming fast along it is in the watch too late.
    static constexpr float kSideClearSeconds = 6.0f;  // s to the junction's square within which the side road waits
    static constexpr float kThroughWatchRange = 110.0f;  // m from the middle along the through road that is looked at
    bool throughComing = false;  // a vehicle on the through road reaches the square within kSideClearSeconds
    // Looks along the through road for traffic that reaches the junction soon.
    bool ThroughTrafficComing() const;
    // A bus or a truck turning in the junction swings across the through road's lanes as the rig
    // does: while one stands angled in the junction's square the through road waits at the rig's
    // lines, clear of its swing (a bus turning out of the side road stood across the northbound
    // lane, a van come up meanwhile nose to its flank, and neither could move).
    // The lines go down already as one pulls out of the side road, and stay down while a rig's
    // trailer, cutting the corner, is still angled over the arm it turned onto.
    static constexpr float kTrailerSwingReach = 30.0f;   // m from the middle along the through road
    static constexpr float kTrailerStraightSine = 0.05f;  // sine of the trailer's angle to the road: straight below it
    static constexpr float kSwingWatch = 40.0f;  // m from the middle beyond which no vehicle is looked at
    bool turningInSquare = false;
    bool TurningInTheSquare() const;
    // A vehicle standing in the side road's way out with its tail still in the junction's mouth (a
    // queue on the side road reaching back to the junction, the last one in it come round its turn
    // wide): a car pulling out of the side road swings past its tail, so the side road waits until
    // it has moved on.
    static constexpr float kMouthReach = 14.0f;  // m from the middle along the side road that is looked at
    static constexpr float kSideMouth = 7.0f;    // m from the middle: the side road's stop nodes, where its lanes begin
    bool mouthBlocked = false;
    bool SideMouthBlocked() const;

    // Takes its detectors and stop lines; both open.
    void SetUp(std::vector<CrossDetector*> detectors, std::vector<TrafficBarrier*> main,
               std::vector<TrafficBarrier*> turn);
    void SetYield(CrossDetector* box, std::vector<TrafficBarrier*> lines);
    void SetRigLines(std::vector<TrafficBarrier*> lines);
    // Looks where the player's rig is and holds the lines for it.
    void WatchRig();
    void OnEnable() override;
    void OnDisable() override;
    void CheckTriggers();
    void SetBarrier(bool enabled);
    void SetTurnBarrier(bool enabled);
    bool barrierDown() const;
    bool turnBarrierDown() const;
    bool yieldBarrierDown() const;

  private:
    // Whether test(vehicle, its place in the crossing's frame) holds for a running traffic vehicle
    // within reach m of the middle.
    template <class Test>
    bool AnyRunningWithin(float reach, Test&& test) const;
};

}  // namespace game
