#pragma once

// One axle of the truck with its left and right wheel: what it can do (front, driven, braked, park
// brake, steered, lift axle), its suspension asset and height curve, and the working values
// that the torque distribution and the tyre model keep on it between steps.
//
// Scene layout of the axle object `go`: child 0 is the left wheel collider "WheelL", child 1 the
// right "WheelR"; each collider's first child, "WheelModelContainer", holds that wheel's models.

#include <string>

#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"
#include "game/data/AxleSpecs.h"
#include "game/data/WheelTypes.h"
#include "game/truck/Wheel.h"

namespace game {

struct FullAxle;

class Axle {
  public:
    std::string name;
    engine::Ref<engine::GameObject> go;
    Wheel leftWheel;
    Wheel rightWheel;
    bool isFrontAxle = false;
    bool hasTraction = false;
    bool hasBrake = true;
    bool hasHandBrake = false;
    bool hasSteering = false;
    bool hasHydraulicLift = false;
    HydraulicStatus hydraulicStatus = HydraulicStatus::NotHydraulic;
    float hydraulicNormalPos = 0.0f;  // local height of `go` lowered, m
    float hydraulicLiftedPos = 0.0f;  // local height of `go` lifted, m
    int telemetryID = 0;
    const AxleSpecs* axleSpecs = nullptr;
    float autoLockDiffValueLeft = 1.0f;
    float autoLockDiffValueRight = 1.0f;
    float autoLockDiffBrakeValueLeft = 0.0f;
    float autoLockDiffBrakeValueRight = 0.0f;
    float differentialRPM = 0.0f;
    float autoLockDiffValueFrontBack = 1.0f;
    float autoLockDiffBrakeValueFrontBack = 0.0f;
    float tyreModelLeftScaleLerp = 1.0f;
    float tyreModelRightScaleLerp = 1.0f;
    float modTemp_airCoolMultiplier = 1.0f;
    float modTemp_minTempGrounded = 0.0f;
    float modTemp_minTempNotGrounded = 0.0f;
    float modTemp_WeightSupportedL = 1.0f;
    float modTemp_WeightSupportedR = 1.0f;
    bool isInitialWheelTempSetted = false;
    float mechanicalFrictionForceLeft = 0.0f;
    float mechanicalFrictionForceRight = 0.0f;
    float weightWithError = 0.0f;               // N
    float supportedWeight = 0.0f;               // kg
    engine::Ref<engine::GameObject> currentGO;  // the map piece under the left wheel
    // The road lighting under the left wheel now and before; the level's road lighting keeps them.
    engine::Ref<engine::Behaviour> currentRutaGame;
    engine::Ref<engine::Behaviour> previusRutaGame;
    engine::AnimationCurve heightCurve;  // local height of `go` by the suspension setting
    float axleHeight = 0.5f;

    // Suspension of the stock axle at the given height setting, applied to both colliders.
    void SetSuspension(const FullAxle& stockAxle, float height);
    // Moves the wheel's model holder to the collider's simulated wheel.
    static void ApplyLocalPositionToVisuals(engine::WheelCollider& collider);
};

}  // namespace game
