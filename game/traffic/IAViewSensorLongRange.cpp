#include "game/traffic/IAViewSensorLongRange.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"

namespace game {

namespace {

using engine::Vector3;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

}  // namespace

float IAViewSensorLongRange::AlongRoute(const IAVehicle& v, const Vector3& point, float halfWidth) {
    Vector3 points[3];
    int n = 0;
    points[n++] = Flat(v.transform()->position());
    if (v.nextWaypoint) points[n++] = Flat(v.nextWaypoint->transform()->position());
    if (v.futureWaypoint && v.futureWaypoint != v.nextWaypoint) points[n++] = Flat(v.futureWaypoint->transform()->position());
    if (n < 2) {
        points[n++] = points[0] + Flat(v.transform()->forward()) * kLookAhead;
    }
    const Vector3 p = Flat(point);
    float walked = 0;
    for (int i = 0; i + 1 < n && walked < kLookAhead; ++i) {
        Vector3 dir = points[i + 1] - points[i];
        const float len = dir.magnitude();
        if (len < 1e-3f) continue;
        dir = dir / len;
        const Vector3 rel = p - points[i];
        const float t = Vector3::Dot(rel, dir);
        const bool last = i + 2 >= n;
        if (t >= (i == 0 ? 0.0f : -0.5f) && t <= (last ? kLookAhead - walked : len + 0.5f)) {
            const float side = std::fabs(rel.x * dir.z - rel.z * dir.x);
            if (side <= halfWidth) return walked + t;
        }
        walked += len;
    }
    return -1.0f;
}

void IAViewSensorLongRange::Look(IAVehicle& v, const TrafficManager2& manager) {
    IAObstacle best;
    float bestDistance = kLookAhead;
    const Vector3 forward = v.transform()->forward();
    auto consider = [&](const Vector3& at, float rearLength, float halfWidth, const Vector3& otherForward, bool car,
                        bool barrier, int id) {
        const float along = AlongRoute(v, at, halfWidth);
        if (along < 0) return;
        const float d = along - v.halfLength - rearLength;
        if (d >= bestDistance) return;
        bestDistance = d;
        best.found = true;
        best.isIACar = car;
        best.isTrafficBarrier = barrier;
        best.vehicleId = id;
        best.distance = std::max(d, 0.0f);
        best.obstacleAlignmentDot = Vector3::Dot(forward, otherForward);
    };
    for (IAVehicle* other : manager.runningVehicles()) {
        if (other == &v || !other) continue;
        consider(other->transform()->position(), other->rearLength, kLaneHalfWidth, other->transform()->forward(), true,
                 false, other->id);
        if (IATrailer* t = other->iATrailer.get())
            consider(t->transform()->position(), 6.5f, kLaneHalfWidth, t->transform()->forward(), true, false, other->id);
    }
    // Alongside: the player's rig beside it pushes it off its rail, away from the rig.
    bool onRight = false, onLeft = false;
    // A rig that stands holds it back only for a while: then it goes round it, keeping clear of it
    // only where the rig stands in its own lane.
    const bool rigStands = !manager.playerMoving();
    const bool goRound = rigStands && v.rigHoldSeconds > kRigWait;
    bool nearRig = false, heldByRig = false;
    const float nearRig2 = kRigNear * kRigNear;
    // The player's rig is tested at points along its length (wherever its pieces have their origin)
    // and over a wider corridor: a player does not keep to the rail.
    for (const TrafficManager2::PlayerPiece& piece : manager.playerPieces()) {
        if (!piece.transform) continue;
        const Vector3 at = piece.transform->position(), along = piece.transform->forward();
        for (float back = -piece.rearLength; back <= piece.rearLength + 0.01f; back += 2.0f) {
            const Vector3 point = at - along * back;
            const float before = bestDistance;
            consider(point, 0.5f, goRound ? kLaneHalfWidth : kPlayerHalfWidth, along, false, false, -1);
            if (bestDistance < before) heldByRig = true;
            // Close in front, whatever the lane: a rig swinging through a junction or pulling out.
            const Vector3 rel = Flat(point - v.transform()->position());
            if (rel.sqrMagnitude() < nearRig2) nearRig = true;
            const float front = Vector3::Dot(rel, Flat(forward));
            const float side = std::fabs(rel.x * forward.z - rel.z * forward.x);
            const float across = rel.x * forward.z - rel.z * forward.x;  // positive on the right
            if (std::fabs(front) < v.halfLength + 2.0f && std::fabs(across) < kAlongsideWidth) {
                if (across > 0) onRight = true; else onLeft = true;
            }
            if (!goRound && front > 0 && front < kPlayerNearAhead && side < kPlayerHalfWidth + 0.5f) {
                const float d = std::max(front - v.halfLength - 0.5f, 0.0f);
                if (d < bestDistance) {
                    heldByRig = true;
                    bestDistance = d;
                    best = {};
                    best.found = true;
                    best.distance = d;
                    best.obstacleAlignmentDot = Vector3::Dot(forward, along);
                }
            }
        }
    }
    for (TrafficBarrier* barrier : manager.barriers()) {
        if (!barrier->down) continue;
        const Vector3 f = barrier->transform()->forward();
        // A stop line counts only for the traffic it faces.
        if (Vector3::Dot(forward, f) < 0.1f) continue;
        consider(barrier->transform()->position(), 0.0f, kBarrierHalfWidth, f, false, true, -1);
    }
    const float now = engine::Time::fixedTime();
    // Something nearer than the rig holds it back then, not the rig.
    if (heldByRig && best.found && (best.isIACar || best.isTrafficBarrier)) heldByRig = false;
    if (!rigStands || !nearRig)
        v.rigHoldSeconds = 0;
    else if (heldByRig && v.curSpeed < 1.0f && v.lastLookTime > 0)
        v.rigHoldSeconds += std::max(now - v.lastLookTime, 0.0f);
    v.leftSideAvoid = onLeft;
    v.viewSensorLateralOffsetTarget = onRight == onLeft ? 0.0f : onRight ? kAvoidOffset : -kAvoidOffset;
    if (best.found) {
        const bool same = v.ahead.found && v.ahead.vehicleId == best.vehicleId &&
                          v.ahead.isTrafficBarrier == best.isTrafficBarrier && v.ahead.isIACar == best.isIACar;
        const float dt = now - v.lastLookTime;
        best.speedToObstacle = same && dt > 0 ? (v.ahead.distance - best.distance) / dt * 3.6f : 0.0f;
        best.timeToImpact = best.speedToObstacle > 0 ? best.distance / (best.speedToObstacle / 3.6f) : 1e30f;
    }
    v.ahead = best;
    v.lastLookTime = now;
}

}  // namespace game
