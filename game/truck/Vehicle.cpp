/*
 * Runs one truck: sets its parts up, steps them and releases what they hold. Init finds the
 * components, sets up each part with the shared context_ and starts DelayedInit, which loads the
 * cargo and switches the physics on over about a second. Update then turns driver input into
 * gearbox and ignition actions, while FixedUpdate measures the motion, copies it into context_ and
 * steps the parts from clutch to chassis. ProcessSlow serves slower listeners once a second. Until
 * Init has run, Update and FixedUpdate do nothing.
 */
#include "game/truck/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "game/control/CameraFrameRate.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/control/InteractableArea.h"
#include "game/core/LevelInfo.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/data/ResourcesManager.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/TruckVisuals.h"
#include "game/truck/TruckWorld.h"

namespace game {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kStillSpeed = 0.02f;  // m/s under which the truck counts as still
constexpr float kSleepAfter = 1.0f;   // s of stillness before the body sleeps

// A starter run of the generated start sound, for engines without their own clip, s.
constexpr float kTypicalStarterRun = 2.2f;
constexpr float kTypicalWeakStarterRun = 1.6f;

// Returns a reference, so the name given for a null transform has to be a static that outlives the
// call.
const std::string& NameOf(const engine::Transform* t) {
    static const std::string none;
    return t ? t->gameObject()->name() : none;
}

// Speed of a wheel of radius r turning at rpm, km/h.
float WheelKmh(float radius, int rpm) {
    // The circumference in metres times rpm gives metres per minute, and 60 / 1000 = 0.06 turns
    // that into km/h. A 0.5 m wheel at 500 rpm gives about 94 km/h. The sign of rpm is kept, so
    // reversing comes out negative.
    return 2.0f * radius * kPi * static_cast<float>(rpm) * 0.06f;
}

}  // namespace

// context_ points into this very object, here at services_ and later at the parts and fuel fields,
// so a Vehicle has to stay at one address for its whole life.
Vehicle::Vehicle() : services_(*this) {
    context_.services = &services_;
}

Vehicle::~Vehicle() = default;

void Vehicle::Init(const EngineSpecs* engineSpecs, const LubricantSpecs* lubricantSpecs,
                   const RefrigerantSpecs* refrigerantSpecs,
                   const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                   const std::vector<FullAxle>& moddedAxle, const BattSpecs* battSpecs,
                   const GearBoxSpecs* gearBoxSpecs, const DifferentialSpecs* differentialSpecs,
                   const engine::Vector3& engineSP, const TruckSpecs* truckSpecs) {
    // A second run would append the crashes, pieces and canvases again and add a second set of
    // event handlers.
    if (initialized_) {
        engine::Log::Error("[Vehicle] Init runs once per truck; a second call is ignored.");
        return;
    }
    initialized_ = true;
    specs = truckSpecs;
    TruckLayers::EnsureLayers();
    FindServices();
    // Earlier crashes are copied into crashData now; DelayedInit starts the routine that applies
    // them once the truck has been loaded.
    if (saveData) {
        if (const BodySaveData* body = saveData->bodyData.get()) {
            crashData.insert(crashData.end(), body->crashesData.begin(), body->crashesData.end());
        }
    }
    // The looks build the engine model and have its deformable pieces registered.
    if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->Init(engineSpecs, engineSP, truckSpecs);
    // Comes after the looks' Init, so that the search of the children also finds pieces that were
    // built there.
    RegisterDeformablePieces();
    ComputeTotalMass();
    FindFirstPersonSpawn();
    for (CameraFrameRate* mirror : GetComponentsInChildren<CameraFrameRate>(true)) mirror->Init();
    GraphicSettings defaults;
    // The projector shadow stays on only in the Proyector mode; any other mode switches it off
    // here.
    if (projectorShadow &&
        Settings::Held(&Settings::graphics, defaults).shadowMode != ShadowMode::Proyector) {
        projectorShadow->SetEnabled(false);
    }
    SetupParts(engineSpecs, lubricantSpecs, refrigerantSpecs, axleSaveData, moddedAxle, battSpecs,
               gearBoxSpecs, differentialSpecs);
    if (engineSpecs) engineSpecs->LoadSounds();
    if (TruckSounds* sound = vehicleSound.get()) sound->Init(*this);
    if (axlesGO) axlesInitPos = axlesGO->localPosition();
    lastEngineStartState = LastEngineStartState::Stopping;
    // Called once directly because the repeating timer first fires a second later; listeners
    // already subscribed get their first slow step during Init.
    ProcessSlow();
    InvokeRepeating("ProcessSlow", 1.0f, 1.0f, [this] { ProcessSlow(); });
    StartCoroutine(DelayedInit());
    chasis.SetCoM();
    // Without a camera manager the canvases are given a null camera, but they are still collected.
    engine::Camera* levelCamera = cameraManager ? cameraManager->cameraGame.get() : nullptr;
    for (engine::Canvas* canvas : GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->SetWorldCamera(levelCamera);
        canvases.push_back(canvas);
    }
    SetupMeshLayersAndShadows();
    SubscribeTrailerEvents();
    StartVehicleTest();
}

