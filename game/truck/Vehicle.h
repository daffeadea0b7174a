#pragma once

// The player's truck in the driving level: the component at the root of the truck model. It owns the
// main rigid body and the simulated parts, finds its components once, builds the parts in a
// fixed order, and runs the whole truck once per physics step in a fixed order (Process):
// speeds, tilt, automatic sleep, drag, then driver assist, clutch, engine, brake, gearbox,
// differential, battery and the chassis with its wheels and tyres.
//
// Built by a loader (TruckLoader, or the level's VehicleLoader through it), which hands it its save
// record and calls Init exactly once. Driver controls reach the truck through one seam,
// `SetInputSource` (the level's input channels, a keyboard, or a script).
//
// The truck calls nothing above it. Its sound and looks components (TruckSounds, TruckVisuals) are
// found on its object when the presentation put them there; the cab's instruments, lamps and trip
// computer listen to its per-truck events (ContactTurnedOn, ContactTurnedOff, SlowStepped) and report
// their electrical loads (CabLoads); the HUD listens to TruckHud; the level answers through
// TruckWorld and the coupled trailer through CoupledTrailer.
//
// Units: speeds in km/h (body, speedometer) and m/s (velocities), masses kg, heights m.

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/data/CrashData.h"
#include "game/data/FullAxle.h"
#include "game/data/WheelSaveData.h"
#include "game/truck/Battery.h"
#include "game/truck/Bodywork.h"
#include "game/truck/Brake.h"
#include "game/truck/Chasis.h"
#include "game/truck/Clutch.h"
#include "game/truck/Differential.h"
#include "game/truck/Engine.h"
#include "game/truck/GearBox.h"
#include "game/truck/PowertrainContext.h"
#include "game/truck/SpeedReadout.h"
#include "game/truck/TruckInputSource.h"
#include "game/truck/TruckServices.h"
#include "game/truck/TruckWeight.h"
#include "game/truck/VehicleTest.h"

namespace engine {
class Canvas;
struct Collision;
}  // namespace engine

namespace game {

class TruckSpecs;
class PlayerDriveAssist;
class TruckVisuals;
class TruckSounds;
class CameraManager;
class DeformableMesh;
class MeshDeformDetection;

// What the next press of the ignition switch does after a start attempt or a stop.
enum class LastEngineStartState { Starting = 0, Stopping = 1 };
// The turn signal the driver shows (hazards are none: they signal no way).
enum class TurnSignal { None = 0, Left = 1, Right = 2 };

class Vehicle : public engine::Behaviour {
  public:
    using CrashedEvent = engine::Event<const CrashData&, const engine::Vector3&>;
    using DelayedInitFinished = engine::Event<>;
    using Teleported = engine::Event<engine::Transform*>;
    using LiveTruckSaveRequested = engine::Event<Vehicle&>;
    using CabEvent = engine::Event<>;
    using LampCrashedEvent = engine::Event<MeshDeformDetection&>;

    Vehicle();
    ~Vehicle() override;

