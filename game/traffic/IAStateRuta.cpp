#include "game/traffic/IAStateRuta.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void ClampInputs(IAVehicle& v) {
    v.motorInput = Clamp01(v.motorInput);
    v.brakeInput = Clamp01(v.brakeInput);
}

bool Held(const IAVehicle& v) { return v.hasCrashed || v.hasMissedTrack || v.chargingFuel || v.parking; }

float StraightDistanceToNext(const IAVehicle& v) {
    if (!v.nextWaypoint) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(v.transform()->position(), v.nextWaypoint->transform()->position());
}

}  // namespace

void IAStateRuta::SetApuroDelConductor(IAVehicle& v) {
    switch (v.vehicleType) {
        case IAVehicle::VehicleType::Auto: v.apuroDelConductor = engine::Random::Range(-0.2f, 1.0f); break;
        case IAVehicle::VehicleType::Camion: v.apuroDelConductor = engine::Random::Range(-1.0f, 0.5f); break;
        case IAVehicle::VehicleType::Colectivo: v.apuroDelConductor = engine::Random::Range(-1.0f, 0.0f); break;
    }
    v.randomMinDesiredFrontDist = engine::Random::Range(1.5f, 2.5f);
}

float IAStateRuta::GetDesiredFrontDist(const IAVehicle& v) {
    return std::clamp(0.4f * v.curSpeed, v.randomMinDesiredFrontDist, 35.0f);
}

float IAStateRuta::DriverSpeed(const IAVehicle& v, float nodeSpeed) {
    return (nodeSpeed + nodeSpeed * v.apuroDelConductor / 5.0f) / (v.leftSideAvoid ? 5.0f : 1.0f);
}

float IAStateRuta::ReachableSpeed(float nodeSpeed, float distance) {
    const float at = std::max(nodeSpeed, 0.0f) / 3.6f;
    return std::sqrt(at * at + 2.0f * kPlanDecel * std::max(distance, 0.0f)) * 3.6f;
}

float IAStateRuta::NeededDecel(float speed, float nodeSpeed, float distance) {
    const float now = speed / 3.6f, at = std::max(nodeSpeed, 0.0f) / 3.6f;
    if (now <= at) return 0.0f;
    return (now * now - at * at) / (2.0f * std::max(distance, 0.5f));
}

float IAStateRuta::DistanceToFuture(const IAVehicle& v) {
    if (!v.nextWaypoint || !v.futureWaypoint || v.futureWaypoint == v.nextWaypoint)
        return std::numeric_limits<float>::infinity();
    return StraightDistanceToNext(v) + engine::Vector3::Distance(v.nextWaypoint->transform()->position(),
                                                                 v.futureWaypoint->transform()->position());
}

float IAStateRuta::CornerSpeed(const WaypointGame& cur, const WaypointGame& next, const WaypointGame& future) {
    auto curve = [](const WaypointGame& w) { return w.isCurve && w.wpCurveCenter && w.curveRadius != 0; };
    if (curve(cur) || curve(next)) return std::numeric_limits<float>::infinity();  // an arc carries its own speed
    auto flat = [](engine::Vector3 d) {
        d.y = 0;
        const float m = d.magnitude();
        return m < 1e-3f ? engine::Vector3::zero() : d / m;
    };
    const engine::Vector3 in = flat(next.transform()->position() - cur.transform()->position());
    const engine::Vector3 out = flat(future.transform()->position() - next.transform()->position());
    const float cosine = engine::Vector3::Dot(in, out);
    if (in.sqrMagnitude() == 0 || out.sqrMagnitude() == 0 || cosine > std::cos(kCornerLeastDegrees / 57.29578f))
        return std::numeric_limits<float>::infinity();
    const float half = 0.5f * std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float radius = kCornerCut / std::max(std::tan(half), 1e-3f);
    return std::sqrt(kCornerLateral * radius) * 3.6f;
}

