#include "game/traffic/CrossManager.h"

#include <algorithm>
#include <cmath>

#include "game/traffic/CrossDetector.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"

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

void CrossManager::SetRigLines(std::vector<TrafficBarrier*> lines) {
    rigBarrier.clear();
    for (TrafficBarrier* b : lines)
        if (b) rigBarrier.emplace_back(b);
}

void CrossManager::OnEnable() {
    InvokeRepeating("RigWatch", kRigCheckInterval, kRigCheckInterval, [this] { WatchRig(); });
}

void CrossManager::OnDisable() {
    CancelInvoke("RigWatch");
    rigHoldsThrough = rigHoldsSide = rigSignalsTurn = throughComing = turningInSquare = mouthBlocked = false;
    for (const auto& list : {&barrier, &rigBarrier, &yieldBarrier, &turnBarrier})
        for (const auto& b : *list)
            if (b) b->heldForRig = false;
    for (const auto& b : rigBarrier)
        if (b) b->down = false;
}

void CrossManager::WatchRig() {
    using engine::Vector3;
    const TrafficManager2* traffic = TrafficManager2::Existing();
    bool inBox = false, entering = false, across = false, onThrough = false, inMouth = false, oncoming = false;
    bool inTurnWatch = false;
    constexpr float kCrawl = 2.0f / 3.6f;  // m/s
    const engine::Transform* t = transform();
    // The crossing's frame once per look, not once per point and look-ahead sample: each query walks
    // the parent chain. Same sums as the transform's own, so the answers do not move.
    const Vector3 origin = t->position(), scale = t->lossyScale();
    const engine::Quaternion unrotate = engine::Quaternion::Inverse(t->rotation());
    auto toLocal = [&](const Vector3& p) {
        const Vector3 local = unrotate * (p - origin);
        return Vector3(scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
                       scale.z != 0 ? local.z / scale.z : 0);
    };
    auto inside = [](const Vector3& local) { return std::fabs(local.x) <= kRigBoxHalf && std::fabs(local.z) <= kRigBoxHalf; };
    if (traffic)
        for (const TrafficManager2::PlayerPiece& piece : traffic->playerPieces()) {
            if (!piece.transform) continue;
            const Vector3 at = piece.transform->position(), along = piece.transform->forward();
            const Vector3 middle = toLocal(at);
            if (middle.x * middle.x + middle.z * middle.z > kRigWatchRange * kRigWatchRange) continue;
            const Vector3 velocity = piece.body ? piece.body->velocity() : Vector3::zero();
            const bool moving = velocity.sqrMagnitude() > kCrawl * kCrawl;
            const Vector3 localVelocity = unrotate * velocity;
            // Along its length, as the traffic's look-ahead sees it, and where it will be.
            piece.ForEachPoint([&](const Vector3& point) {
                const Vector3 local = toLocal(point);
                if (inside(local)) inBox = true;
                // The through road's inbound lane from the north, where the turn watch looks.
                if (local.x <= 0 && local.x >= -kThroughHalfWidth && local.z >= 0 && local.z <= kTurnWatchLength)
                    inTurnWatch = true;
                if (std::fabs(local.x) <= kThroughHalfWidth && std::fabs(local.z) <= kRigMouth) inMouth = true;
                if (!moving) return;
                for (float s = 0.5f; s <= kRigLookAhead + 0.01f; s += 0.5f)
                    if (inside(toLocal(point + velocity * s))) entering = true;
            });
            // A trailer still angled after the turn cuts across the through road's near lane.
            if (std::fabs((unrotate * along).z) < kRigStraight) across = true;
            if (!moving) continue;
            if (std::fabs(middle.x) <= kThroughHalfWidth && localVelocity.z * middle.z < 0) onThrough = true;
            // Coming up from the south, it meets a vehicle from the north turning across its lane.
            if (std::fabs(middle.x) <= kThroughHalfWidth && middle.z < 0 && localVelocity.z > 0 &&
                -middle.z < kRigOncomingSeconds * localVelocity.z)
                oncoming = true;
        }
    rigSignalsTurn = inTurnWatch && traffic && traffic->playerSignal() != OpcionDeGiro::None;
    for (const auto& b : turnBarrier)
        if (b) b->heldForRig = rigSignalsTurn;
    rigHoldsThrough = inBox || ((entering || inMouth) && across);
    rigHoldsSide = inBox || entering || onThrough;
    for (const auto& b : rigBarrier)
        if (b) b->heldForRig = rigHoldsThrough;
    for (const auto& b : barrier)
        if (b) b->heldForRig = rigHoldsSide;
    for (const auto& b : yieldBarrier)
        if (b) b->heldForRig = inBox || oncoming;
    turningInSquare = TurningInTheSquare();
    for (const auto& b : rigBarrier)
        if (b) b->down = turningInSquare;
    const bool coming = ThroughTrafficComing(), blocked = SideMouthBlocked();
    if (coming != throughComing || blocked != mouthBlocked) {
        throughComing = coming;
        mouthBlocked = blocked;
        CheckTriggers();
    }
}

template <class Test>
bool CrossManager::AnyRunningWithin(float reach, Test&& test) const {
    const TrafficManager2* traffic = TrafficManager2::Existing();
    if (!traffic) return false;
    const engine::Transform* t = transform();
    const engine::Vector3 middle = t->position();
    for (const IAVehicle* v : traffic->runningVehicles()) {
        if (!v) continue;
        const engine::Vector3 at = v->transform()->position();
        const float dx = at.x - middle.x, dz = at.z - middle.z;
        if (dx * dx + dz * dz > reach * reach) continue;
        if (test(*v, t->InverseTransformPoint(at))) return true;
    }
    return false;
}