void Vehicle::FindServices() {
    cameraManager = CameraManager::Instance();
    rb = GetComponent<engine::Rigidbody>();
    vehicleVisuals = GetComponent<TruckVisuals>();
    playerDriveAssist = GetComponent<PlayerDriveAssist>();
    vehicleSound = GetComponent<TruckSounds>();
    if (!rb) engine::Log::Error("[Vehicle] The truck model has no rigid body on its root.");
}

// Engine bay pieces are left out of deformableMeshes. Every sensor goes into meshDeformDetection,
// and those on windows are also listed in bodywork, so a window sensor appears in both lists.
void Vehicle::RegisterDeformablePieces() {
    for (DeformableMesh* piece : GetComponentsInChildren<DeformableMesh>(true)) {
        if (!piece->IsEngineBayPiece()) deformableMeshes.push_back(piece);
    }
    for (MeshDeformDetection* sensor : GetComponentsInChildren<MeshDeformDetection>(true)) {
        meshDeformDetection.push_back(sensor);
        if (sensor->isWindow) bodywork.windowsMeshes.push_back(sensor);
    }
}

void Vehicle::ComputeTotalMass() {
    // totalMass is still 0 on the first call only, provided some body has mass. Later calls
    // therefore refresh the total without replacing the empty mass by one that includes cargo.
    if (weight.totalMass == 0.0f && rb) weight.mainRbEmptyMass = rb->mass();
    float total = 0.0f;
    // The search starts at the truck's own object, so the root body is part of the sum: a root of
    // 7000 kg with two child bodies of 500 kg gives 8000.
    for (const engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
        total += body->mass();
    weight.totalMass = total;
}

// Picks where the driver stands on leaving first person's reach of the door: the truck's own
// transform if there is no area group, otherwise the door area. With several door areas the last
// one found wins; with a group but no door the result is null.
void Vehicle::FindFirstPersonSpawn() {
    engine::Transform* areas = transform()->Find("Triggers/Areas");
    if (!areas) {
        firstPersonSpawn = transform();
        return;
    }
    firstPersonSpawn = nullptr;
    for (const InteractableArea* area :
         areas->gameObject()->GetComponentsInChildren<InteractableArea>(true)) {
        if (area->type == InteractableAreaType::TruckDoor) firstPersonSpawn = area->transform();
    }
}

// Fills the structure through which the parts see each other. Parts and fuel fields are passed by
// address, so readers get live values. The options, profile, map scale and tutorial flag are taken
// once here, while the air temperature is refreshed in each physics step.
void Vehicle::SetupContext() {
    context_.engine = &engine;
    context_.clutch = &clutch;
    context_.battery = &battery;
    context_.gearBox = &gearBox;
    context_.differential = &differential;
    context_.brake = &brake;
    context_.driveAssist = playerDriveAssist.get();
    context_.options = ResourcesManager::Options();
    context_.saveData = saveData.get();
    const PlayerManager* players = PlayerManager::Instance();
    context_.profile = players ? players->profile.get() : nullptr;
    context_.mapScale = LevelInfo::mapScale();
    context_.isTutorial = LevelInfo::isTutorial();
    context_.airTemperature = TruckWorld::AirTemperature();
    context_.fuelLeft = &chasis.fuelLeft;
    context_.fuelPremiumLeft = &chasis.fuelPremiumLeft;
    context_.fuelPremiumPercent = &chasis.fuelPremiumPercent;
    // One entry per axle, in the same order as chasis.axles, since later loops match the two by
    // index. The rated load is filled in by SetupParts once the chassis has its specs.
    context_.axles.assign(chasis.axles.size(), BrakeAxleInput{});
    for (size_t i = 0; i < chasis.axles.size(); ++i) {
        const Axle& axle = chasis.axles[i];
        context_.axles[i].hasBrake = axle.hasBrake;
        context_.axles[i].hasHandBrake = axle.hasHandBrake;
        context_.axles[i].isFrontAxle = axle.isFrontAxle;
    }
}

void Vehicle::SetupParts(const EngineSpecs* engineSpecs, const LubricantSpecs* lubricantSpecs,
                         const RefrigerantSpecs* refrigerantSpecs,
                         const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                         const std::vector<FullAxle>& moddedAxle, const BattSpecs* battSpecs,
                         const GearBoxSpecs* gearBoxSpecs, const DifferentialSpecs* differentialSpecs) {
    // Has to come before the parts' Setup calls, which all receive context_ apart from the
    // bodywork and the chassis; those two take the truck itself.
    SetupContext();
    // The body's crash handler subscribes before the engine's, so it always runs first.
    bodywork.Setup(*this);
    differential.Setup(context_, differentialSpecs);
    engine.Setup(context_, engineSpecs, lubricantSpecs, refrigerantSpecs);
    engine.SetupWearingParts();
    engineCrashHandle_ = Crashed +=
        [this](const CrashData& crash, const engine::Vector3& at) { engine.OnCrash(crash, at); };
    battery.Setup(context_, battSpecs);
    gearBox.Setup(context_, gearBoxSpecs);
    clutch.Setup(context_);
    brake.Setup(context_);
    chasis.Init(*this, axleSaveData, moddedAxle);
    // The axles' specs come with the chassis: the brakes are sized for what each axle carries.
    for (size_t i = 0; i < chasis.axles.size() && i < context_.axles.size(); ++i) {
        // An axle without specs counts as rated for 0. The loop stops at the shorter list, in case
        // the chassis set-up changed the number of axles.
        const AxleSpecs* specs = chasis.axles[i].axleSpecs;
        context_.axles[i].ratedLoad = specs ? static_cast<float>(specs->ratedLoad) : 0.0f;
    }
    // Runs after the loop above because it is given the rated loads just written there.
    brake.SizeFor(context_.axles);
}

void Vehicle::FitGearbox(const GearBoxSpecs* specs) {
    gearBox.Setup(context_, specs);
}

void Vehicle::FitDifferential(const DifferentialSpecs* specs) {
    differential.Setup(context_, specs);
    // The gearbox is set up again with the specs it already has, after the differential, so that
    // its set-up runs against the new one.
    gearBox.Setup(context_, gearBox.specs);
}

void Vehicle::FitBattery(const BattSpecs* specs) {
    battery.Setup(context_, specs);
}

void Vehicle::OnEnable() {
    // The handler captures this truck, so the handle is kept for OnDisable to remove it; each
    // enable adds one handler and each disable takes it away.
    inputModesLoaded_ = InputManager::OnInputModesLoaded +=
        [this](ControllerMode inputMode, TouchMode touchMode) { OnInputModesLoaded(inputMode, touchMode); };
}

void Vehicle::OnDisable() {
    InputManager::OnInputModesLoaded -= inputModesLoaded_;
}

void Vehicle::OnInputModesLoaded(ControllerMode inputMode, TouchMode touchMode) {
    if (!brake.vehicle) return;  // not set up yet: nothing to tell
    DriverInputs& driver = Inputs();
    driver.inputMode = inputMode;
    driver.touchMode = touchMode;
    brake.SetInput();
}

void Vehicle::Update() {
    if (!initialized_) return;
    // Without an input source the inputs keep the values they last had.
    if (inputSource) inputSource->Read(context_.inputs);
    ProcessInput();
    // After the input step: a press this frame reads the speed sampled before it.
    speedReadout.Update(engine::Time::deltaTime(), kmhRigidbody);
}

// One switch drives the whole ignition. From off, the first press turns the contact on, the second
// runs the starter, and a press with the engine running turns everything off. Presses made while
// the engine is starting or stopping are ignored. lastEngineStartState tells a contact just
// switched on from a start that failed, which look alike from the engine's flags.
void Vehicle::ProcessInput() {
    gearBox.ProcessInput();
    if (PlayerDriveAssist* assist = playerDriveAssist.get()) assist->ProcessInput();
    if (context_.inputs.startEngineSwitch && !engine.isStarting && !engine.isStopping) {
        if (engine.isOn) {
            StartCoroutine(TurnContactOff(0));
            lastEngineStartState = LastEngineStartState::Stopping;
        } else if (!engine.isContactOn) {
            StartCoroutine(TurnContactOn());
        } else if (lastEngineStartState == LastEngineStartState::Starting) {
            // The last press was a start that did not catch: the key goes back to off.
            StartCoroutine(TurnContactOff(1));
        } else {
            StartCoroutine(StartEngine());
            lastEngineStartState = LastEngineStartState::Starting;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) bodywork.ProcessCrashDamage();
}

void Vehicle::FixedUpdate() {
    if (initialized_) Process();
}

// One physics step, whose order matters. Contacts are read first because the tilt and slip use
// them; speeds, tilt and acceleration are measured before UpdateStepContext copies them for the
// parts; the assist runs before the engine and brakes, which take its pedals; the chassis comes
// last, with the engine and brakes already stepped.
void Vehicle::Process() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float dt = engine::Time::fixedDeltaTime();
    chasis.ReadContacts();
    // Speed along the truck's own forward axis in m/s, negative in reverse; sideways sliding and
    // vertical movement do not count.
    const float v = transform()->InverseTransformDirection(body->velocity()).z;
    ProcessSpeeds(v);
    ProcessFrontalTilt();
    const engine::Vector3 position = transform()->position();
    direction = position - lastPosition;
    lastPosition = position;
    if (autoPhysicsCheckerIsOn) ProcessAutoSleep(dt);
    // From 10 to 10.1 m/s in a step of 0.02 s is 5 m/s². lastVelocity must be updated after this
    // line, or the difference would be zero.
    acceleration = (v - lastVelocity) / dt;
    lastVelocity = v;
    bodywork.ApplyAerodynamicsForces(*body, v);
    ProcessShadows();

    UpdateStepContext();
    PlayerDriveAssist* assist = playerDriveAssist.get();
    if (assist) assist->Process();
    clutch.Process();
    // While the assist pulls away or shifts it sets the engine's speed itself; only a driver's own
    // pedal with the clutch in asks for torque.
    engine.isThrottleTorqueDemand = assist && assist->isThrottlePassedThrough && !assist->isGearboxBusy;
    // Without an assist the engine gets no throttle and the brakes get 0 as the assist's pedal,
    // though the driver's raw brake input still reaches them.
    engine.Process(assist ? assist->throttle : 0.0f, gearBox, clutch, differential.Ratio());
    brake.Process(context_.axles, assist ? assist->brake : 0.0f, context_.inputs.brakeInput);
    gearBox.Process();
    differential.Process();
    battery.Process();
    chasis.Process(engine, brake, context_.inputs.steerInput);
}

// Derives the speeds from two sources: the body's own movement, and the turning of the wheels,
// which differs when they spin or lock. The front wheel's radius is used for the traction axles
// too.
void Vehicle::ProcessSpeeds(float v) {
    kmhRigidbody = std::fabs(v) * 3.6f;
    kmhRigidbodyWSign = v * 3.6f;
    const float r = chasis.frontWheelRadius;
    // The speedometer follows the first axle; a truck without axles reads 0.
    const int rpm0 = chasis.axles.empty() ? 0 : chasis.GetAverageAxleRPM(chasis.axles.front());
    kmhSpeedometre = std::fabs(WheelKmh(r, rpm0));
    const int rpmT = chasis.GetAverageAxlesRPM(AxlesFilter::OnlyWithTraction);
    const float traction = WheelKmh(r, rpmT);
    kmhTractionWheel = std::fabs(traction);
    rpmForCardan = static_cast<int>(traction);
    kmhForTrailerInertia = traction;
    context_.motion.tractionWheelRPM = rpmT;
    // The inverse of WheelKmh: the rpm a wheel would have if it rolled without slip. At 72 km/h
    // with a 0.5 m radius that is about 382. A radius of 0 would divide by zero, so it gives 0.
    context_.motion.roadWheelRPM = r > 0.0f ? kmhRigidbodyWSign / (2.0f * r * kPi * 0.06f) : 0.0f;
}

// frontalTilt is a height difference, not an angle, and is positive when the front stands higher.
// Contacts at 1.2 and 1.4 in front average 1.3; with the rear at 1.0 the tilt is 0.3. It stays 0
// when either axle is off the ground.
void Vehicle::ProcessFrontalTilt() {
    frontalTilt = 0.0f;
    const size_t front = static_cast<size_t>(chasis.frontAxleForAngleAttackIndex);
    const size_t rear = static_cast<size_t>(chasis.rearAxleForAngleAttackIndex);
    // The cast turns a negative index into a huge one, so this single test rejects indices on both
    // sides of the range.
    if (front >= chasis.axles.size() || rear >= chasis.axles.size()) return;
    // The mean height of an axle's grounded contacts; false when neither wheel touches.
    const auto contactHeight = [](const Axle& axle, float& height) {
        const int grounded = (axle.leftWheel.grounded ? 1 : 0) + (axle.rightWheel.grounded ? 1 : 0);
        if (grounded == 0) return false;
        const float sum = (axle.leftWheel.grounded ? axle.leftWheel.hit.point.y : 0.0f) +
                          (axle.rightWheel.grounded ? axle.rightWheel.hit.point.y : 0.0f);
        height = sum / static_cast<float>(grounded);
        return true;
    };
    float frontHeight = 0.0f;
    float rearHeight = 0.0f;
    if (contactHeight(chasis.axles[front], frontHeight) && contactHeight(chasis.axles[rear], rearHeight)) {
        frontalTilt = frontHeight - rearHeight;
    }
}

// Reasons to keep the body awake, or to wake it: work on the axles or tyres, a one-shot request,
// motor torque or a steered wheel. Torque and steering are compared with exactly 0, so even a
// slight amount counts.
bool Vehicle::WakeRequested() const {
    return isLiftAxleRunning || forcedPhysicsInflatingTyre || forcedPhysicsAxlesMod ||
           oneShotActivatePhysics || chasis.totalMotorTorque != 0.0f || chasis.steerAngle != 0.0f;
}

void Vehicle::ProcessAutoSleep(float dt) {
    engine::Rigidbody* body = rb.get();
    // A kinematic body is the sleeping state. Its speed says nothing about whether it should move,
    // so only a request or a starting engine wakes it.
    if (body->isKinematic()) {
        tiltCheckerTimer = 0.0f;
        if (WakeRequested() || engine.isStarting) ActivatePhysics(true);
        return;
    }
    if (WakeRequested() || body->velocity().magnitude() >= kStillSpeed) {
        tiltCheckerTimer = 0.0f;
        return;
    }
    // Stillness has to be unbroken: any step at 0.02 m/s or faster, or with a wake request, starts
    // the count again from 0.
    tiltCheckerTimer += dt;
    if (tiltCheckerTimer > kSleepAfter) ActivatePhysics(false);
}

void Vehicle::ProcessShadows() {
    GraphicSettings defaults;
    if (Settings::Held(&Settings::graphics, defaults).shadowMode != ShadowMode::Realtime) return;
    const float intensity = TruckWorld::ShadowsIntensity();
    const engine::ShadowQuality quality = engine::QualitySettings::shadows();
    // Switches between no shadows and hard shadows as the level's intensity leaves or reaches 0.
    // Any other quality setting is left alone, and the setting is written only when it has to
    // change.
    if (intensity > 0.0f && quality == engine::ShadowQuality::Disable) {
        engine::QualitySettings::SetShadows(engine::ShadowQuality::HardOnly);
    } else if (intensity == 0.0f && quality == engine::ShadowQuality::HardOnly) {
        engine::QualitySettings::SetShadows(engine::ShadowQuality::Disable);
    }
}

// Copies this step's measurements into context_, so that the parts stepped afterwards all work
// from the same values.
void Vehicle::UpdateStepContext() {
    TruckMotion& motion = context_.motion;
    motion.kmhRigidbody = kmhRigidbody;
    motion.kmhRigidbodyWSign = kmhRigidbodyWSign;
    motion.kmhSpeedometre = kmhSpeedometre;
    motion.kmhTractionWheel = kmhTractionWheel;
    motion.acceleration = acceleration;
    motion.frontalTilt = frontalTilt;
    motion.tractionAxlesAvgRPM = chasis.tractionAxlesAvgRPM;
    motion.averageForwardSlipTraction = chasis.averageForwardSlipTraction;
    for (size_t i = 0; i < chasis.axles.size() && i < context_.axles.size(); ++i) {
        const Axle& axle = chasis.axles[i];
        const auto slip = [](const Wheel& wheel) {
            // Mean of the two slip sizes, signs dropped: 0.3 forward and -0.1 sideways give 0.2. A
            // wheel in the air counts as 0, since its last hit no longer applies.
            return wheel.grounded
                       ? (std::fabs(wheel.hit.forwardSlip) + std::fabs(wheel.hit.sidewaysSlip)) * 0.5f
                       : 0.0f;
        };
        context_.axles[i].leftSlip = slip(axle.leftWheel);
        context_.axles[i].rightSlip = slip(axle.rightWheel);
        context_.axles[i].load = axle.supportedWeight;
    }
    context_.trailerConnected = chasis.status == ConnectionStatus::Connected;
    context_.airTemperature = TruckWorld::AirTemperature();
}

void Vehicle::ProcessSlow() {
    SlowStepped.Invoke();
    if (chasis.DebugCoM) chasis.SetCoM();
    if (vehicleTest.TestingSuspensionForce()) PrintSuspensionForce();
}

void Vehicle::SetupMeshLayersAndShadows() {
    meshes.clear();
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshes.push_back(renderer);
        // The truck's blob shadow is for the ground: not its lamps either, which keep a layer of
        // their own, and each would cost a second draw.
        renderer->SetReceivesProjectors(false);
        const engine::Transform* own = renderer->transform();
        const engine::Transform* parent = own->parent();
        const engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        // The layer is chosen from the names of the object, its parent and its grandparent, so
        // renaming or moving a model node can change its layer and shadows.
        const auto rule = TruckLayers::RuleFor(NameOf(own), NameOf(parent), NameOf(grandparent));
        if (!rule) {
            // Known lamps are expected to match no rule and pass silently. Any other mesh is
            // logged, and both keep their layer and shadow settings.
            const bool lamp = std::any_of(lightMeshes.begin(), lightMeshes.end(),
                                          [&](const auto& mesh) { return mesh.get() == renderer; });
            if (!lamp) {
                engine::Log::Error("WARNING: [" + NameOf(own) + "] No se encuadra en niguna opcion de Layer");
            }
            continue;
        }
        renderer->gameObject()->SetLayer(TruckLayers::Layer(rule->layer));
        renderer->SetShadowCastingMode(rule->castsShadows ? engine::ShadowCastingMode::On
                                                          : engine::ShadowCastingMode::Off);
        renderer->SetReceiveShadows(rule->receivesShadows);
    }
    if (TruckVisuals* visuals = vehicleVisuals.get()) visuals->SetInitSkinsMats();
}

