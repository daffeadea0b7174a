#pragma once

// A test tool that drives the level's truck along a path as a player would: steering, throttle and
// brake through the truck's own input, never by moving the truck. It follows the path by pure
// pursuit (aim at a point a little ahead, steer on the arc that meets it) and holds a speed that
// drops for bends and for the end of the path, where it brakes to a stop.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/Vehicle.h"

class ScriptedDriver {
  public:
    // Where a point of the path is now, in the world (map points move with the floating origin).
    using ToWorld = std::function<engine::Vector3(const engine::Vector3&)>;

    ScriptedDriver(game::Vehicle& truck, std::shared_ptr<game::ScriptedTruckInput> input, ToWorld toWorld)
        : truck_(truck), input_(std::move(input)), toWorld_(std::move(toWorld)) {
        input_->held.throttleType = game::InputType::Analog;
        input_->held.brakeType = game::InputType::Analog;
    }

    float cruiseKmh = 40.0f;  // on straight road
    float bendKmh = 14.0f;    // through the sharpest bends
    float finalKmh = 6.0f;    // over the last metres before the stop
    float stopWithin = 1.0f;  // m from the last point that count as arrived
    float slowFor = 25.0f;    // m before the end driven at finalKmh
    // Metres free ahead on the truck's way (the traffic it follows); none: an empty road.
    std::function<float()> gapAhead;
    float keepGap = 10.0f;    // m left behind the traffic ahead
    // The indicator switch, worked as a player does for a turn ahead: once a turn of more than
    // 50° lies within 40 m, the side it turns to; the lamps cancel it after the turn.
    std::function<void(game::TurnSignal)> signal;
    static constexpr float kSignalTurn = 50.0f;    // degrees within the look that count as a turn
    static constexpr float kSignalWithin = 40.0f;  // m ahead

    // Another road user as the driver sees it through the windscreen and the mirrors.
    struct Seen {
        engine::Vector3 at;       // world, its middle
        engine::Vector3 heading;  // world, unit
        float rearLength = 0;     // m from its middle to its tail
        float speed = 0;          // m/s
        // The lane node it drives for next: one about to come into the way is yielded to.
        std::optional<engine::Vector3> bound;
    };
    static constexpr float kLookAlong = 80.0f;   // m of the path ahead that is watched
    static constexpr float kLaneHalf = 2.5f;     // m either side of the path that is the truck's way
    static constexpr float kNose = 4.0f;         // m from the truck's middle to its nose
    static constexpr float kSameWay = 0.5f;      // cosine: a heading closer than this to the path's goes its way
    static constexpr float kMergeWay = 0.8f;     // cosine: one coming into the way runs along it there
    static constexpr float kYieldSeconds = 4.0f; // s: one reaching the way within this is waited for
    static constexpr float kYieldWithin = 30.0f; // m of the way ahead where one coming into it is waited for

    // Metres from the nose to the nearest of `others` on the way ahead: `way` runs from the truck's
    // middle along the path (world, flat). The way follows the path's bends: a car in a roundabout's
    // ring ahead stands off the line straight ahead. One coming into the way ahead soon, as a car
    // in the ring comes up to the entry, is waited for too. Far when there is none.
    static float GapAlong(const std::vector<engine::Vector3>& way, const std::vector<Seen>& others) {
        float best = 1e9f;
        if (way.size() < 2) return best;
        const engine::Vector3 fwd = Flat(way[1] - way[0]).normalized();
        for (const Seen& o : others) {
            engine::Vector3 dir;
            const float along = Along(way, o.at, &dir);
            if (along >= 0 && Dot(o.heading, dir) >= kSameWay) best = std::min(best, along - kNose - o.rearLength);
            // Coming into the way ahead of the truck, not following it.
            if (!o.bound || o.speed < 1.0f || along >= 0 || Dot(o.at - way[0], fwd) <= 0) continue;
            const float boundAlong = Along(way, *o.bound, &dir);
            if (boundAlong < 0 || boundAlong > kYieldWithin) continue;
            const engine::Vector3 to = Flat(*o.bound - o.at);
            const float far = to.magnitude();
            if (far < 0.5f || far / o.speed > kYieldSeconds || Dot(to / far, dir) < kMergeWay) continue;
            best = std::min(best, boundAlong - kNose);
        }
        return best;
    }