float IAStateRuta::TargetSpeed(IAVehicle& v) {
    float t = DriverSpeed(v, v.nextWPSpeed);
    // A sharp bend of the lane at the next node, between two straight segments (a site's drive
    // turning onto its driveway): taken at the lane's speed the vehicle swung wide across the lane
    // beside it, into the queue coming in.
    if (v.curWaypoint && v.nextWaypoint && v.futureWaypoint && v.futureWaypoint != v.nextWaypoint)
        if (const float c = CornerSpeed(*v.curWaypoint, *v.nextWaypoint, *v.futureWaypoint); std::isfinite(c))
            t = std::min(t, ReachableSpeed(c, StraightDistanceToNext(v) - kCornerCut));
    // In a turn's arc the arc's own speed holds until its end: the node ahead is the exit lane's,
    // and taking its speed there sped the vehicle up halfway round and swung it wide.
    if (const WaypointGame* cur = v.curWaypoint.get(); cur && cur->isCurve && cur->wpCurveCenter && cur->curveRadius != 0)
        t = std::min(t, DriverSpeed(v, v.curWPSpeed));
    // A slower node after the next one (a turn past a junction's approach) is taken into account now:
    // a short approach leaves no room to slow down once on it.
    if (const float d = DistanceToFuture(v); std::isfinite(d))
        t = std::min(t, ReachableSpeed(DriverSpeed(v, float(v.futureWaypoint->velocidad)), d));
    // A rig going down a slope takes it at half speed.
    if (v.iATrailer && v.frontTilt < -2.5f) t = std::clamp(t, 0.0f, 0.5f * t);
    v.targetSpeedBasedOnWP = t;
    return t;
}

void IAStateRuta::Accelerate(IAVehicle& v, float target) {
    const float s = Clamp01((target - v.curSpeed) / 3.0f);
    const float f = v.curSpeed > 3.0f ? v.accelTargetMax : 1.3f;
    const float accelTarget = s * f;
    v.motorInput = accelTarget == 0.0f ? 0.0f : Clamp01(1.0f - std::max(v.curAccel, 0.0f) / accelTarget);
    v.brakeInput = 0;
}

void IAStateRuta::OverSpeedLadder(IAVehicle& v, float target, float distance) {
    const float e = (v.curSpeed - target) / std::clamp(distance, 1.0f, 100.0f);
    v.motorInput = 0;
    v.brakeInput = e < 0.75f ? 0.0f : e < 1.5f ? 0.05f : e < 2.0f ? 0.1f : 0.15f;
    // The ladder slows gently; too fast for the next nodes to be reached at their speed by it, the
    // driver brakes as hard as it takes.
    float needed = NeededDecel(v.curSpeed, DriverSpeed(v, v.nextWPSpeed), StraightDistanceToNext(v));
    if (const float d = DistanceToFuture(v); std::isfinite(d))
        needed = std::max(needed, NeededDecel(v.curSpeed, DriverSpeed(v, float(v.futureWaypoint->velocidad)), d));
    if (v.curWaypoint && v.nextWaypoint && v.futureWaypoint && v.futureWaypoint != v.nextWaypoint)
        if (const float c = CornerSpeed(*v.curWaypoint, *v.nextWaypoint, *v.futureWaypoint); std::isfinite(c))
            needed = std::max(needed, NeededDecel(v.curSpeed, c, StraightDistanceToNext(v) - kCornerCut));
    if (needed > kPlanDecel) v.brakeInput = std::max(v.brakeInput, Clamp01(needed / kFullBrakeDecel));
}

void IAStateRuta::SetState(IAVehicleState state) {
    curState = state;
    stateInitiated = false;
}

void IAStateRuta::LateUpdate() {
    IAVehicle* v = myVehicle;
    if (!v || !v->running()) return;
    const bool obstacles = v->ahead.found;
    if (curState == IAVehicleState::Normal && obstacles) {
        SetState(IAVehicleState::ObstacleDetected);
        return;
    }
    if (curState == IAVehicleState::ObstacleDetected && !obstacles) {
        SetState(IAVehicleState::Normal);
        return;
    }
    if (!stateInitiated) {
        stateInitiated = true;
        timer_ = 1e9f;  // the routine's first tick runs now
        measured_ = measured2_ = false;
    }
    timer_ += engine::Time::deltaTime();
    const float tick = curState == IAVehicleState::Normal ? kWaypointTick : kObstacleTick;
    if (timer_ < tick) return;
    timer_ = timer_ > 1e8f ? 0.0f : timer_ - tick;
    if (curState == IAVehicleState::Normal)
        WaypointTick();
    else
        ObstacleTick();
}

void IAStateRuta::WaypointTick() {
    IAVehicle& v = *myVehicle;
    v.desiredFrontDist = GetDesiredFrontDist(v);
    if (!v.nextWaypoint) return;
    const float t = TargetSpeed(v);
    if (Held(v)) {
        v.motorInput = 0;
        v.brakeInput = 1;
    } else if (v.curSpeed < t) {
        Accelerate(v, t);
    } else {
        OverSpeedLadder(v, t, v.distanceCur_NextWP);
    }
    ClampInputs(v);
}

