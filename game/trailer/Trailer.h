#pragma once

// The player's semi-trailer in the driving level: the component on the root of the trailer model.
// A second physics body (optionally with an articulated second body `rb2`) joined to the truck by a
// configurable joint at the fifth wheel; it owns its axles, brake record, masses, legs and measures.
//
// Set-up: a loader builds the model and calls Init once; the truck's delayed set-up then loads the
// cargo, places legs and second body, switches the physics on and ends with MarkDelayedInitFinished.
// Every physics step (FixedUpdate): Process (speed, brakes, wheels, loads, slips, brake heat, broken
// joint, sleep, alignment), ProcessTyres, ProcessAxlesHeight. Coupling is started by the truck's
// fifth-wheel trigger (TriggerPlato); uncoupling by the player, the tow, a reset or a broken joint.
//
// Units: masses kg, forces N, torques N·m, speeds km/h, heights m, angles degrees.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/data/FullAxle.h"
#include "game/data/WheelSaveData.h"
#include "game/trailer/CouplingJointSettings.h"
#include "game/trailer/TrailerAxle.h"
#include "game/trailer/TrailerBrake.h"
#include "game/trailer/TrailerLegs.h"
#include "game/trailer/TrailerMeasures.h"
#include "game/trailer/TrailerWeight.h"
#include "game/truck/CoupledTrailer.h"

namespace engine {
class Camera;
}

namespace game {

class TrailerSpecs;
class Vehicle;
struct TrailerSaveData;

class Trailer : public CoupledTrailer {
  public:
    using OnTeleported = engine::Event<engine::Transform*>;
    static inline OnTeleported onTeleported;

    // Set by the level when it takes the loaded trailer.
    bool isJobTrailer = false;
    // A company trailer left at its destination: coupling it is refused.
    bool disableHook = false;
    const TrailerSpecs* specs = nullptr;
    // The trailer's own save record, handed over by its loader before Init.
    std::shared_ptr<TrailerSaveData> saveData;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<engine::ConfigurableJoint> cj;
    ConnectionStatus status = ConnectionStatus::Connected;  // Init sets NotConnected
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Rigidbody> rb2;  // the second body of a two-part trailer, or none

    // Model values.
    engine::Ref<engine::Transform> com, comConnected, com2, com2Connected;
    engine::Vector3 rb2InitPosition;
    // m a saved second-body position may lie off its authored one and still be taken.
    static constexpr float kRb2PoseTolerance = 0.25f;
    engine::Ref<engine::GameObject> pernoCollider;
    float bumpSoundTreshold = 0.0f;
    engine::Ref<engine::Projector> projectorShadow, projectorShadow2;
    bool isInSupensionShop = false;
    float sidewaySlipFineTuneValue = 1.0f;
    engine::Ref<engine::Camera> pernoCam;
    std::vector<TrailerAxle> axles;  // front to rear
    TrailerBrake brake;
    TrailerWeight weight;
    TrailerMeasures measures;
    TrailerLegs legs;
    // The coupling joint as the model set it, to build it again after it broke.
    CouplingJointSettings jointSettings;

    // State.
    bool hasHydraulicAxle = false;
    int hydraulicAxleIndex = 0;
    std::vector<float> slipDataAudioAsphalt, slipDataAudioBanquina, slipDataAudioTerreno, slipDataSoloLlanta;
    float slipForAudioAsphalt = 0.0f, slipForAudioBanquina = 0.0f, slipForAudioTerreno = 0.0f,
          slipForAudioSoloLlanta = 0.0f;
    bool isLegsRaising = false;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    float kmhRigidbody = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 lastPosition;
    bool isLiftAxleRunning = false;
    bool forcedPhysicsInflatingTyre = false;
    bool forcedPhysicsAxlesMod = false;
    bool oneShotActivatePhysics = false;
    bool isMigrationFromPressureToVolumeDone = false;
    bool isRandomFailuresLoaded = false;
    bool useSuspensionDistanceCalulations = false;
    float tiltCheckerTimer = 0.0f;  // s at rest
    bool legsRaiseChecker = false;
    float truckRotX = 0, trailerRotX = 0, diffAngleX = 0;
    bool isHookAngleXOk = false, isLimitingAngleXOk = false;
    float truckRotY = 0, trailerRotY = 0, diffAngleY = 0;
    bool isHookAngleYOk = false, isLimitingAngleYOk = false;
    float truckRotZ = 0, trailerRotZ = 0, diffAngleZ = 0;
    bool isHookAngleZOk = false, isLimitingAngleZOk = false;
    bool isJointLimited = false;
    bool isAlignedToHook = false;
    bool hasEnteredRestAfterInit = false;
    bool delayedInitFinished = false;
    std::vector<engine::Ref<engine::GameObject>> loadedAssets;
    engine::WheelHit leftHit, rightHit;
    int wheelsGrounded = 0;