    const TruckSpecs* specs = nullptr;
    // The truck's save record, handed over by its loader before Init.
    std::shared_ptr<TruckSaveData> saveData;
    engine::Ref<engine::Rigidbody> rb;
    std::shared_ptr<TruckInputSource> inputSource;  // where the driver's controls come from
    engine::Ref<PlayerDriveAssist> playerDriveAssist;
    engine::Ref<TruckVisuals> vehicleVisuals;
    engine::Ref<TruckSounds> vehicleSound;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<engine::Transform> axlesGO;
    engine::Vector3 axlesInitPos;
    engine::Ref<engine::Transform> firstPersonSpawn;
    float lastVelocity = 0.0f;  // m/s, forward
    // The indicator blinking now, as its lamps keep it; traffic reads it.
    TurnSignal turnSignal = TurnSignal::None;
    Engine engine;
    Battery battery;
    GearBox gearBox;
    Clutch clutch;
    Differential differential;
    Brake brake;
    Chasis chasis;
    Bodywork bodywork;
    SpeedReadout speedReadout;
    // The lamp meshes of the model; they keep the layer the lamps give them.
    std::vector<engine::Ref<engine::MeshRenderer>> lightMeshes;
    std::vector<engine::Ref<DeformableMesh>> deformableMeshes;
    std::vector<engine::Ref<MeshDeformDetection>> meshDeformDetection;
    std::vector<engine::Ref<MeshDeformDetection>> meshDeformDetectionUpdated;
    std::vector<std::shared_ptr<CrashData>> crashData;
    TruckWeight weight;
    VehicleTest vehicleTest;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    std::vector<engine::Ref<engine::Canvas>> canvases;
    float acceleration = 0.0f;  // m/s², forward
    float frontalTilt = 0.0f;   // m, front contacts above the rear ones
    float kmhSpeedometre = 0.0f;
    float kmhRigidbody = 0.0f;
    float kmhRigidbodyWSign = 0.0f;
    float kmhTractionWheel = 0.0f;
    int rpmForCardan = 0;
    float kmhForTrailerInertia = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 lastPosition;
    float tiltCheckerTimer = 0.0f;  // s still
    bool isLiftAxleRunning = false;
    bool autoPhysicsCheckerIsOn = false;
    bool forcedPhysicsInflatingTyre = false;
    bool forcedPhysicsAxlesMod = false;
    bool oneShotActivatePhysics = false;
    LastEngineStartState lastEngineStartState = LastEngineStartState::Stopping;
    engine::Ref<engine::Projector> projectorShadow;
    bool shouldNotifyChanges = false;
    CrashedEvent Crashed;
    // A lamp piece broke in a crash (its mesh is hidden): the lights drop what it lit.
    LampCrashedEvent LampCrashed;
    // The body repair brought the broken lamps back.
    CabEvent LampsRestored;
    // The key reached contact after its half-second turn: the cab's instruments boot.
    CabEvent ContactTurnedOn;
    // The key went back to off: the cab's stereo stops.
    CabEvent ContactTurnedOff;
    // Once in Init, then every second: the trip computer's slow step.
    CabEvent SlowStepped;

    static inline DelayedInitFinished onDelayedInitFinish;
    static inline Teleported onTeleported;
    // A part asked to save the live truck: the level copies it (and its trailer) into their records;
    // the profile is saved right after.
    static inline LiveTruckSaveRequested onLiveTruckSaveRequested;

