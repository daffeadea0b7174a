#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace game {

class CrossDetector;
class TrafficBarrier;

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

    // Takes its detectors and stop lines; both open.
    void SetUp(std::vector<CrossDetector*> detectors, std::vector<TrafficBarrier*> main,
               std::vector<TrafficBarrier*> turn);
    void SetYield(CrossDetector* box, std::vector<TrafficBarrier*> lines);
    void CheckTriggers();
    void SetBarrier(bool enabled);
    void SetTurnBarrier(bool enabled);
    bool barrierDown() const;
    bool turnBarrierDown() const;
    bool yieldBarrierDown() const;
};

}  // namespace game
