#include "game/traffic/CrossManager.h"

#include <algorithm>

#include "game/traffic/CrossDetector.h"
#include "game/traffic/IAVehicle.h"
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

void CrossManager::SetYield(CrossDetector* box, std::vector<TrafficBarrier*> lines) {
    yieldDetector = box;
    if (box) box->crossManager = this;
    yieldBarrier.clear();
    for (TrafficBarrier* b : lines)
        if (b) yieldBarrier.emplace_back(b);
    for (const auto& b : yieldBarrier) b->down = false;
}

void CrossManager::CheckTriggers() {
    bool willTurn = false, occupied = false;
    for (const auto& d : crossDetectors) {
        if (!d) continue;
        willTurn = willTurn || d->iAWillTurn;
        occupied = occupied || !d->vehicles.empty();
    }
    // In the box: one that has passed the line and goes on makes the turning traffic yield (one
    // standing held at a line does not: it waits for them); one turning across holds the oncoming
    // lane until it is through.
    bool crossing = false;
    if (CrossDetector* box = yieldDetector.get()) {
        for (const auto& c : box->vehicles) {
            const IAVehicle* v = CrossDetector::VehicleOf(c.get());
            if (!v) continue;
            if (v->luzDeGiroStatus == OpcionDeGiro::Left) willTurn = true;
            else if (!(v->curSpeed < 1.0f && v->ahead.found && v->ahead.isTrafficBarrier)) crossing = true;
        }
        // The vehicles in the box change without entering or leaving it: look again while it holds any.
        if (box->vehicles.empty())
            CancelInvoke("YieldCheck");
        else if (!IsInvoking("YieldCheck"))
            InvokeRepeating("YieldCheck", kYieldCheckInterval, kYieldCheckInterval, [this] { CheckTriggers(); });
    }
    if (!barrier.empty()) SetBarrier(occupied);
    if (!turnBarrier.empty()) SetTurnBarrier(willTurn);
    for (const auto& b : yieldBarrier)
        if (b) b->down = crossing;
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

bool CrossManager::yieldBarrierDown() const {
    return std::any_of(yieldBarrier.begin(), yieldBarrier.end(), [](const auto& b) { return b && b->down; });
}

bool CrossManager::turnBarrierDown() const {
    return std::any_of(turnBarrier.begin(), turnBarrier.end(), [](const auto& b) { return b && b->down; });
}

}  // namespace game