    // The way ahead as GapAlong takes it: the truck's middle, then the path's points still ahead,
    // to kLookAlong.
    std::vector<engine::Vector3> WayAhead() const {
        std::vector<engine::Vector3> way{Flat(truck_.transform()->position())};
        float walked = 0;
        for (size_t i = next_; i < path_.size() && walked < kLookAlong; ++i) {
            way.push_back(Flat(World(i)));
            walked += (way.back() - way[way.size() - 2]).magnitude();
        }
        // Past the last point the way runs on straight.
        if (way.size() >= 2 && walked < kLookAlong) {
            const engine::Vector3 dir = (way.back() - way[way.size() - 2]).normalized();
            way.push_back(way.back() + dir * (kLookAlong - walked));
        } else if (way.size() == 1) {
            way.push_back(way[0] + Flat(truck_.transform()->forward()).normalized() * kLookAlong);
        }
        return way;
    }

    // The path in map coordinates, in driving order.
    void SetPath(std::vector<engine::Vector3> mapPoints) {
        path_ = std::move(mapPoints);
        next_ = 0;
    }

    // Metres left to the end of the path along it.
    float Remaining() const {
        if (path_.empty()) return 0;
        const engine::Vector3 at = Flat(truck_.transform()->position());
        float left = (Flat(World(next_)) - at).magnitude();
        for (size_t i = next_ + 1; i < path_.size(); ++i)
            left += (Flat(World(i)) - Flat(World(i - 1))).magnitude();
        return left;
    }
    bool Arrived() const { return Remaining() < stopWithin && truck_.kmhRigidbody < 0.5f; }

    // This frame's controls.
    void Step() {
        if (path_.empty()) return;
        const engine::Vector3 at = Flat(truck_.transform()->position());
        // Points passed, or within reach sideways, are done.
        while (next_ + 1 < path_.size() && Passed(at, next_)) ++next_;
        const float speed = truck_.kmhRigidbody;
        const float lookAhead = std::clamp(speed / 3.6f * 1.1f, 5.0f, 14.0f);
        const engine::Vector3 aim = AimPoint(at, lookAhead);
        const engine::Vector3 fwd = Flat(truck_.transform()->forward()).normalized();
        const engine::Vector3 to = aim - at;
        const float alpha =
            engine::Vector3::SignedAngle(fwd, to, engine::Vector3::up()) * 3.14159265f / 180.0f;
        const float distance = std::max(to.magnitude(), 1.0f);
        const float steer = std::atan(2.0f * Wheelbase() * std::sin(alpha) / distance) * 180.0f / 3.14159265f;
        input_->held.steerInput = std::clamp(steer / float(truck_.chasis.maxSteerAngle), -1.0f, 1.0f);

        const float remaining = Remaining();
        const float bend = std::abs(alpha) * 180.0f / 3.14159265f;
        float target = bend > 25.0f ? bendKmh : bend > 10.0f ? (bendKmh + cruiseKmh) / 2 : cruiseKmh;
        target = std::min(target, BendAhead());
        // Brake to arrive: about 1 m/s² from the cruise.
        target = std::min(
            target, std::max(finalKmh, std::sqrt(2.0f * 1.0f * std::max(remaining - 3.0f, 0.0f)) * 3.6f));
        if (remaining < slowFor) target = std::min(target, finalKmh);
        if (remaining < stopWithin) target = 0;
        // Behind traffic: slow to stop short of it, as a driver watching the road does.
        if (gapAhead) {
            const float gap = gapAhead() - keepGap;
            if (gap < 30.0f) target = std::min(target, gap <= 0 ? 0.0f : std::sqrt(2.0f * 1.5f * gap) * 3.6f);
        }
        if (signal) {
            const float turn = TurnAhead(kSignalWithin);
            if (!signalling_ && std::abs(turn) > kSignalTurn) {
                signal(turn > 0 ? game::TurnSignal::Right : game::TurnSignal::Left);
                signalling_ = true;
            } else if (signalling_ && std::abs(turn) < kSignalTurn / 2) {
                signalling_ = false;  // that turn is behind
            }
        }
        const float error = target - speed;
        if (target <= 0.0f) {
            input_->held.throttleInput = 0;
            input_->held.brakeInput = 0.6f;
        } else if (error >= -1.0f) {
            input_->held.throttleInput = std::clamp(0.25f + 0.08f * error, 0.0f, 0.9f);
            input_->held.brakeInput = 0;
        } else {
            input_->held.throttleInput = 0;
            input_->held.brakeInput = std::clamp(-0.05f * error, 0.05f, 0.7f);
        }
    }

    // Stands on the brake with the wheels straight.
    void Hold() {
        input_->held.throttleInput = 0;
        input_->held.brakeInput = 0.8f;
        input_->held.steerInput = 0;
    }

    size_t next() const { return next_; }

