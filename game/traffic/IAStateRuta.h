#pragma once

#include "engine/core/Core.h"

namespace game {

class IAVehicle;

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
    // The target speed, km/h.
    static float TargetSpeed(IAVehicle& v);
    // Motor input towards `target` from below.
    static void Accelerate(IAVehicle& v, float target);
    // Brake against an over-speed with `distance` m to go.
    static void OverSpeedLadder(IAVehicle& v, float target, float distance);

    void WaypointTick();
    void ObstacleTick();

  private:
    float timer_ = 0;  // s since the last tick
    bool measured_ = false, measured2_ = false;
    float measuredDistance_ = 0, measuredDistance2_ = 0;  // m
};

}  // namespace game
