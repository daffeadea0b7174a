#pragma once

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "game/data/FullAxle.h"
#include "game/data/WheelTypes.h"
#include "game/truck/Wheel.h"

namespace engine {
class GameObject;
class WheelCollider;
}  // namespace engine

namespace game {

class AxleSpecs;

// One trailer axle: its object (children "WheelL" and "WheelR" carry the wheel colliders) and its two
// wheels, the model's brake and lift flags, the live load and the tyre temperature terms.
struct TrailerAxle {
    engine::Ref<engine::GameObject> go;
    Wheel leftWheel;
    Wheel rightWheel;
    bool hasBrake = true;
    bool hasHydraulicLift = false;
    HydraulicStatus hydraulicStatus = HydraulicStatus::NotHydraulic;
    float hydraulicNormalPos = 0.0f;  // m, local height lowered
    float hydraulicLiftedPos = 0.0f;  // m, local height lifted
    int telemetryID = 0;
    bool hasDualTyres = false;
    const AxleSpecs* axleSpecs = nullptr;
    float weight = 0.0f;                 // N on the axle
    float leftWheelForce = 0.0f;         // N, last ground force
    float rightWheelForce = 0.0f;        // N
    engine::AnimationCurve heightCurve;  // axle height setting (0..1) to the object's local height, m
    float axleHeight = 0.5f;             // setting 0..1
    float modTemp_airCoolMultiplier = 1.0f;
    float modTemp_minTempGrounded = 0.0f;
    float modTemp_minTempNotGrounded = 0.0f;
    float modTemp_WeightSupportedL = 1.0f;
    float modTemp_WeightSupportedR = 1.0f;
    bool isInitialWheelTempSetted = false;

    // Takes the axle data and height curve of `stockAxle` and gives both colliders its
    // suspension.
    void SetSuspension(const FullAxle& stockAxle);
    // The dealer's trailer: the wheel model eases to the collider's wheel, at most 4 m/s.
    static void ApplyLocalPositionToVisuals(engine::WheelCollider& collider, float frameTime);
};

}  // namespace game