// Finishes the set-up in stages: load truck and trailer at the end of the frame, apply saved
// crashes at the end of the next, switch the physics on half a second later, and allow automatic
// sleep after another half second. onDelayedInitFinish fires last, when all of this is in place.
engine::Routine Vehicle::DelayedInit() {
    co_await engine::WaitForEndOfFrame();
    engine.SetRandomFailures();
    gearBox.SetRandomFailures();
    differential.SetRandomFailures();
    chasis.SetRandomFailures();
    clutch.SetRandomFailures();

    const PlayerManager* players = PlayerManager::Instance();
    const CurrentJobSaveData* profileJob =
        players && players->profile ? players->profile->currentJob.get() : nullptr;
    const CurrentJobSaveData* levelJob = TruckWorld::LevelJob();
    // The profile's job takes precedence over the level's for the truck's load; the trailer's
    // weight below comes from the level's job alone. Without a job, or when the record is not
    // loaded, the weight is 0.
    const CurrentJobSaveData* job = profileJob ? profileJob : levelJob;
    const bool loaded = saveData && saveData->isLoaded;
    LoadVehicle(loaded, loaded && job ? job->truckLoadWeight : 0);
    CoupledTrailer* trailer = TruckWorld::LevelTrailer();
    if (trailer) {
        const TrailerSaveData* trailerRecord = TruckWorld::LevelTrailerRecord();
        const bool trailerLoaded = trailerRecord && trailerRecord->isLoaded;
        trailer->LoadTrailer(trailerLoaded, trailerLoaded && levelJob ? levelJob->trailerLoadWeight : 0);
        trailer->SetupLegs();
        trailer->SetupRb2Position();
    }
    co_await engine::WaitForEndOfFrame();
    StartCoroutine(ApplySavedCrashes());
    co_await engine::WaitForSeconds(0.5f);
    ActivatePhysicAndWheels(true);
    // The trailer is looked up again after each wait, because the level's trailer may have changed
    // meanwhile and the old pointer could no longer be relied on.
    if (trailer = TruckWorld::LevelTrailer(); trailer) trailer->ActivatePhysicAndWheels(true);
    co_await engine::WaitForSeconds(0.5f);
    // Held back until now so that the truck can settle on its wheels without the stillness timer
    // putting it to sleep.
    autoPhysicsCheckerIsOn = true;
    if (trailer = TruckWorld::LevelTrailer(); trailer) {
        trailer->autoPhysicsCheckerIsOn = true;
        trailer->overrideIsAlignedToHook = false;
        trailer->MarkDelayedInitFinished();
    }
    delayedInitFinished_ = true;
    onDelayedInitFinish.Invoke();
}