    ConnectionStatus Status() const { return status; }

    // --- Set-up ---
    void Init(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
              const std::vector<FullAxle>& moddedAxle, const TrailerSpecs* trailerSpecs);
    void LoadTrailer(bool loaded, int kg) override;
    void SetupLegs() override;
    void SetupRb2Position() override;
    void SetCoM();
    // The centre of mass of a body whose empty centre is `empty`, carrying `cargo` kg on its `tare`
    // kg: the cargo's centre stands kCargoRise higher.
    static constexpr float kCargoRise = 1.0f;  // m
    static engine::Vector3 CentreOfMass(const engine::Vector3& empty, int tare, int cargo);
    void SetCastingShadows(bool value);
    void SetProjectorState(bool value);
    void UnloadAssets();
    void UnloadAsset(engine::GameObject* asset);

    // --- Coupling ---
    // Couples to `truck`; only the fifth-wheel trigger calls it.
    void HookTrailer(Vehicle& truck);
    // Normal uncoupling: the legs go down first.
    void UnHookTrailer();
    void UnHookTrailerImmediately();
    void UnhookTrailerByCrash();
    void TransferWeightToTruck();
    void TransferWeightToTrailer();
    void StartJointAngularLimits(bool value);
    void EnablePernoCam(bool value);

    // --- Physics ---
    void FixedUpdate() override;
    void Process();
    void ActivatePhysicAndWheels(bool value) override;
    void ActivatePhysics(bool value);
    void OneShotActivatePhysics() override;
    void MarkDelayedInitFinished() override { delayedInitFinished = true; }
    void ActivateAutoPhysicsChecker(bool value) { autoPhysicsCheckerIsOn = value; }

    // --- Tyres ---
    void ProcessTyres();
    void SetRandomFailures();
    void ApplyDestroyedTyresFromPP();
    void SacarNeumatico(Wheel& wheel, bool shouldShowDestroyedTyre);
    // x: patching every punctured tyre; y: a new tyre for every wheel on its rim.
    engine::Vector2 GetTyresStatus() const;
    void TowRepairAllTyres() override;
    void UnloadTyre(Wheel& wheel);
    // The inflator on one of this trailer's wheels: it runs on the truck's looks, beside the
    // chassis's own inflation. Returns its handle (none without a truck with looks).
    engine::Coroutine InflarTyre(Wheel& wheel, int targetPressure);

    // --- Axles, legs, tow and teleport ---
    void ProcessAxlesHeight();
    void SetAxleHeight(TrailerAxle& axle, float height, std::function<void()> onFinish = {});
    void SetupHydraulicAxle();
    // The HUD's lift button: only coupled and with air in the truck's tanks.
    void HydraulicAxleLift();
    // One crank of the legs by hand while uncoupled, up when `up`.
    void LegsRise(bool up);
    void ResetTrailerForTow();
    void Teleport(const engine::Vector3& pos, const engine::Vector3& eulerAngles);
    void Teleport(const engine::Vector3& pos, const engine::Quaternion& rot);

    // CoupledTrailer.
    float TotalWeightWithError() const override { return weight.totalWeightWithError; }
    float TotalMass() const override { return weight.totalMass; }

    void OnDestroy() override;

  private:
    void LoadPP();
    void ApplyMigrationFromPressureToVolume();
    void SetupAxles(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData);
    void SetupWheels(const std::vector<FullAxle>& moddedAxle);
    void SetupWheelModels(TrailerAxle& axle);
    void SetupBrakePower();
    void SetupProjectors();
    void SetupMeshLayers();
    void SetLoadModel();
    void UnhookTrailerNormal();
    // Shared steps of every uncoupling; `releaseJoint` false when the joint broke.
    void Uncouple(bool releaseJoint);
    void ProcessAlignment();
    void ProcessAutoPhysics();
    void ProcessTyreFailures(TrailerAxle& axle, float dt);
    void MoveLocalHeight(engine::GameObject* go, float delta);
    bool IsHeldAwake() const;
    float TruckAirInTanks() const;
    engine::Routine DelayedInit();
    engine::Routine ActivateJointAngularLimits(bool value);
    engine::Routine OneShotActivatePhysicsSteps();
    engine::Routine SetAxleHeightInternal(TrailerAxle& axle, float height, std::function<void()> onFinish);
    engine::Routine HydraulicAxle();
    engine::Routine LegsDown();
    engine::Routine LegsUp();

    engine::Coroutine legsUp_, legsDown_, hydraulicAxle_;
    bool initialized_ = false;
};

}  // namespace game
