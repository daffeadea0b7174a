#include "game/traffic/CrossManager.h"

#include <algorithm>

#include "game/traffic/CrossDetector.h"
#include "game/traffic/TrafficBarrier.h"

namespace game {

void CrossManager::SetUp(std::vector<CrossDetector*> detectors, std::vector<TrafficBarrier*> main,
                         std::vector<TrafficBarrier*> turn) {
    crossDetectors.clear();
    for (CrossDetector* d : detectors)
        if (d) {
            d->crossManager = this;
            crossDetectors.emplace_back(d);
        }
    barrier.clear();
    for (TrafficBarrier* b : main)
        if (b) barrier.emplace_back(b);
    turnBarrier.clear();
    for (TrafficBarrier* b : turn)
        if (b) turnBarrier.emplace_back(b);
    SetBarrier(false);
    SetTurnBarrier(false);
}

void CrossManager::CheckTriggers() {
    bool willTurn = false, occupied = false;
    for (const auto& d : crossDetectors) {
        if (!d) continue;
        willTurn = willTurn || d->iAWillTurn;
        occupied = occupied || !d->vehicles.empty();
    }
    if (!barrier.empty()) SetBarrier(occupied);
    if (!turnBarrier.empty()) SetTurnBarrier(willTurn);
}

void CrossManager::SetBarrier(bool enabled) {
    for (const auto& b : barrier)
        if (b) b->down = enabled;
}

void CrossManager::SetTurnBarrier(bool enabled) {
    for (const auto& b : turnBarrier)
        if (b) b->down = enabled;
}

bool CrossManager::barrierDown() const {
    return std::any_of(barrier.begin(), barrier.end(), [](const auto& b) { return b && b->down; });
}

bool CrossManager::turnBarrierDown() const {
    return std::any_of(turnBarrier.begin(), turnBarrier.end(), [](const auto& b) { return b && b->down; });
}

}  // namespace game
