#pragma once

// The player's truck in the driving level: the component at the root of the truck model. It owns the
// main rigid body and the simulated parts, finds the level's services once, builds the parts in a
// fixed order, and runs the whole truck once per physics step in a fixed order (Process):
// speeds, tilt, automatic sleep, drag, then driver assist, clutch, engine, brake, gearbox,
// differential, cockpit, trip computer, battery, lamps and the chassis with its wheels and tyres.
//
// Built by the vehicle loader, which calls Init exactly once. Driver controls reach the truck
// through one seam, `SetInputSource` (the level's input channels, a keyboard, or a script).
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
#include "game/presentation/Cockpit.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/Battery.h"
#include "game/truck/Bodywork.h"
#include "game/truck/Brake.h"
#include "game/truck/Chasis.h"
#include "game/truck/Clutch.h"
#include "game/truck/Differential.h"
#include "game/truck/Engine.h"
#include "game/truck/GearBox.h"
#include "game/truck/PowertrainContext.h"
#include "game/truck/TruckInputSource.h"
#include "game/truck/TruckServices.h"
#include "game/truck/TruckWeight.h"
#include "game/truck/VehicleTest.h"

namespace engine {
class Canvas;
}

namespace game {

class TruckSpecs;
class PlayerDriveAssist;
class VehicleTelemetry;
class VehicleVisuals;
class VehicleSound;
class CanvasManager;
class CameraManager;
class WeatherManager;
class SoundManager;
class DayCycle;
class VehicleLoader;
class BateaVolcable;
class VehiclePartSelector;
class TriggerPlato;
class GPS;
class DeformableMesh;
class MeshDeformDetection;

// What the next press of the ignition switch does after a start attempt or a stop.
enum class LastEngineStartState { Starting = 0, Stopping = 1 };

class Vehicle : public engine::Behaviour {
  public:
    using CrashedEvent = engine::Event<const CrashData&, const engine::Vector3&>;
    using DelayedInitFinished = engine::Event<>;
    using Teleported = engine::Event<engine::Transform*>;

    Vehicle();
    ~Vehicle() override;

    const TruckSpecs* specs = nullptr;
    engine::Ref<engine::Rigidbody> rb;
    std::shared_ptr<TruckInputSource> inputSource;  // where the driver's controls come from
    engine::Ref<PlayerDriveAssist> playerDriveAssist;
    engine::Ref<VehicleTelemetry> vehicleTelemetry;
    engine::Ref<VehicleVisuals> vehicleVisuals;
    engine::Ref<VehicleSound> vehicleSound;
    engine::Ref<CanvasManager> canvasManager;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<WeatherManager> weatherManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<DayCycle> dayCycle;
    engine::Ref<VehicleLoader> truckLoader;
    engine::Ref<BateaVolcable> bateaVolcable;
    engine::Ref<VehiclePartSelector> partSelector;
    engine::Ref<TriggerPlato> triggerPlato;
    engine::Ref<GPS> gps;
    engine::Ref<engine::Transform> axlesGO;
    engine::Vector3 axlesInitPos;
    engine::Ref<engine::Transform> firstPersonSpawn;
    float lastVelocity = 0.0f;  // m/s, forward
    Engine engine;
    Battery battery;
    GearBox gearBox;
    Clutch clutch;
    Differential differential;
    Brake brake;
    Chasis chasis;
    Bodywork bodywork;
    Cockpit cockpit;
    OnboardComputer onboardComputer;
    VehicleLights lights;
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

    static inline DelayedInitFinished onDelayedInitFinish;
    static inline Teleported onTeleported;

    // Set-up, once, from the vehicle loader.
    void Init(const EngineSpecs* engineSpecs, const LubricantSpecs* lubricantSpecs,
              const RefrigerantSpecs* refrigerantSpecs,
              const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
              const std::vector<FullAxle>& moddedAxle, const BattSpecs* battSpecs,
              const GearBoxSpecs* gearBoxSpecs, const DifferentialSpecs* differentialSpecs,
              const engine::Vector3& engineSP, const TruckSpecs* truckSpecs);
    void SetInputSource(std::shared_ptr<TruckInputSource> source) { inputSource = std::move(source); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;       // the input step
    void FixedUpdate() override;  // Process
    void OnDestroy() override;

    void ProcessInput();
    void Process();
    void ProcessSlow();
    void SetupMeshLayersAndShadows();

    // Services (ignition, physics sleep, teleport, loads, lift axle, axle heights, engine swap).
    engine::Routine TurnContactOn();
    engine::Routine TurnContactOff(int value);
    engine::Routine StartEngine();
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
    void EmptyUnusedCrashData() {}

    // The level's input channels as the parts read them.
    DriverInputs& Inputs() { return context_.inputs; }
    const PowertrainContext& Context() const { return context_; }
    PlayerDriveAssist* PlayerDriveAssistComponent() const { return playerDriveAssist.get(); }
    engine::Rigidbody* Rb() const { return rb.get(); }
    float KmhSpeedometre() const { return kmhSpeedometre; }
    float KmhRigidbody() const { return kmhRigidbody; }
    float KmhRigidbodyWSign() const { return kmhRigidbodyWSign; }
    float KmhTractionWheel() const { return kmhTractionWheel; }
    int RpmForCardan() const { return rpmForCardan; }
    float KmhForTrailerInertia() const { return kmhForTrailerInertia; }
    float AttackAngle() const { return frontalTilt; }
    float Acceleration() const { return acceleration; }
    const TruckWeight& Weight() const { return weight; }
    const engine::Vector3& Direction() const { return direction; }
    engine::Transform* FirstPersonSpawn() const { return firstPersonSpawn.get(); }
    bool IsDelayedInitFinished() const { return delayedInitFinished_; }

  private:
    // The stored controls tell the brake whether the touch slider drives it.
    void OnInputModesLoaded(ControllerMode inputMode, TouchMode touchMode);
    engine::EventHandle inputModesLoaded_;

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
