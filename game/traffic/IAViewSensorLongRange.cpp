#include "game/traffic/IAViewSensorLongRange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

using engine::Vector3;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

}  // namespace

IAViewSensorLongRange::Route IAViewSensorLongRange::RouteOf(const IAVehicle& v) {
    // The route ahead as up to two pieces: from the vehicle to its next node, then on to the one
    // after; a piece that starts on a curve node follows its arc. A junction's turn bulges up to
    // 2.6 m off the line between its ends, so a look along that line missed a car standing in it.
    Route route;
    Piece* pieces = route.pieces;
    int& n = route.count;
    const Vector3 here = Flat(v.transform()->position());
    const WaypointGame* next = v.nextWaypoint.get();
    const WaypointGame* future = v.futureWaypoint.get();
    auto curveOf = [](const WaypointGame* w) {
        return w && w->isCurve && w->wpCurveCenter && w->curveRadius != 0 ? w : nullptr;
    };
    if (next) {
        pieces[n++] = {here, Flat(next->transform()->position()), curveOf(v.curWaypoint.get())};
        if (future && future != next)
            pieces[n++] = {Flat(next->transform()->position()), Flat(future->transform()->position()), curveOf(next)};
    } else {
        pieces[n++] = {here, here + Flat(v.transform()->forward()) * kLookAhead, nullptr};
    }
    // The box no point further off than a lane's width from the pieces leaves: each piece's
    // ends, an arc's whole circle and the look on beyond the last node.
    Vector3& lo = route.boxMin;
    Vector3& hi = route.boxMax;
    lo = hi = here;
    auto grow = [&](const Vector3& p) {
        lo = Vector3(std::min(lo.x, p.x), 0, std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), 0, std::max(hi.z, p.z));
    };
    for (int i = 0; i < n; ++i) {
        const Piece& piece = pieces[i];
        if (piece.curve) {
            const Vector3 c = Flat(piece.curve->wpCurveCenter->position());
            const float r = std::fabs(piece.curve->curveRadius);
            grow(c - Vector3(r, 0, r));
            grow(c + Vector3(r, 0, r));
            grow(piece.to - Vector3(kLookAhead, 0, kLookAhead));
            grow(piece.to + Vector3(kLookAhead, 0, kLookAhead));
            continue;
        }
        const Vector3 dir = piece.to - piece.from;
        const float len = dir.magnitude();
        if (len < 1e-3f) continue;
        grow(piece.from - dir * (0.5f / len));
        grow(piece.to + dir * (0.5f / len));
        if (i + 1 >= n) grow(piece.from + dir * (kLookAhead / len));
    }
    return route;
}

bool IAViewSensorLongRange::Route::Misses(const Vector3& centre, float reach) const {
    // A metre more for the rounding of the tests along the pieces.
    const float r = reach + 1.0f;
    return centre.x < boxMin.x - r || centre.x > boxMax.x + r || centre.z < boxMin.z - r || centre.z > boxMax.z + r;
}

float IAViewSensorLongRange::AlongRoute(const IAVehicle& v, const Vector3& point, float halfWidth) {
    return AlongRoute(RouteOf(v), point, halfWidth);
}

