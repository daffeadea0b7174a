#pragma once

// One wheel of a truck or trailer axle: its physics wheel, the fitted tyre and rim, the tyre's state
// (air, temperature, wear, health, leak) and the values of its ground contact in the last physics
// step. Its owner's physics step (the chassis of the truck, the trailer's own) reads and writes the
// fields directly; the operations here are those the workshop, the tow service and the menus call.
//
// Units: pressure PSI (110 normal), air in units (20 a full tyre), temperature °C, distance km,
// forces N, loads kg, torques N·m, speeds km/h.

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "game/truck/FloatEvent.h"
#include "game/data/WheelStatus.h"
#include "game/data/WheelTypes.h"

namespace game {

class TyreSpecs;
class RimSpecs;

class Wheel {
  public:
    static constexpr float kNormalPressure = 110.0f;  // PSI
    static constexpr float kFullAirVolume = 20.0f;
    static constexpr float kNoPuncturePending = 36000.0f;

    engine::Ref<engine::WheelCollider> wc;
    const TyreSpecs* tyreSpecs = nullptr;
    const RimSpecs* rimSpecs = nullptr;
    WheelSide side = WheelSide::Right;
    WheelStatus status = WheelStatus::Normal;
    bool hasMigredFromPressureToVolume = true;
    float airPressure = kNormalPressure;
    float airVolume = kFullAirVolume;
    float temperature = 20.0f;
    float tempTarget = 20.0f;
    float modTemp_Pressure = 1.0f;
    double kms = 0.0;
    float health = 100.0f;
    float realTimeDamage = 0.0f;  // wear multiplier, 0..80
    float airLeak = 0.0f;         // fraction of the air lost per second, 0..0.5
    bool isBeingInflated = false;
    float timeToNextPuncture = kNoPuncturePending;  // s
    float timeOffRoadAbuse = 0.0f;                  // weighted s on dirt above 20 km/h
    float timeMultOffRoadAbuse = 1.0f;
    float futureAirLeak = 0.0f;
    engine::Ref<engine::Transform> tyreModel;
    float supportedWeightWithError = 0.0f;  // N
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    float slip = 0.0f;
    float slipForAudioAsphalt = 0.0f;
    float slipForAudioTerrain = 0.0f;
    float slipForAudioBanquina = 0.0f;
    float slipForAudioSoloLlanta = 0.0f;
    float supportedWeight = 0.0f;  // kg
    float tyreFriction = 0.0f;     // rolling resistance, N·m
    float frenoAplicado = 0.0f;    // brake torque of this step, N·m
    Surface surface = Surface::None;
    engine::Vector3 hitPoint;
    float suspensionDistanceAirPressCorrection = 0.0f;  // m
    engine::Ref<engine::GameObject> destroyedTyre;
    float maxSupportedPressure = 160.0f;  // PSI
    float maxSupportedTemp = 150.0f;      // °C
    float speedKmh = 0.0f;
    float modTemp_baseTempBySpeed = 0.0f;
    float modTemp_bySlip = 1.0f;
    FloatEvent OnTyreHealthChanged;
    FloatEvent OnTyreAirLeakChanged;
    engine::Ref<engine::GameObject> tyreGo;
    engine::Ref<engine::GameObject> rimGo;

    // Friction of this wheel's own tyre: the slip and force points of its asset, the
    // stiffness set by the tyre model every step.
    engine::WheelFrictionCurve forwardFriction;
    engine::WheelFrictionCurve sidewaysFriction;

    // The contact of this physics step, read once at its start.
    engine::WheelHit hit;
    bool grounded = false;

    // Takes the friction points of a tyre asset (none: the collider's defaults stay).
    void SetFrictionPoints(const TyreSpecs* specs);
    // Reads the collider's ground contact into `hit` and `grounded`.
    void ReadContact();

    engine::GameObject* InstantiateTyre(const TyreSpecs* specs);
    void UnloadTyre();
    engine::GameObject* InstantiateRim(const RimSpecs* specs);
    void UnloadRim();
    void SetHealth(float value);
    // Test tools: wear to a share of the tyre's life, a leak of a share of the largest.
    void WearTyre(float percentage);
    void PunctureTyre(float percentage) { airLeak = percentage * 0.5f / 100.0f; }
    // Repairs a puncture; the wear and the burst limits are kept.
    void PatchTyre();
    // Fits a new tyre model of `specs` filled to 20 units (whatever `volume` says).
    engine::GameObject* ChangeTyre(const TyreSpecs* specs, float volume);
    engine::GameObject* ChangeRim(const RimSpecs* specs);
    void NotifyChanges();

  private:
    // The model holder under the collider, or null.
    engine::Transform* ModelContainer() const;
    static void WakeLevelVehicles();
};

}  // namespace game
