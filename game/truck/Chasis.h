#pragma once

// The truck's chassis: the axles with their wheels, the two fuel tanks, the coupling link to the
// trailer and the coupled state of the suspension, and the tyre services of the workshop, inflator
// and tow service.
//
// Vehicle interface:
//   Init(vehicle, axleSaveData, moddedAxle)   once, after Brake::Setup
//   ReadContacts()                            every physics step, before the parts run
//   Process(engine, brake, steerInput)        every physics step, last: torques, steering, tyres,
//                                             axle heights, fuel percentages
//   SetRandomFailures()                       in the delayed initialisation
//   UnloadAssets()                            when the truck is destroyed
// Torques (Chasis.cpp's ApplyTorques) are in N·m on the wheel colliders; speeds in km/h.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"
#include "game/data/FullAxle.h"
#include "game/data/WheelSaveData.h"
#include "game/data/WheelTypes.h"
#include "game/truck/Axle.h"
#include "game/truck/ConnectionStatus.h"

namespace engine {
class Collider;
}

namespace game {

class Vehicle;
class Engine;
class Brake;
class CoupledTrailer;

class Chasis {
  public:
    static constexpr float kPremiumTankLitres = 40.0f;

    // Editor values of the truck model.
    bool DebugCoM = false;
    engine::Ref<engine::Transform> com;
    engine::Ref<engine::Transform> comWeighted;
    engine::Ref<engine::GameObject> platoEnganche;
    int maxSteerAngle = 40;  // degrees
    float ackerman = 0.2f;
    std::vector<Axle> axles;  // front to rear
    bool isInSupensionShop = false;
    float sidewaySlipFineTuneValue = 1.0f;
    float tyreFrictionStndPressure = 60.0f;  // N·m of rolling resistance at 110 PSI
    float tyreFrictionLoPressure = 300.0f;   // N·m at 20 PSI and below

    // State.
    Vehicle* vehicle = nullptr;
    ConnectionStatus status = ConnectionStatus::NotConnected;
    engine::Ref<CoupledTrailer> trailer;
    float steerAngle = 0.0f;  // degrees, the inner wheel
    float steerAnglePercent = 0.0f;
    int fuelCapacity = 0;  // litres
    float fuelLeft = 0.0f;
    float fuelPremiumLeft = 0.0f;
    float fuelPercent = 0.0f;
    float fuelPremiumPercent = 0.0f;
    WeightStatus weightStatus = WeightStatus::Normal;
    float normalWeight = 0.0f;  // kg
    int qtyTractionAxles = 0;
    bool hasHydraulicAxle = false;
    int hydraulicAxleIndex = 0;
    bool hasBateaVolcable = false;
    float frontWheelRadius = 0.5f;  // m
    int frontAxleForAngleAttackIndex = 0;
    int rearAxleForAngleAttackIndex = 0;
    bool isFrontAxleIndexReady = false;
    bool isRearAxleIndexReady = false;
    bool isMigrationFromPressureToVolumeDone = false;
    bool isRandomFailuresLoaded = false;
    bool useSuspensionDistanceCalulations = false;
    std::vector<engine::Ref<engine::GameObject>> loadedAssets;
    engine::Coroutine inflarTyre;

    // Results of the torque distribution of the last step.
    int wheelsGrounded = 0;
    float totalMotorTorque = 0.0f;
    bool isTractionWheelGrounded = false;
    float averageForwardSlipTraction = 0.0f;
    float frontAxleSupportedWeightWithError = 0.0f;  // N
    float rearAxleSupportedWeightWithError = 0.0f;
    float totalWeightWithError = 0.0f;
    float frontAxleSupportedWeight = 0.0f;  // kg
    float rearAxleSupportedWeight = 0.0f;
    float totalWeight = 0.0f;
    float trailerWeight = 0.0f;
    float tractionAxlesAvgRPM = 0.0f;  // rpm of the driven axles, never negative
    std::vector<float> slipDataAudioAsphalt;
    std::vector<float> slipDataAudioBanquina;
    std::vector<float> slipDataAudioTerreno;
    std::vector<float> slipDataSoloLlanta;
    float slipForAudioAsphalt = 0.0f;
    float slipForAudioBanquina = 0.0f;
    float slipForAudioTerreno = 0.0f;
    float slipForAudioSoloLlanta = 0.0f;

    using RoadPieceEntered = engine::Event<Axle&, engine::Collider&>;
    // The first axle's left wheel rolled onto another map piece, `ground` the collider under it: the
    // road lighting there takes the truck in (it keeps its controllers in the axle's
    // currentRutaGame and previusRutaGame).
    static inline RoadPieceEntered onRoadPieceEntered;

    // Shown once per run of the game: driving off the road damages tyres.
    static inline bool _offroadAbuseWarningShown = false;

    void Init(Vehicle& owner, const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
              const std::vector<FullAxle>& moddedAxle);
    void ReadContacts();
    void Process(const Engine& engine, const Brake& brake, float steering);
    void ApplyTorques(const Engine& engine, const Brake& brake);
    void ApplySteering(float inputSteering);
    void ProcessTyres();
    void ProcessAxlesHeight();
    void ProcessFuel();
    void SetCoM();
    int GetAverageAxleRPM(const Axle& axle) const;
    int GetAverageAxlesRPM(AxlesFilter filter) const;
    void SetStatusWeighted(bool value, float transferedWeight);
    void SacarNeumatico(Wheel& wheel, bool shouldShowDestroyedTyre);
    void ShowDestroyedTyre(Wheel& wheel);
    void HideDestroyedTyre(Wheel& wheel, Side side);
    void ApplyDestroyedTyresFromPP();
    // Fills or empties the tyre towards the air that gives `targetPressure` PSI at the tyre's
    // temperature, one unit of air per second, keeping the truck awake meanwhile.
    void InflarTyre(Wheel& wheel, int targetPressure);
    void StopInflarTyre();
    // x: patching every punctured tyre; y: a new tyre for every wheel on its rim.
    engine::Vector2 GetTyresStatus() const;
    void TowRepairAllTyres();
    void UnloadAssets();
    void UnloadAsset(engine::GameObject* asset);
    void SetRandomFailures();
    void ApplyLocalPositionToVisuals(engine::WheelCollider& collider) const;

  private:
    void SetupAxles(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData);
    void SetupWheels(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                     const std::vector<FullAxle>& moddedAxle);
    void SetupWheelModels(Axle& axle);
    void SetupHydraulicAxle();
    void LoadPP();
    void ApplyMigrationFromPressureToVolume();
    void ApplyAutoLock(Axle& axle) const;
    void ApplyAxleToAxleLock();
    void ApplyLoads();
    void UpdateRoadLighting(Axle& axle0);
    void ApplySuspensionTravel(Axle& axle) const;
    void ProcessTyreFailures(Axle& axle, float dt);
};

}  // namespace game