    // Set-up, once, from its loader.
    void Init(const EngineSpecs* engineSpecs, const LubricantSpecs* lubricantSpecs,
              const RefrigerantSpecs* refrigerantSpecs,
              const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
              const std::vector<FullAxle>& moddedAxle, const BattSpecs* battSpecs,
              const GearBoxSpecs* gearBoxSpecs, const DifferentialSpecs* differentialSpecs,
              const engine::Vector3& engineSP, const TruckSpecs* truckSpecs);
    void SetInputSource(std::shared_ptr<TruckInputSource> source) { inputSource = std::move(source); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;       // the input step, then the speed readout
    void FixedUpdate() override;  // Process
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ProcessInput();
    void Process();
    void ProcessSlow();
    void SetupMeshLayersAndShadows();

    // Services (ignition, physics sleep, teleport, loads, lift axle, axle heights, engine swap).
    engine::Routine TurnContactOn();
    engine::Routine TurnContactOff(int value);
    engine::Routine StartEngine();
    // The developer probes of `vehicleTest`: the brake-distance measure when its flag is set, and the
    // rear suspension's load.
    void StartVehicleTest();
    engine::Routine MeasureBrakeDistance();
    void PrintSuspensionForce() const;
    void ActivatePhysics(bool value);
    void ActivatePhysicAndWheels(bool value);
    void ActivateAutoPhysicsChecker(bool value) { autoPhysicsCheckerIsOn = value; }
    void OneShotActivatePhysics();
    void OneshotMoveAxlesUp();
    void Teleport(const engine::Vector3& position, const engine::Vector3& eulerAngles);
    void Teleport(const engine::Vector3& position, const engine::Quaternion& rotation);
    void ResetPositionToZero() {}
    void LoadVehicle(bool loaded, int kg);
    void HydraulicAxleLift();
    engine::Routine SetAxleHeight(Axle& axle, float height, std::function<void()> onFinish);
    void PutEngine(const EngineSpecs* engineSpecs, const engine::Vector3& point);
    void SetDeformableMeshesForEngine(bool delayed);
    void SwitchToTableroCam() { SwitchCamera(1); }
    void SwitchToStereoCam() { SwitchCamera(2); }
    void SwitchToGPSCam() { SwitchCamera(3); }
    void SwitchToRightMirrorCam() { SwitchCamera(4); }
    void ButtonOC();
    engine::Transform* GetCameraTarget() const;
    void SetProjectorState(bool on);
    // Drops the crash records that no longer affect anything (the repairs clear their marks first).
    void EmptyUnusedCrashData();
    // A contact of the truck's body (or of its cab): heard, and past the threshold a crash that
    // dents the pieces, breaks glass and lamps, and is recorded.
    void HandleContact(const engine::Collision& collision);
    // The saved crashes onto the pieces as they were, once after the truck is built.
    void ReplaySavedCrashes();
    engine::Routine ApplySavedCrashes();
    // Drops the glass and lamp sensors whose objects are gone.
    void ResetMeshDeformDetection();
    void RestoreLamps();
    // How long the starter turns for a start of this kind: the start clip's length, or a typical
    // run of the starter when the engine has no clip, s.
    float StarterRunLength(Battery::StartKind kind) const;

    // The level's input channels as the parts read them.
    DriverInputs& Inputs() { return context_.inputs; }
    const PowertrainContext& Context() const { return context_; }
    // A gearbox or final drive fitted in place of the old one takes over from the truck record's
    // (saveData's) gearbox or differential; the gearbox rebuilds its gear table with the new drive.
    void FitGearbox(const GearBoxSpecs* specs);
    void FitDifferential(const DifferentialSpecs* specs);
    // A battery fitted in place of the old one takes its charge and starts from saveData's record.
    void FitBattery(const BattSpecs* specs);
    // The cab's consumers the battery feeds: the lamps and the stereo keep them current.
    ElectricLoads& CabLoads() { return context_.electricLoads; }
    bool IsDelayedInitFinished() const { return delayedInitFinished_; }

  private:
    // The stored controls tell the brake whether the touch slider drives it.
    void OnInputModesLoaded(ControllerMode inputMode, TouchMode touchMode);
    engine::EventHandle inputModesLoaded_;
    engine::EventHandle engineCrashHandle_;

    void FindServices();
    void RegisterDeformablePieces();
    void ComputeTotalMass();
    void FindFirstPersonSpawn();
    void SetupParts(const EngineSpecs* engineSpecs, const LubricantSpecs* lubricantSpecs,
                    const RefrigerantSpecs* refrigerantSpecs,
                    const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                    const std::vector<FullAxle>& moddedAxle, const BattSpecs* battSpecs,
                    const GearBoxSpecs* gearBoxSpecs, const DifferentialSpecs* differentialSpecs);
    void SetupContext();
    void UpdateStepContext();
    void ProcessSpeeds(float forwardVelocity);
    void ProcessFrontalTilt();
    void ProcessAutoSleep(float dt);
    void ProcessShadows();
    bool WakeRequested() const;
    void SwitchCamera(int position);
    void SubscribeTrailerEvents();
    void UnsubscribeTrailerEvents();
    engine::Routine DelayedInit();
    engine::Routine OneShotActivatePhysicsSteps();
    engine::Routine OneshotMoveAxlesUpSteps();
    engine::Routine HydraulicAxle();
    engine::Routine RegisterEngineBayAfterStep();

    PowertrainContext context_;
    TruckServices services_;
    bool initialized_ = false;
    bool delayedInitFinished_ = false;
    engine::EventHandle onHookHandle_;
    engine::EventHandle hookStatusHandle_;
};

}  // namespace game