bool CrossManager::SideMouthBlocked() const {
    if (barrier.empty()) return false;
    const engine::Transform* t = transform();
    return AnyRunningWithin(kMouthReach, [t](const IAVehicle& v, const engine::Vector3& local) {
        if (v.curSpeed >= 1.0f) return false;
        if (std::fabs(local.z) > kThroughHalfWidth || std::fabs(local.x) <= kThroughHalfWidth) return false;
        // Heading out along the side road, its tail short of the side road's own lanes.
        const float heading = t->InverseTransformDirection(v.transform()->forward()).x;
        if (heading * local.x < 0.7f * std::fabs(local.x)) return false;
        return std::fabs(local.x) - v.rearLength < kSideMouth;
    });
}

bool CrossManager::ThroughTrafficComing() const {
    if (barrier.empty()) return false;
    const engine::Transform* t = transform();
    return AnyRunningWithin(kThroughWatchRange, [t](const IAVehicle& v, const engine::Vector3& local) {
        if (std::fabs(local.x) > kThroughHalfWidth || std::fabs(local.z) <= kRigBoxHalf) return false;
        const float heading = t->InverseTransformDirection(v.transform()->forward()).z;  // along the through road
        if (heading * local.z >= 0) return false;  // going away
        const float speed = v.curSpeed / 3.6f * std::fabs(heading);  // m/s towards the middle
        if (speed < 0.5f) return false;  // a standing one is the detectors' to count
        return (std::fabs(local.z) - kRigBoxHalf - v.halfLength) / speed < kSideClearSeconds;
    });
}

bool CrossManager::TurningInTheSquare() const {
    using engine::Vector3;
    if (rigBarrier.empty()) return false;
    const engine::Transform* t = transform();
    const bool sideOpen = !barrierDown();
    return AnyRunningWithin(kSwingWatch, [t, sideOpen](const IAVehicle& v, const Vector3& local) {
        // A car's swing is its own lane's width; a bus's or a truck's sweeps the next one.
        if (v.vehicleType == IAVehicle::VehicleType::Auto) return false;
        const Vector3 heading = t->InverseTransformDirection(v.transform()->forward());
        // Angled to the through road in the square: turning out of the side road or into it.
        if (std::fabs(local.x) <= kRigBoxHalf && std::fabs(local.z) <= kRigBoxHalf && std::fabs(heading.z) < kRigStraight)
            return true;
        // Pulling out of the side road with its line up: the through road's traffic is then still
        // far enough off to stop at the lines set back from the swing, not once it is in the square.
        if (sideOpen && v.curSpeed >= 1.0f && std::fabs(local.z) <= kThroughHalfWidth &&
            std::fabs(local.x) > kRigBoxHalf && std::fabs(local.x) <= kMouthReach && heading.x * local.x < 0)
            return true;
        // A rig's trailer cuts the corner and stays over the middle line well down the arm it turned
        // onto: the lines hold until it has straightened there.
        if (const IATrailer* trailer = v.iATrailer.get()) {
            const Vector3 tl = t->InverseTransformPoint(trailer->transform()->position());
            const Vector3 th = t->InverseTransformDirection(trailer->transform()->forward());
            if (std::fabs(tl.x) <= kThroughHalfWidth && std::fabs(tl.z) <= kTrailerSwingReach &&
                std::fabs(th.x) > kTrailerStraightSine)
                return true;
        }
        return false;
    });
}

void CrossManager::CheckTriggers() {
    bool willTurn = false, occupied = false, committed = false;
    for (const auto& d : crossDetectors) {
        if (!d) continue;
        willTurn = willTurn || d->iAWillTurn;
        occupied = occupied || !d->vehicles.empty();
        for (const auto& c : d->vehicles)
            if (Committed(CrossDetector::VehicleOf(c.get()))) committed = true;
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
        // The vehicles in the box change without entering or leaving it, and those coming up to the
        // turn line come closer: look again while the box or a detector holds any.
        if (box->vehicles.empty() && !occupied)
            CancelInvoke("YieldCheck");
        else if (!IsInvoking("YieldCheck"))
            InvokeRepeating("YieldCheck", kYieldCheckInterval, kYieldCheckInterval, [this] { CheckTriggers(); });
    }
    if (!barrier.empty()) SetBarrier(occupied || throughComing || mouthBlocked);
    if (!turnBarrier.empty()) SetTurnBarrier(willTurn);
    // One too near the turn line to stop for it crosses anyway: the turn from the north waits for it.
    for (const auto& b : yieldBarrier)
        if (b) b->down = crossing || committed;
}

bool CrossManager::Committed(const IAVehicle* v) const {
    if (!v || v->curSpeed < kCommittedLeastKmh) return false;
    const engine::Vector3 forward = v->transform()->forward();
    for (const auto& line : turnBarrier) {
        if (!line) continue;
        const engine::Vector3 along = line->transform()->forward();
        if (engine::Vector3::Dot(forward, along) < 0.7f) continue;
        const float before = engine::Vector3::Dot(line->transform()->position() - v->transform()->position(), along) - v->halfLength;
        const float speed = v->curSpeed / 3.6f;  // m/s
        if (before > 0 && before < speed * speed / (2.0f * kCommittedDecel) + kCommittedMargin) return true;
    }
    return false;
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
