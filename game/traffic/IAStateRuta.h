#pragma once

#include "engine/core/Core.h"

namespace game {

class IAVehicle;
class WaypointGame;

// The speed of an AI vehicle: the lane's speed while nothing is ahead, the obstacle ladders while the
// look-ahead sees something. Writes the vehicle's motor and brake inputs.
class IAStateRuta : public engine::Behaviour {
  public:
    enum class IAVehicleState { Normal = 0, ObstacleDetected = 1 };
    static constexpr float kWaypointTick = 0.05f;  // s
    static constexpr float kObstacleTick = 0.04f;  // s

    IAVehicle* myVehicle = nullptr;
    IAVehicleState curState = IAVehicleState::Normal;
    bool stateInitiated = false;

    void SetState(IAVehicleState state);
    void LateUpdate() override;

    // The hurry and the least front distance of a new driver.
    static void SetApuroDelConductor(IAVehicle& v);
    static float GetDesiredFrontDist(const IAVehicle& v);
    static constexpr float kPlanDecel = 2.0f;       // m/s² the driver plans to slow at for the nodes ahead
    static constexpr float kFullBrakeDecel = 6.0f;  // m/s² a traffic vehicle makes at full brake, about

    static constexpr float kCornerCut = 3.0f;          // m before a sharp bend where the vehicle starts to turn
    static constexpr float kCornerLateral = 2.5f;      // m/s² across the lane in a bend, as on the junctions' arcs
    static constexpr float kCornerLeastDegrees = 10.0f;  // degrees of bend below which a node is no corner

    // The speed, km/h, a bend of the lane at `next` between two straight segments is taken at,
    // rounded from kCornerCut m before the node; infinite for a gentle bend or an arc.
    static float CornerSpeed(const WaypointGame& cur, const WaypointGame& next, const WaypointGame& future);
    // The target speed, km/h: the next node's, and no more than lets it slow to the one after.
    static float TargetSpeed(IAVehicle& v);
    // The speed this driver takes on a node of `nodeSpeed` km/h.
    static float DriverSpeed(const IAVehicle& v, float nodeSpeed);
    // The speed, km/h, from which `nodeSpeed` is reached in `distance` m at the planned deceleration.
    static float ReachableSpeed(float nodeSpeed, float distance);
    // The deceleration, m/s², that takes `speed` down to `nodeSpeed` (both km/h) in `distance` m.
    static float NeededDecel(float speed, float nodeSpeed, float distance);
    // Metres to the node after the next one along the route; infinite without one.
    static float DistanceToFuture(const IAVehicle& v);
    // Motor input towards `target` from below.
    static void Accelerate(IAVehicle& v, float target);
    // Brake against an over-speed with `distance` m to go.
    static void OverSpeedLadder(IAVehicle& v, float target, float distance);

    static constexpr float kStopGap = 1.0f;         // m short of what lies ahead the driver means to stop
    static constexpr float kStandingKmh = 0.5f;     // km/h below which a vehicle stands
    static constexpr float kCrawlMargin = 1.0f;     // m beyond its front distance where a crawling vehicle stops
    static constexpr float kStopLeastDecel = 2.5f;  // m/s² of needed slowing below which the ladders alone act
    // m/s at which the vehicle closes on what lies ahead.
    static float ClosingSpeed(const IAVehicle& v);
    // Brakes at least as hard as stopping short of what lies ahead takes.
    static void StopShortOf(IAVehicle& v);

    void WaypointTick();
    void ObstacleTick();

  private:
    float timer_ = 0;  // s since the last tick
    bool measured_ = false, measured2_ = false;
    float measuredDistance_ = 0, measuredDistance2_ = 0;  // m
};

}  // namespace game
