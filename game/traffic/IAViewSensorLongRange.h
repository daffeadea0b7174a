#pragma once

#include "engine/math/Vector3.h"

namespace game {

class IAVehicle;
class TrafficManager2;
class WaypointGame;

// What lies ahead of an AI vehicle on its own lane: the other running vehicles, the player's rig and
// the stop lines that are down, measured along the next two segments of its route. It reads the
// lists the traffic manager keeps, so it costs a few dot products per thing and no physics query.
class IAViewSensorLongRange {
  public:
    static constexpr float kLookAhead = 70.0f;      // m
    static constexpr float kLaneHalfWidth = 1.5f;   // m off the rail that still counts as in lane
    static constexpr float kBarrierHalfWidth = 2.5f;  // m
    static constexpr float kPlayerHalfWidth = 2.6f;   // m off the rail where the player's rig is seen
    static constexpr float kAlongsideWidth = 4.2f;    // m to the side where the rig counts as alongside
    static constexpr float kAvoidOffset = 0.85f;      // m moved away from it
    static constexpr float kPlayerNearAhead = 18.0f;  // m in front, off its lane too, where the rig stops it
    static constexpr float kRigWait = 6.0f;  // s held back by a standing rig before it drives round it
    static constexpr float kRigNear = 30.0f; // m from the rig within which a vehicle still goes round it
    static constexpr float kBodyStep = 2.0f;   // m at most between two points tested along another vehicle
    static constexpr float kTrailerHalfLength = 6.5f;  // m, a traffic trailer's middle to either end
    static constexpr float kTrailerHalfWidth = 1.25f;  // m
    static constexpr float kPassMargin = 0.4f;  // m kept between two bodies passing side by side
    static constexpr float kSameWayDot = 0.7f;  // cosine: another heading closer than this goes the same way
    // A line set back from its way that comes down as a slow vehicle's middle has just passed it
    // still holds it (the line's holdOver says how far past).
    static constexpr float kLineHoldKmh = 5.0f;  // km/h below which a vehicle can stop at once

    // The route ahead as up to two pieces, straight or along a curve node's arc, and a flat box
    // (m, world) around every point that can lie on it.
    struct Piece {
        engine::Vector3 from, to;  // m, world, flat
        const WaypointGame* curve = nullptr;
    };
    struct Route {
        Piece pieces[2];
        int count = 0;
        engine::Vector3 boxMin, boxMax;  // m, world, flat
        // Whether everything within `reach` (m) of `centre` is off the route, lanes and all.
        bool Misses(const engine::Vector3& centre, float reach) const;
    };
    static Route RouteOf(const IAVehicle& v);
    static float AlongRoute(const Route& route, const engine::Vector3& point, float halfWidth);

    // Fills the vehicle's `ahead`.
    static void Look(IAVehicle& v, const TrafficManager2& manager);
    // Distance along the route from the vehicle's front to `point` when it lies in the lane within
    // `halfWidth`, else a negative number.
    static float AlongRoute(const IAVehicle& v, const engine::Vector3& point, float halfWidth);
};

}  // namespace game