// These events belong to the CoupledTrailer class, not to one trailer, and can outlive this truck.
// The handlers capture this, so UnsubscribeTrailerEvents has to remove them before the truck goes.
void Vehicle::SubscribeTrailerEvents() {
    onHookHandle_ = CoupledTrailer::onHook += [this] {
        if (PlayerDriveAssist* assist = playerDriveAssist.get()) assist->OnTrailerHooked();
    };
    hookStatusHandle_ = CoupledTrailer::onTrailerHookStatusChanged += [this](ConnectionStatus status) {
        PlayerDriveAssist* assist = playerDriveAssist.get();
        if (assist && status == ConnectionStatus::NotConnected) assist->OnTrailerUnhooked();
    };
}

void Vehicle::UnsubscribeTrailerEvents() {
    if (onHookHandle_) CoupledTrailer::onHook -= onHookHandle_;
    if (hookStatusHandle_) CoupledTrailer::onTrailerHookStatusChanged -= hookStatusHandle_;
}

// Drops null records and those that touch neither body, radiator nor engine; a crash affecting any
// one of the three is kept.
void Vehicle::EmptyUnusedCrashData() {
    std::erase_if(crashData, [](const std::shared_ptr<CrashData>& crash) {
        return !crash || (!crash->affectsBodyParts && !crash->affectsRadiator && !crash->affectsEngine);
    });
}

float Vehicle::StarterRunLength(Battery::StartKind kind) const {
    const bool weak = kind == Battery::StartKind::Weak;
    const EngineSoundSpecs* sounds = engine.specs ? engine.specs->engineSoundSpecs.get() : nullptr;
    if (sounds) {
        const StartStopSound& set = sounds->startStopSound;
        // A missing weak clip does not fall back to the normal one: the length is then the typical
        // 1.6 s, against 2.2 s for a normal start.
        const engine::AudioClip* clip = weak ? set.lowBatteryStartClip.clip() : set.startClip.clip();
        if (clip) return clip->length();
    }
    return weak ? kTypicalWeakStarterRun : kTypicalStarterRun;
}

void Vehicle::OnDestroy() {
    // Done before the initialized_ test; the handles are checked one by one, so a truck that never
    // ran Init has nothing to remove.
    UnsubscribeTrailerEvents();
    if (!initialized_) return;
    // Pairs with LoadSounds in Init, using the specs the engine holds at this point.
    if (engine.specs) engine.specs->UnloadSounds();
    chasis.UnloadAssets();
}

}  // namespace game