float IAViewSensorLongRange::AlongRoute(const Route& route, const Vector3& point, float halfWidth) {
    const Piece* pieces = route.pieces;
    const int n = route.count;
    const Vector3 p = Flat(point);
    float walked = 0;
    for (int i = 0; i < n && walked < kLookAhead; ++i) {
        const Piece& piece = pieces[i];
        const bool last = i + 1 >= n;
        if (piece.curve) {
            const Vector3 c = Flat(piece.curve->wpCurveCenter->position());
            const float radius = std::fabs(piece.curve->curveRadius);
            const Vector3 a = piece.from - c, b = piece.to - c, q = p - c;
            auto angle = [](const Vector3& u, const Vector3& w) {
                return std::atan2(u.x * w.z - u.z * w.x, u.x * w.x + u.z * w.z);
            };
            const float sweep = angle(a, b), at = angle(a, q);
            const float len = std::fabs(sweep) * radius;
            const float slack = 0.5f / radius;  // the half metre either end the straight pieces allow
            const bool within = at * sweep >= 0 ? std::fabs(at) <= std::fabs(sweep) + slack : std::fabs(at) <= (i == 0 ? 0.0f : slack);
            if (within && std::fabs(q.magnitude() - radius) <= halfWidth)
                return walked + std::max(at * (sweep < 0 ? -1.0f : 1.0f), 0.0f) * radius;
            walked += len;
            if (!last) continue;
            // Beyond the last node the look goes on straight along the arc's end.
            Vector3 out(b.z, 0, -b.x);
            if (out.x * (b.x - a.x) + out.z * (b.z - a.z) < 0) out = -out;
            const float m = out.magnitude();
            if (m < 1e-3f) continue;
            out = out / m;
            const Vector3 rel = p - piece.to;
            const float t = Vector3::Dot(rel, out);
            if (t >= 0 && t <= kLookAhead - walked && std::fabs(rel.x * out.z - rel.z * out.x) <= halfWidth)
                return walked + t;
            continue;
        }
        Vector3 dir = piece.to - piece.from;
        const float len = dir.magnitude();
        if (len < 1e-3f) continue;
        dir = dir / len;
        const Vector3 rel = p - piece.from;
        const float t = Vector3::Dot(rel, dir);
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
    const Route route = RouteOf(v);
    auto consider = [&](const Vector3& at, float rearLength, float halfWidth, const Vector3& otherForward, bool car,
                        bool barrier, int id) {
        const float along = AlongRoute(route, at, halfWidth);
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
    // Another vehicle is tested at points along its length, bumper to bumper: one standing across
    // the lane in a turn, or a trailer angled behind its truck, has its middle off the lane while
    // its body blocks it, and a look at the middle alone drove into it. One heading the same way is
    // tested along both its sides against the width this one sweeps: a van queued on a lane forking
    // off close beside this one has its middle off the rail and its side in the way.
    const float sweep = v.halfWidth + kPassMargin;
    auto considerBody = [&](const engine::Transform* t, float front, float rear, float halfWidth, int id) {
        const Vector3 at = t->position(), along = t->forward();
        // Every point tested lies within its length and width of its middle, and counts only
        // within the widest lane below of the route.
        const float widest = std::max({kLaneHalfWidth, sweep, v.halfWidth});
        if (route.Misses(Flat(at), std::max(front, rear) + halfWidth + widest)) return;
        const bool sameWay = Vector3::Dot(forward, along) > kSameWayDot;
        const Vector3 side = Vector3(along.z, 0, -along.x).normalized() * halfWidth;
        const int n = std::max(1, int(std::ceil((front + rear) / kBodyStep)));
        for (int i = 0; i <= n; ++i) {
            const Vector3 p = at + along * (front - (front + rear) * float(i) / float(n));
            consider(p, 0.0f, kLaneHalfWidth, along, true, false, id);
            // Across the way, a corner of one turning off reaches into it; without the margin, a
            // car waiting at its line beside a turn is not in the way of one swinging past it.
            const float width = sameWay ? sweep : v.halfWidth;
            consider(p + side, 0.0f, width, along, true, false, id);
            consider(p - side, 0.0f, width, along, true, false, id);
        }
    };
    // Beyond the look-ahead and the longest body, a vehicle cannot lie on the route.
    const Vector3 here = v.transform()->position();
    constexpr float kReach = kLookAhead + 2 * kTrailerHalfLength + 8.0f;  // m
    for (IAVehicle* other : manager.runningVehicles()) {
        if (other == &v || !other) continue;
        if ((other->transform()->position() - here).sqrMagnitude() > kReach * kReach) continue;
        considerBody(other->transform(), other->halfLength, other->rearLength, other->halfWidth, other->id);
        if (IATrailer* t = other->iATrailer.get()) considerBody(t->transform(), kTrailerHalfLength, kTrailerHalfLength, kTrailerHalfWidth, other->id);
    }
    // Alongside: the player's rig beside it pushes it off its rail, away from the rig.
    bool onRight = false, onLeft = false;
    // A rig that stands holds it back only for a while: then it goes round it, keeping clear of it
    // only where the rig stands in its own lane.
    const bool rigStands = !manager.playerMoving();
    const bool goRound = rigStands && v.rigHoldSeconds > kRigWait;
    bool nearRig = false, heldByRig = false;
    const float nearRig2 = kRigNear * kRigNear;
    // The player's rig is tested at points along its length, bumper to tail of each piece,
    // and over a wider corridor: a player does not keep to the rail.
    for (const TrafficManager2::PlayerPiece& piece : manager.playerPieces()) {
        if (!piece.transform) continue;
        const Vector3 along = piece.transform->forward();
        piece.ForEachPoint([&](const Vector3& point) {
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
        });
    }
    for (TrafficBarrier* barrier : manager.barriers()) {
        if (!barrier->blocking()) continue;
        const Vector3 at = barrier->transform()->position();
        // Off the route's box, the line is off the route whatever its turn and facing.
        if (route.Misses(Flat(at), kBarrierHalfWidth)) continue;
        // A turn's yield line is seen from the node before the turn on: seen only from the turn's
        // own node, a car at speed came on it too late to stop and took the turn into a vehicle
        // turning the same way from the other side, nose to nose for good.
        // It still counts once the turn is the vehicle's own node: that node is taken a few metres
        // short of it, and a van waiting there with its nose on the line drove on into the one
        // crossing its way.
        if (const WaypointGame* turn = barrier->onlyFor.get();
            turn && v.nextWaypoint.get() != turn && v.futureWaypoint.get() != turn && v.curWaypoint.get() != turn)
            continue;
        const Vector3 f = barrier->transform()->forward();
        // A stop line counts only for the traffic it faces.
        if (Vector3::Dot(forward, f) < 0.1f) continue;
        const float before = bestDistance;
        consider(at, 0.0f, kBarrierHalfWidth, f, false, true, -1);
        if (bestDistance < before || barrier->holdOver <= 0 || v.curSpeed >= kLineHoldKmh) continue;
        // Stopped with its middle just over a line that came down under its nose, it stays there:
        // creeping on, it lost sight of the line and pulled out in front of the through traffic.
        const Vector3 rel = Flat(at - here);
        const float over = -Vector3::Dot(rel, Flat(forward));
        if (over <= 0 || over > barrier->holdOver || std::fabs(rel.x * forward.z - rel.z * forward.x) > kBarrierHalfWidth)
            continue;
        const float d = -over - v.halfLength;
        if (d >= bestDistance) continue;
        bestDistance = d;
        best = {};
        best.found = true;
        best.isTrafficBarrier = true;
        best.vehicleId = -1;
        best.distance = 0;
        best.obstacleAlignmentDot = Vector3::Dot(forward, f);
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