void IAStateRuta::ObstacleTick() {
    IAVehicle& v = *myVehicle;
    const float f = v.desiredFrontDist = GetDesiredFrontDist(v);
    const float t = TargetSpeed(v);
    const float d = v.ahead.distance;
    const float tti = v.ahead.timeToImpact;
    if (Held(v) || d < 0.5f * f) {
        // Close behind, or held: a brake that grows with speed, and a firm one at a standstill.
        measured_ = measured2_ = false;
        v.motorInput = 0;
        v.brakeInput = std::max(-v.pidBrake.Update(0, v.curSpeed, 2.0f * engine::Time::deltaTime()),
                                v.curSpeed < 3.0f ? 1.0f : 0.0f);
    } else if (tti >= 5.0f) {
        if (v.curSpeed < t && d > f) {
            Accelerate(v, t);
            measured_ = measured2_ = false;
        } else if (v.curSpeed > t) {
            measured2_ = false;
            if (!measured_) {
                measuredDistance_ = StraightDistanceToNext(v);
                measured_ = true;
            }
            OverSpeedLadder(v, t, measuredDistance_);
        } else if (d < f) {
            v.motorInput = v.brakeInput = 0;
            measured_ = measured2_ = false;
        }
    } else if (tti >= 2.5f) {
        if (v.curSpeed < t && d > f) {
            v.motorInput = v.brakeInput = 0;
            measured_ = measured2_ = false;
        } else if (d < f) {
            v.motorInput = 0;
            v.brakeInput = tti > 4.5f ? 0.05f : tti > 3.5f ? 0.1f : tti > 3.0f ? 0.15f : 0.2f;
            measured_ = measured2_ = false;
        } else if (v.curSpeed > t) {
            measured_ = false;
            if (!measured2_) {
                measuredDistance2_ = StraightDistanceToNext(v);
                measured2_ = true;
            }
            OverSpeedLadder(v, t, measuredDistance2_);
        }
    } else {
        measured_ = measured2_ = false;
        v.motorInput = 0;
        v.brakeInput = tti > 2.0f ? 0.1f : tti > 1.5f ? 0.3f : tti > 1.2f ? 0.6f : 1.0f;
    }
    StopShortOf(v);
    ClampInputs(v);
}

float IAStateRuta::ClosingSpeed(const IAVehicle& v) {
    float closing = std::max(v.ahead.speedToObstacle, 0.0f) / 3.6f;
    // A stop line stands, and another vehicle moves as fast as it moves along this one's way: known
    // at once, where the measured closing speed needs two looks at the same thing.
    float along = 0;
    if (v.ahead.isIACar && v.trafficManager)
        if (const IAVehicle* other = v.trafficManager->Running(v.ahead.vehicleId))
            along = std::max(other->curSpeed * v.ahead.obstacleAlignmentDot, 0.0f);
    if (v.ahead.isTrafficBarrier || v.ahead.isIACar) closing = std::max(closing, (v.curSpeed - along) / 3.6f);
    return closing;
}

void IAStateRuta::StopShortOf(IAVehicle& v) {
    // The ladders go by the time to impact alone: closing on something near at town speeds they
    // braked too gently and ran into it. The brake is at least what stops short of it.
    // A standing one needs nothing more: the ladders start it again when the way clears.
    if (Held(v) || !v.ahead.found || v.curSpeed < kStandingKmh) return;
    const float closing = ClosingSpeed(v);  // m/s
    if (closing <= 0.0f) return;
    // Crawling up within a metre of its front distance, it stops there: the ladders let it coast on
    // at a walk for many seconds.
    if (v.curSpeed < 3.0f && v.ahead.distance <= v.desiredFrontDist + kCrawlMargin) {
        v.motorInput = 0;
        v.brakeInput = 1;
        return;
    }
    if (closing <= 0.3f) return;
    const float room = v.ahead.distance - kStopGap;  // m
    const float needed = room > 0.1f ? closing * closing / (2.0f * room) : kFullBrakeDecel;
    if (needed < kStopLeastDecel) return;
    v.motorInput = 0;
    v.brakeInput = std::max(v.brakeInput, Clamp01(needed / kFullBrakeDecel));
}

}  // namespace game