  private:
    static engine::Vector3 Flat(const engine::Vector3& v) { return engine::Vector3(v.x, 0, v.z); }
    static float Dot(const engine::Vector3& a, const engine::Vector3& b) { return a.x * b.x + a.z * b.z; }

    // Metres along `way` to the place nearest `point` within kLaneHalf of it, with the way's
    // direction there; negative when it lies off the way.
    static float Along(const std::vector<engine::Vector3>& way, const engine::Vector3& point, engine::Vector3* dir) {
        const engine::Vector3 p = Flat(point);
        float walked = 0;
        for (size_t i = 0; i + 1 < way.size() && walked < kLookAlong; ++i) {
            const engine::Vector3 seg = way[i + 1] - way[i];
            const float len = seg.magnitude();
            if (len < 1e-3f) continue;
            const engine::Vector3 d = seg / len;
            const engine::Vector3 rel = p - way[i];
            const float t = Dot(rel, d);
            // Round a bend the point may lie just before the segment's start; one on a joint
            // belongs to the segment after it, whose way it shows.
            const bool last = i + 2 >= way.size();
            if (t >= (i == 0 ? 0.0f : -1.0f) && (last ? t <= len : t < len) &&
                std::fabs(rel.x * d.z - rel.z * d.x) <= kLaneHalf) {
                if (dir) *dir = d;
                return walked + std::max(t, 0.0f);
            }
            walked += len;
        }
        return -1.0f;
    }
    engine::Vector3 World(size_t i) const { return toWorld_(path_[i]); }

    bool Passed(const engine::Vector3& at, size_t i) const {
        const engine::Vector3 a = Flat(World(i));
        const engine::Vector3 b = Flat(World(i + 1));
        const engine::Vector3 seg = b - a;
        // Beyond the point along the next segment.
        return engine::Vector3::Dot(at - a, seg) > 0.0f || (at - a).magnitude() < 2.0f;
    }

    // The point `lookAhead` metres on from the truck's nearest place on the path.
    engine::Vector3 AimPoint(const engine::Vector3& at, float lookAhead) const {
        engine::Vector3 from = at;
        float left = lookAhead;
        for (size_t i = next_; i < path_.size(); ++i) {
            const engine::Vector3 p = Flat(World(i));
            const float d = (p - from).magnitude();
            if (d >= left) return from + (p - from) * (left / d);
            left -= d;
            from = p;
        }
        // Past the end: aim on along the last segment, so the wheels stay straight while stopping.
        if (path_.size() >= 2) {
            const engine::Vector3 last = Flat(World(path_.size() - 1));
            const engine::Vector3 dir = (last - Flat(World(path_.size() - 2))).normalized();
            return last + dir * std::max(left, 2.0f);
        }
        return Flat(World(path_.size() - 1));
    }

    // The speed for the sharpest turn of the path within the next 40 m.
    float BendAhead() const {
        float slowest = cruiseKmh;
        float travelled = 0;
        for (size_t i = std::max<size_t>(next_, 1); i + 1 < path_.size() && travelled < 40.0f; ++i) {
            const engine::Vector3 a = Flat(World(i - 1)), b = Flat(World(i)), c = Flat(World(i + 1));
            travelled += (b - a).magnitude();
            const float turn = std::abs(engine::Vector3::SignedAngle(b - a, c - b, engine::Vector3::up()));
            if (turn > 30.0f)
                slowest = std::min(slowest, bendKmh);
            else if (turn > 12.0f)
                slowest = std::min(slowest, (bendKmh + cruiseKmh) / 2);
        }
        return slowest;
    }

    // Degrees the path turns within the next `within` m, positive to the right.
    float TurnAhead(float within) const {
        float turn = 0, travelled = 0;
        for (size_t i = std::max<size_t>(next_, 1); i + 1 < path_.size() && travelled < within; ++i) {
            const engine::Vector3 a = Flat(World(i - 1)), b = Flat(World(i)), c = Flat(World(i + 1));
            travelled += (c - b).magnitude();
            turn += engine::Vector3::SignedAngle(b - a, c - b, engine::Vector3::up());
        }
        return turn;
    }

    float Wheelbase() const {
        const auto& axles = truck_.chasis.axles;
        if (axles.size() < 2 || !axles.front().go || !axles.back().go) return 4.0f;
        return std::max(2.5f,
                        (axles.front().go->transform()->position() - axles.back().go->transform()->position())
                            .magnitude());
    }

    game::Vehicle& truck_;
    std::shared_ptr<game::ScriptedTruckInput> input_;
    ToWorld toWorld_;
    std::vector<engine::Vector3> path_;
    size_t next_ = 0;
    bool signalling_ = false;
};
