/*
 * Moves and dresses the visible parts of the truck: engine, hood, cab, wipers, steering wheel,
 * axles, particle effects and skins. Init has to come first, since it finds the Vehicle that the
 * per-step work reads and without which FixedUpdate does nothing. Within a step the engine
 * movement is worked out first, because the vibration and the exhaust smoke use its result.
 * Motions that last longer, such as a wiper stroke or a hood swing, run as coroutines and share
 * flags and angles with the steps. The engine model can be swapped during play, which means taking
 * parts from the truck and giving them back in a fixed order.
 */
#include "game/presentation/VehicleVisuals.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/core/PlayerMessages.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/presentation/Drop.h"
#include "game/presentation/LooksTextures.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/WeatherManager.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// An axis of none, or an unknown one, gives a zero vector and so no torque.
Vector3 AlongAxis(ForceAxle axis, float value) {
    switch (axis) {
        case ForceAxle::x:
            return Vector3(value, 0, 0);
        case ForceAxle::y:
            return Vector3(0, value, 0);
        case ForceAxle::z:
            return Vector3(0, 0, value);
        default:
            return Vector3::zero();
    }
}


float EngineRpm(const Vehicle& v) {
    return static_cast<float>(v.engine.engineRPM);
}

}  // namespace

VehicleVisuals::VehicleVisuals() = default;

// ---- Set-up ----

void VehicleVisuals::Init(const EngineSpecs* engineSpecs, const Vector3& engineSpawnPoint,
                          const TruckSpecs* truckSpecs) {
    vehicle_ = GetComponent<Vehicle>();
    // The engine model comes first: the vibration entry named Engine takes its transform from it.
    SetEngineModel(engineSpecs, engineSpawnPoint);
    SetObjectsToVibeInitRot();
    // ProcessSteerWheel turns the wheel from this rest pose, not from its current rotation, so
    // errors do not add up.
    if (engine::Transform* wheel = steerWheel.get()) steerWheelInitRot = wheel->localRotation();
    wipers.SetWipers();
    windshield.SetWindshield();
    if (truckSpecs) guardaBarros.heightCurve = truckSpecs->guardaBarrosHeightCurve;
    // The list holds pointers into the truck's axle vector, so it must be rebuilt if that vector
    // is ever resized. Clearing it keeps a second Init from linking an axle twice, and indices
    // outside the vector are passed over.
    guardaBarros.linkedAxles.clear();
    if (Vehicle* v = vehicle_.get())
        for (int index : guardaBarros.linkedAxleIndex)
            if (index >= 0 && index < static_cast<int>(v->chasis.axles.size()))
                guardaBarros.linkedAxles.push_back(&v->chasis.axles[static_cast<size_t>(index)]);
    if (const GameOptions* options = DataCatalogue::gameOptions())
        for (ExhaustSmoke& smoke : exhaustSmoke) smoke.ringsWasteGrad = options->exhaustSmokeColor;
    // The wiper loop runs as long as the truck exists, so a second Init must not start another one
    // beside it.
    if (!wipersStarted_) {
        wipersStarted_ = true;
        StartCoroutine(ProcessWipers(), "ProcessWipers");
    }
}

void VehicleVisuals::SetEngineModel(const EngineSpecs* engineSpecs, const Vector3& point) {
    // The old engine goes before the new one is known to work: if any check below fails, the bay
    // stays empty and isModelLoaded stays false.
    if (engineModel.isModelLoaded) RemoveCurrentEngineModel();
    engine::Transform* mount = engineModel.engineSP.get();
    if (!mount) {
        engine::Log::Warning("[VehicleVisuals] This truck has no engine mount; it shows no engine.");
        return;
    }
    if (!engineSpecs || engineSpecs->assetModel.runtimeKey().empty()) return;
    // The instance is built under the mount at zero offset and then moved up to the mount's parent
    // with its world pose kept. It ends as the mount's sibling at the spawn point.
    mount->SetLocalPosition(point);
    engine::GameObject* instance = engineSpecs->assetModel.Instantiate(mount);
    if (!instance) {
        engine::Log::Warningf(
            "[VehicleVisuals] The engine model '{}' could not be built; the bay stays empty.",
            engineSpecs->assetModel.runtimeKey());
        return;
    }
    // OnDestroy releases what is on this list, so the instance is entered as soon as it exists.
    loadedAssets_.emplace_back(instance);
    engine::Transform* e = instance->transform();
    e->SetLocalPosition(Vector3::zero());
    e->SetLocalRotation(Quaternion::identity());
    e->SetParent(mount->parent(), true);
    instance->SetName("Engine");
    engineModel.engineGo = instance;
    engineModel.cardanSP = e->FindDeep("CardanSP");
    engineModel.radiador = e->FindDeep("Radiador");
    engineModel.polea = e->FindDeep("PoleaCiguenal");
    engineModel.correa = e->FindDeep("CorreaPolyV");
    engineModel.fan = e->FindDeep("EngineFan");
    // The shaft is looked up under the truck, not in the engine. A swap therefore depends on
    // RemoveCurrentEngineModel having put it back under this path.
    engineModel.cardan = transform()->Find("Meshes/Deformables/Cardan");
    // The radiator stays with the truck when the engine goes; the cardan leaves the new gearbox.
    if (engine::Transform* radiator = engineModel.radiador.get()) radiator->SetParent(mount->parent(), true);
    if (engine::Transform* cardan = engineModel.cardan.get(); cardan && engineModel.cardanSP) {
        // The world pose is dropped on purpose, as the two lines below set a new one. CardanSP's
        // local pose fits the shaft when both hang from the same parent, the engine's root.
        cardan->SetParent(e, false);
        cardan->SetLocalPosition(engineModel.cardanSP->localPosition());
        cardan->SetLocalRotation(engineModel.cardanSP->localRotation());
    }
    // Both calls use the parts found above, so they follow the look-ups. The second also stores
    // the rest rotations round which the parts shake.
    SetEngineRotableObject();
    SetObjectsToVibeInitRot();
    // A swap waits a step for the old pieces to be gone before the new ones are counted.
    const bool swapped = isEngineModelLoaded;
    // The swapped flag must be read before isEngineModelLoaded is set below. Removing an engine
    // leaves that field true, so it is false for the first engine and true for later ones. The
    // component look-up covers a call made before Init.
    if (Vehicle* v = vehicle_ ? vehicle_.get() : GetComponent<Vehicle>())
        v->SetDeformableMeshesForEngine(swapped);
    engineModel.isModelLoaded = true;
    isEngineModelLoaded = true;
}

// Undoes SetEngineModel. Parts that belong to the truck are moved out before the engine instance
// is released, or they would go with it.
void VehicleVisuals::RemoveCurrentEngineModel() {
    engine::GameObject* old = engineModel.engineGo.get();
    engineModel.isModelLoaded = false;
    // The vehicle's engine is told first, while the old model's pieces still exist.
    if (Vehicle* v = vehicle_.get()) v->engine.PrepareForEngineReplacement();
    // The shaft goes back to the truck before the old engine is released with it.
    if (engine::Transform* cardan = engineModel.cardan.get())
        if (engine::Transform* deformables = transform()->Find("Meshes/Deformables"))
            cardan->SetParent(deformables, true);
    // The radiator was moved from the engine to the truck, so releasing the engine does not take
    // it along; it has to be destroyed by itself, or one would be left behind with every swap.
    if (engine::Transform* radiator = engineModel.radiador.get())
        engine::Object::Destroy(radiator->gameObject());
    UnloadAsset(old);
    // The cardan reference is kept because the shaft is still there; the next SetEngineModel looks
    // it up again anyway.
    engineModel.engineGo = nullptr;
    engineModel.radiador = nullptr;
    engineModel.polea = engineModel.correa = engineModel.fan = engineModel.cardanSP = nullptr;
}

void VehicleVisuals::SetEngineRotableObject() {
    // The slots have fixed meanings: 0 is the fan, 1 the polea, 2 the correa. A truck with fewer
    // than three entries gets none of them bound.
    if (engineRotableObjects.size() < 3) return;
    engineRotableObjects[0].go = engineModel.fan;
    engineRotableObjects[1].go = engineModel.polea;
    engineRotableObjects[2].go = engineModel.correa;
}

void VehicleVisuals::SetObjectsToVibeInitRot() {
    for (ObjectsToVibe& o : objectsToVibe) {
        // The engine's entry is bound anew on each call, because a swap replaces the transform.
        // Without a model it becomes null and ProcessObjectsToVibe skips it.
        if (o.name == "Engine") o.go = engineModel.engineGo ? engineModel.engineGo->transform() : nullptr;
        if (o.go) o.initRot = o.go->localRotation();
    }
}

void VehicleVisuals::UnloadAsset(engine::GameObject* instance) {
    if (!instance) return;
    // The entry leaves the list before the release, so OnDestroy does not release the same
    // instance again. An instance the loader does not accept is destroyed directly.
    std::erase_if(loadedAssets_,
                  [&](const engine::Ref<engine::GameObject>& r) { return r.get() == instance; });
    if (!engine::AssetLoader::ReleaseInstance(instance)) engine::Object::Destroy(instance);
}

void VehicleVisuals::OnDestroy() {
    // Entries whose object has already gone give null and are skipped.
    for (const engine::Ref<engine::GameObject>& instance : loadedAssets_)
        if (engine::GameObject* go = instance.get()) engine::AssetLoader::ReleaseInstance(go);
    loadedAssets_.clear();
}

void VehicleVisuals::SetInitSkinsMats() {
    if (Vehicle* v = vehicle_.get(); v && v->saveData) {
        // A save without body data gets an empty record first, so the skins have one to work on.
        if (!v->saveData->bodyData) v->saveData->bodyData = std::make_shared<BodySaveData>();
        skins.record = v->saveData->bodyData;
    }
    skins.SetInitSkinsMats(SkinnedRenderers());
    // The windshield material is set after the skins here and after each skin change further down;
    // keep that order when adding another way to change a skin.
    windshield.SetWindshieldMat();
}

// Gives the truck's meshes except its lamps, which keep their own materials. The list is built on
// each call, so meshes that came with a new engine are included.
std::vector<engine::MeshRenderer*> VehicleVisuals::SkinnedRenderers() const {
    std::vector<engine::MeshRenderer*> out;
    const Vehicle* v = vehicle_.get();
    if (!v) return out;
    for (const auto& ref : v->meshes) {
        engine::MeshRenderer* renderer = ref.get();
        const bool lamp = std::any_of(v->lightMeshes.begin(), v->lightMeshes.end(),
                                      [&](const auto& m) { return m.get() == renderer; });
        if (!lamp) out.push_back(renderer);
    }
    return out;
}

void VehicleVisuals::SetRimSparks() {
    if (Vehicle* v = vehicle_.get()) ParticleEffects::BindInAxleOrder(v->chasis.axles, rimSparks, rimSmoke);
}

void VehicleVisuals::SetRimDust() {
    if (Vehicle* v = vehicle_.get()) {
        ParticleEffects::BindByAxleAndSide(v->chasis.axles, rimDust.dust);
        ParticleEffects::BindByAxleAndSide(v->chasis.axles, rimSpray.spray);
    }
}

void VehicleVisuals::SetRimSmoke() {
    SetRimSparks();  // the same binding: emitter i to axle i / 2, left then right
}

void VehicleVisuals::StartSetWheelsUVMeshes() {
    StartCoroutine(SetWheelsUVMeshes(), "SetWheelsUVMeshes");
}

engine::Routine VehicleVisuals::SetWheelsUVMeshes() {
    // The truck is looked up after the four frames, not before, because it may have gone in the
    // meantime.
    for (int i = 0; i < 4; ++i) co_await engine::WaitForEndOfFrame();
    Vehicle* v = vehicle_.get();
    if (!v) co_return;
    for (Axle& axle : v->chasis.axles) {
        wheelsUV.AddTyreModel(&axle.leftWheel);
        wheelsUV.AddTyreModel(&axle.rightWheel);
    }
    // The textures are applied once, when the tyres of all axles have been added.
    wheelsUV.ApplyAll();
}

// ---- Per step ----

void VehicleVisuals::FixedUpdate() {
    // No step runs until Init has found the vehicle, which is why the Process methods use it
    // without a null test.
    if (vehicle_) Process();
}

void VehicleVisuals::Process() {
    ProcessEngineMovement();
    ProcessEngineRotableObjects();
    ProcessObjectsToVibe();
    ProcessWindshield();
    ProcessSteerWheel();
    ProcessGuardabarrosHeight();
    if (wheelsUV.isTesting) wheelsUV.ProcessUVTest(wheelsUV.wheelIndex);
    // From the driver's seat the axles are out of sight: they stand still.
    if (!InCabView()) ProcessAxlesToMove();
    ProcessEffects();
    // A tilted cab comes down as soon as the driver gets in, the engine starts or the truck moves.
    if (cabToTilt.status == HoodStatus::Open || cabToTilt.status == HoodStatus::Opening)
        if (CabTiltRefusal()) LowerCab();
}

// Works out how hard the engine rocks, and below 2 km/h passes that to the truck's body as a
// torque.
void VehicleVisuals::ProcessEngineMovement() {
    Vehicle* v = vehicle_.get();
    const float rpm = EngineRpm(*v);
    // The place of the engine speed between the two limits: with 500 and 2500, 1500 rpm gives 0.5.
    // Equal limits would divide by zero and give 0 instead.
    const float t = engineMovement.minRPM == engineMovement.maxRPM
                        ? 0.0f
                        : Mathf::Clamp01((rpm - engineMovement.minRPM) /
                                         static_cast<float>(engineMovement.maxRPM - engineMovement.minRPM));
    const PlayerDriveAssist* assist = v->playerDriveAssist.get();
    const float throttle = assist ? assist->Throttle() : 0.0f;
    // A curve value of 0.6 at half throttle gives 0.3. The starting share is added after the
    // clamp, so the sum can pass 1; ProcessObjectsToVibe clamps it again for its own use.
    engineMovementValue =
        Mathf::Clamp01(engineMovement.forceCurve.Evaluate(t)) * throttle + engineMovementOnStart;
    if (v->kmhRigidbody < 2.0f) {
        if (engineMovement.axle != ForceAxle::none)
            rockingTorque_ = AlongAxis(engineMovement.axle,
                                       engineMovementValue * static_cast<float>(engineMovement.force));
    } else {
        // Once the truck rolls, the rocking ends, so it does not disturb the driving.
        rockingTorque_ = Vector3::zero();
    }
    engine::Rigidbody* body = v->rb.get();
    // A kinematic body is moved by other means, so the torque is applied to a free one alone.
    if (body && !body->isKinematic() && rockingTorque_.sqrMagnitude() > 0.0f)
        body->AddRelativeTorque(rockingTorque_);
}

void VehicleVisuals::ProcessEngineRotableObjects() {
    if (!isEngineModelLoaded) return;
    const float rpm = EngineRpm(*vehicle_);
    const float dt = engine::Time::fixedDeltaTime();
    for (EngineRotableObjects& part : engineRotableObjects) {
        engine::Transform* t = part.go.get();
        // A part without a parent has come off the truck and no longer turns with the engine.
        if (!t || !t->parent()) continue;
        if (part.rotType == RotationType::mesh) {
            // The angle grows with the engine speed: rotSpeed 6 at 600 rpm and a step of 0.02 s
            // turns the part by 72 degrees.
            t->SetLocalRotation(t->localRotation() * Quaternion::Euler(0, 0, dt * part.rotSpeed * rpm));
        } else {
            // These parts scroll their texture instead of turning. The offset is one field shared
            // by all of them, and going back to 0 beyond 2 in either direction keeps it small.
            uvOffset += part.rotSpeed * rpm * dt;
            if (std::fabs(uvOffset) > 2.0f) uvOffset = 0.0f;
            if (auto* renderer = t->GetComponent<engine::MeshRenderer>())
                if (const auto& material = renderer->sharedMaterial())
                    material->SetMainTextureOffset({uvOffset, 0});
        }
    }
}

void VehicleVisuals::ProcessObjectsToVibe() {
    if (!isEngineModelLoaded) return;
    const Vehicle* v = vehicle_.get();
    const EngineSpecs* specs = v->engine.specs;
    // Without specs an idle of 600 rpm and a running limit of 300 rpm are assumed.
    const float idle = specs ? static_cast<float>(specs->RPMRalenti) : 600.0f;
    const float minToRun = specs ? specs->minRPMToRun : 300.0f;
    const float rpm = EngineRpm(*v);
    // The shake is strongest at low revs. With an idle of 600, f is 1 up to 500 rpm, 0.8 at 600
    // and 0 from 1000 rpm on.
    const float f = Mathf::Clamp01((idle + 400.0f - rpm) / 500.0f);
    for (ObjectsToVibe& o : objectsToVibe) {
        engine::Transform* t = o.go.get();
        if (!t || !t->parent()) continue;
        // A tenth of the amplitude remains at high revs: with engineRPMVibe 1 it is 0.82 at f =
        // 0.8 and 0.1 at f = 0. At or below the running limit the engine adds no shake.
        const float a =
            rpm > minToRun ? o.engineRPMVibe / 10.0f + (o.engineRPMVibe - o.engineRPMVibe / 10.0f) * f : 0.0f;
        const float q = o.engineTorqueMove * Mathf::Clamp01(engineMovementValue);
        // The shake from the road grows with speed and is full at 120 km/h; it does not need a
        // running engine.
        const float s = o.speedVibe * Mathf::Clamp01(v->kmhRigidbody / 120.0f);
        Vector3 angles;
        for (int axis = 0; axis < 3; ++axis) {
            // Relies on x, y and z having the values 1, 2 and 3 in ForceAxle; reordering that enum
            // would send the extra shake to the wrong axis.
            const auto named = static_cast<ForceAxle>(axis + 1);
            float amplitude = a;
            if (o.engineTorqueMoveAxle == named) amplitude += q;
            if (o.speedVibeAxle == named) amplitude += s;
            angles[axis] = engine::Random::Range(-amplitude, amplitude);
        }
        // The random angles are applied to the rest rotation, not to the current one, so the part
        // shakes in place and does not drift away.
        t->SetLocalRotation(o.initRot * Quaternion::Euler(angles));
    }
}

float VehicleVisuals::RainOnTruck() {
    const WeatherManager* weather = WeatherManager::Existing();
    // Without weather it is dry.
    return weather ? Mathf::Clamp01(weather->finalRainAmount) : 0.0f;
}

void VehicleVisuals::ProcessWindshield() {
    const Vehicle* v = vehicle_.get();
    const float rain = RainOnTruck();
    // The water step is told whether the blades are passing, from the flag that
    // WiperPassNoWipeArea holds up.
    windshield.StepWater(rain, v->kmhRigidbody, v->kmhRigidbodyWSign, wipers.isWipeningNoWipeArea,
                         engine::Time::fixedDeltaTime());
    const float p = wipers.position;
    // The three position windows do not overlap, so at most one pass starts in a step, and its
    // flag holds back a second pass over the same area. This comes before the rain test so that
    // the wipers also work on a dry screen.
    if (!wipers.isWipeningNoWipeArea && p > 40.0f && p < 60.0f)
        StartCoroutine(WiperPassNoWipeArea());
    else if (!wipers.isWipeningBottom && p > 15.0f && p < 35.0f)
        StartCoroutine(WiperPassArea(true));
    else if (!wipers.isWipeningTop && p > 65.0f && p < 85.0f)
        StartCoroutine(WiperPassArea(false));
    if (rain <= 0.0f) return;
    if (windshield.isDropNoWipeAreaReset && windshield.accumRainOnWindshield < 110.0f)
        StartCoroutine(LaunchDrops(0));
    // The bottom area's flag starts both wiped areas, so the top one follows its rhythm.
    if (windshield.isDropWipeBottomReset && windshield.wipeValue < 0.86f) {
        StartCoroutine(LaunchDrops(1));
        StartCoroutine(LaunchDrops(2));
    }
}

// Brings wipeValue down by 1.5 a second, so a full 1 needs about 0.67 s. The pass ends when the
// value is 0 and the wipers have also changed direction since it began; with the value alone it
// could end and start again within the same stroke.
engine::Routine VehicleVisuals::WiperPassNoWipeArea() {
    wipers.isWipeningNoWipeArea = true;
    const WipersStatus began = wipers.status;
    while (true) {
        if (wipers.status != began && !(windshield.wipeValue > 0.0f)) break;
        windshield.wipeValue = Mathf::Clamp01(windshield.wipeValue - 1.5f * engine::Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate();
    }
    wipers.isWipeningNoWipeArea = false;
}

// Resets the active drops of one area, then holds its flag for one physics step. If the blade is
// still in the window after that, ProcessWindshield starts another pass, which catches drops that
// have landed since.
engine::Routine VehicleVisuals::WiperPassArea(bool bottom) {
    bool& flag = bottom ? wipers.isWipeningBottom : wipers.isWipeningTop;
    flag = true;
    for (const engine::Ref<Drop>& ref : bottom ? windshield.dropsWipeBottom : windshield.dropsWipeTop)
        if (Drop* drop = ref.get(); drop && drop->gameObject()->activeSelf()) drop->Reset();
    co_await engine::WaitForFixedUpdate();
    flag = false;
}

// Launches drops in one area: 0 is the unwiped part, 1 the bottom, any other value the top. The
// area stays disarmed until the interval for the current rain is over, which limits how often
// ProcessWindshield can start it.
engine::Routine VehicleVisuals::LaunchDrops(int area) {
    bool& armed = area == 0   ? windshield.isDropNoWipeAreaReset
                  : area == 1 ? windshield.isDropWipeBottomReset
                              : windshield.isDropWipeTopReset;
    armed = false;
    const float rain = RainOnTruck();
    if (area == 0)
        Windshield::Launch(windshield.dropsNoWipeArea, windshield.meshNoWipeTriangles,
                           windshield.meshNoWipeVertices, rain);
    else if (area == 1)
        Windshield::Launch(windshield.dropsWipeBottom, windshield.meshWipeBottomTriangles,
                           windshield.meshWipeBottomVertices, rain);
    else
        Windshield::Launch(windshield.dropsWipeTop, windshield.meshWipeTopTriangles,
                           windshield.meshWipeTopVertices, rain);
    co_await engine::WaitForSeconds(Windshield::LaunchInterval(rain));
    armed = true;
}

// Drives the blades: up to maxAngle, back to rest, a pause if set, and again. Mode and contact are
// tested between strokes, so a stroke that has begun goes on to its end when the wipers are
// switched off. It ends when the truck is gone.
engine::Routine VehicleVisuals::ProcessWipers() {
    float previous = 0.0f;
    while (true) {
        Vehicle* v = vehicle_.get();
        if (!v) co_return;
        // Both helpers look the truck up on each call, since it may vanish during one of the waits
        // inside a stroke.
        const auto contact = [this] {
            const Vehicle* truck = vehicle_.get();
            return truck && truck->engine.isContactOn;
        };
        const auto tension = [this] {
            const Vehicle* truck = vehicle_.get();
            return truck ? truck->engine.systemTension : 0.0f;
        };
        if (wipers.mode == WipersMode::Off || !contact()) {
            co_await engine::WaitForFixedUpdate();
            continue;
        }
        while (wipers.Distance() < wipers.maxAngle) {
            wipers.Turn(+1, contact(), tension());
            co_await engine::WaitForFixedUpdate();
            // The last distance of the way up becomes the limit against which the way down is
            // measured.
            previous = wipers.Distance();
            wipers.UpdatePosition();
        }
        // The change of status is also what lets a running WiperPassNoWipeArea finish.
        wipers.status = WipersStatus::Up;
        // A turn can step over the rest position, after which the distance grows again. The return
        // therefore ends at 0 or at the first increase: after 3 and 1, a 2 stops it, and Rest puts
        // the blades in place.
        for (float d = wipers.Distance(); d > 0.0f && d <= previous; d = wipers.Distance()) {
            previous = d;
            wipers.Turn(-1, contact(), tension());
            co_await engine::WaitForFixedUpdate();
            wipers.UpdatePosition();
        }
        wipers.Rest();
        if (wipers.mode == WipersMode::Intermitent) co_await engine::WaitForSeconds(2.0f);
        // This wait also makes sure that the loop gives way at least once a round, even if neither
        // stroke had anything to do.
        co_await engine::WaitForFixedUpdate();
    }
}

void VehicleVisuals::ProcessSteerWheel() {
    engine::Transform* wheel = steerWheel.get();
    if (!wheel) return;
    Vehicle* v = vehicle_.get();
    // Full input of 1 turns the wheel by 450 degrees, and 0.5 by 225.
    const float target = v->Inputs().steerInput * 450.0f;
    float angle = target;
    const InputManager* input = InputManager::Existing();
    if (input && input->steerInputMode == SteeringMode::Accelerometer) {
        // Tilt input is jittery, so the wheel follows it gradually: with a step of 0.02 s it
        // closes 8 % of the gap each time. Other input modes set the angle directly.
        steerValue += (target - steerValue) * Mathf::Clamp01(4.0f * engine::Time::fixedDeltaTime());
        angle = steerValue;
    }
    // The rim turns about its column, against the input's sign as the driver sees it.
    wheel->SetLocalRotation(steerWheelInitRot * Quaternion::Euler(0, 0, -angle));
}

void VehicleVisuals::ProcessGuardabarrosHeight() {
    guardaBarros.Follow();
}

// Sets the height of the guards from the smallest axleHeight among the linked axles. The search
// starts at 1, so larger heights count as 1, as does a truck without linked axles. The local x is
// set to 0 while z is kept.
void GuardaBarros::Follow() {
    engine::Transform* guards = parentGO.get();
    if (!guards || heightCurve.length() == 0) return;
    float lowest = 1.0f;
    for (const Axle* axle : linkedAxles) lowest = std::min(lowest, axle->axleHeight);
    const Vector3 p = guards->localPosition();
    guards->SetLocalPosition(Vector3(0, heightCurve.Evaluate(lowest), p.z));
}

// True for a driving camera marked as the cockpit's. The walking view does not count, and a
// negative camera index becomes a huge number in the cast and fails the range test.
bool VehicleVisuals::InCabView() {
    const CameraManager* cameras = CameraManager::Existing();
    if (!cameras || cameras->IsFirstPerson()) return false;
    const auto index = static_cast<size_t>(cameras->currentCamIndex);
    return index < cameras->cameras.size() && cameras->cameras[index].isCockpitCam;
}

void VehicleVisuals::ProcessAxlesToMove() {
    AxlesToMove::Follow(axlesToMove);
}

// Collects the parts of one axle by their child names, and gives nothing if the beam or a wheel is
// missing. The wheel containers may still be null; Follow skips such an axle.
std::optional<AxlesToMove> AxlesToMove::Of(engine::Transform& axle, int number) {
    engine::Transform* beam = axle.Find("Axle" + std::to_string(number) + "Model");
    engine::Transform* left = axle.Find("WheelL");
    engine::Transform* right = axle.Find("WheelR");
    if (!beam || !left || !right) return std::nullopt;
    AxlesToMove m;
    m.go = beam;
    m.wheelLeft = left->Find("WheelModelContainer");
    m.wheelRight = right->Find("WheelModelContainer");
    // The beam's height at the time of this call is added to the wheels' mean height later, so
    // call it while the axle is in its rest pose.
    m.posFactor = beam->localPosition().y;
    m.rotFactor = 28;
    return m;
}

void CardansToMove::Follow(std::vector<CardansToMove>& cardans) {
    for (CardansToMove& cardan : cardans) {
        engine::Transform* shaft = cardan.go.get();
        const engine::Transform* target = cardan.target.get();
        if (!shaft || !target) continue;
        // The shaft's forward axis points from the target to the shaft, and its roll follows the
        // target's up. When the two are within about a millimetre there is no usable direction, so
        // the last rotation stays.
        const engine::Vector3 away = shaft->position() - target->position();
        if (away.sqrMagnitude() > 1e-6f) shaft->SetRotation(engine::Quaternion::LookRotation(away, target->up()));
    }
}

void AxlesToMove::Follow(std::vector<AxlesToMove>& axles) {
    for (AxlesToMove& a : axles) {
        engine::Transform* beam = a.go.get();
        engine::Transform* left = a.wheelLeft.get();
        engine::Transform* right = a.wheelRight.get();
        engine::Transform* parent = beam ? beam->parent() : nullptr;
        if (!parent || !left || !right) continue;
        // Heights are taken in the parent's space, so the slope of the road or the lean of the
        // truck does not move the beam.
        const float hl = parent->InverseTransformPoint(left->position()).y;
        const float hr = parent->InverseTransformPoint(right->position()).y;
        const Vector3 p = beam->localPosition();
        // The beam sits at the mean of its wheels and rolls with their difference. With 0.10 on
        // the left and 0.04 on the right it is at 0.07 plus posFactor, and a factor of 28 tilts it
        // by 1.68 degrees.
        beam->SetLocalPosition(Vector3(p.x, (hl + hr) * 0.5f + a.posFactor, p.z));
        const Vector3 e = beam->localEulerAngles();
        beam->SetLocalEulerAngles(Vector3(e.x, e.y, (hl - hr) * static_cast<float>(a.rotFactor)));
    }
}

// Feeds the particle effects from the vehicle's state. Each effect is worked out only if Gate lets
// it through, given its profile switch, its own flag and its emitters.
void VehicleVisuals::ProcessEffects() {
    Vehicle* v = vehicle_.get();
    const DayCycle* day = DayCycle::Existing();
    // Without a day cycle, 13 is used as the time when choosing the colours.
    const EffectColours colours = ParticleEffects::ColoursAt(day ? day->currentTime : 13.0f);
    const Vector3 direction = v->direction;
    const float kmh = v->kmhRigidbody;
    if (ParticleEffects::Gate(isRimSparksEnabledInProfile, isRimSparksEnabled, rimSparks.sparks))
        ParticleEffects::ProcessRimSparks(rimSparks, kmh, direction);
    if (ParticleEffects::Gate(isRimDustEnabledInProfile, isRimDustEnabled, rimDust.dust))
        ParticleEffects::ProcessRimDust(rimDust, kmh, direction, colours.dust);
    // The spray goes with the dust's switch: both are what the wheels throw up.
    if (ParticleEffects::Gate(isRimDustEnabledInProfile, isRimSprayEnabled_, rimSpray.spray))
        ParticleEffects::ProcessRimSpray(rimSpray, kmh, RainOnTruck(), direction, colours.spray);
    if (ParticleEffects::Gate(isRimSmokeEnabledInProfile, isRimSmokeEnabled, rimSmoke.smoke)) {
        ParticleEffects::ProcessRimSmoke(rimSmoke, ParticleEffects::SkidLoudness(v->chasis.axles, kmh),
                                         direction, colours.tyreSmoke);
    }
    if (ParticleEffects::Gate(isExhaustSmokeEnabledInProfile, isExhaustSmokeEnabled, exhaustSmoke)) {
        ExhaustInputs in;
        const Engine& e = v->engine;
        // Cranking counts as running, so smoke can already show during the start.
        in.engineRunning = e.isOn || e.isStarting;
        in.rpm = EngineRpm(*v);
        // Without specs the idle and top speeds keep the defaults of ExhaustInputs.
        if (e.specs) {
            in.idleRpm = static_cast<float>(e.specs->RPMRalenti);
            in.maxRpm = e.specs->RPMMax;
        }
        in.brakeTorque = e.brakeTorque;
        in.throttle = v->playerDriveAssist ? v->playerDriveAssist->Throttle() : 0.0f;
        in.releaseValveOpen = isExhaustBrakeReleaseValveOpen;
        in.engineMovement = engineMovementValue;
        // The rings' wear feeds the smoke; a parts list too short to hold them counts as full
        // health, 100.
        in.ringsHealth =
            e.wearingPart.size() > Engine::kRings ? e.wearingPart[Engine::kRings].health : 100.0f;
        in.lubricantLevel = e.lubricantLevel;
        in.alpha = colours.exhaustAlpha;
        for (ExhaustSmoke& smoke : exhaustSmoke) ParticleEffects::ProcessExhaustSmoke(smoke, in);
    }
    if (ParticleEffects::Gate(isWaterVaporEnabledInProfile, isWaterVaporEnabled, waterVapor))
        for (WaterVapor& vapor : waterVapor)
            ParticleEffects::ProcessWaterVapor(vapor, v->engine.refrigerantTemp, colours.waterVapor);
    if (ParticleEffects::Gate(isBrakeSmokeEnabledInProfile, isBrakeSmokeEnabled, brakeSmoke))
        for (BrakeSmoke& smoke : brakeSmoke)
            ParticleEffects::ProcessBrakeSmoke(smoke, v->brake.temp, &colours.waterVapor);
}

// ---- Switches ----

void VehicleVisuals::WipersSwitch() {
    wipers.Switch();
}

void VehicleVisuals::OpenHood() {
    // A swing still under way is stopped first, since both would write the same target angle and
    // hood status.
    StopCoroutine(openCloseHoodRutine_);
    // The routine turns the seed round: from the closed angle it heads for the open one.
    targetHoodAngle = hoodToOpen.closedAngle;
    openCloseHoodRutine_ = StartCoroutine(OpenOrCloseHood());
}

void VehicleVisuals::CloseHood() {
    StopCoroutine(openCloseHoodRutine_);
    // Seeding the open angle makes Swing head for the closed one.
    targetHoodAngle = hoodToOpen.openAngle;
    openCloseHoodRutine_ = StartCoroutine(OpenOrCloseHood());
}

// Gives the message key of the first reason against tilting, or null if there is none: movement
// first, then the engine, then a driver in the cab. Process uses the same answer to bring a raised
// cab down, so a new reason here also becomes a reason to lower it.
const char* VehicleVisuals::CabTiltRefusal() const {
    const Vehicle* v = vehicle_.get();
    if (!v) return nullptr;
    // The small margin lets a truck that merely trembles on its springs count as standing.
    if (std::fabs(v->kmhRigidbody) > 0.5f) return "cab_tilt_stop_first";
    if (v->engine.isOn || v->engine.isStarting) return "cab_tilt_engine_off";
    // The driver is out when walking; in the level the cameras say so.
    const CameraManager* cameras = CameraManager::Existing();
    if (!cameras || !cameras->IsFirstPerson()) return "cab_tilt_leave_cab";
    return nullptr;
}

bool VehicleVisuals::TiltCab() {
    if (const char* refusal = CabTiltRefusal()) {
        PlayerMessages::ShowLiveMessage(refusal, 3, LiveMessageIcon::Prohibido, 1.0f);
        return false;
    }
    StopCoroutine(tiltCabRutine_);
    // The same seeding as for the hood: Swing turns the closed angle into the open one.
    targetCabAngle = cabToTilt.closedAngle;
    tiltCabRutine_ = StartCoroutine(HoodToOpen::Swing(cabToTilt, targetCabAngle, targetCabLerpAngle));
    return true;
}

void VehicleVisuals::LowerCab() {
    // A cab that never left its rest stays there without a word.
    if (cabToTilt.status == HoodStatus::Closed) return;
    StopCoroutine(tiltCabRutine_);
    // Swing sets the status to Closing, which stops Process from calling this again in each
    // following step.
    targetCabAngle = cabToTilt.openAngle;
    tiltCabRutine_ = StartCoroutine(HoodToOpen::Swing(cabToTilt, targetCabAngle, targetCabLerpAngle));
}

engine::Routine VehicleVisuals::OpenOrCloseHood() {
    return HoodToOpen::Swing(hoodToOpen, targetHoodAngle, targetHoodLerpAngle);
}

// Swings a hood or a cab to the end opposite to the angle it is given. On entry targetHoodAngle
// names the end to leave; it is then overwritten with the goal. Both references are used across
// the waits, so they must belong to something that outlives the coroutine, as the members passed
// here do.
engine::Routine HoodToOpen::Swing(HoodToOpen& hood, float& targetHoodAngle, float& targetHoodLerpAngle) {
    float measured = targetHoodAngle;
    engine::JointSpring spring;  // the cab hinge's, its target moved a step at a time
    if (hood.type == HoodType::Cabin) {
        const TipperHinge* hinge = hood.joint.get();
        if (!hinge) {
            engine::Log::Info("Este vehiculo no tiene cabina Asignada.");
            co_return;
        }
        // This is a copy; the hinge moves only when SetSpring hands the changed copy back.
        spring = hinge->spring();
    } else {
        const engine::Transform* node = hood.go.get();
        if (!node) {
            engine::Log::Info("Este vehiculo no tiene capot Asignado.");
            co_return;
        }
        // Without a parent the hood has come off the truck, and there is nothing left to swing.
        if (!node->parent()) {
            engine::Log::Info("No se abre el capot porque se volo.");
            co_return;
        }
    }
    // Exact comparison of floats works because callers copy the seed from these same fields. Any
    // other angle is taken as the goal itself and leaves the status alone.
    if (targetHoodAngle == hood.closedAngle) {
        targetHoodAngle = hood.openAngle;
        hood.status = HoodStatus::Opening;
    } else if (targetHoodAngle == hood.openAngle) {
        targetHoodAngle = hood.closedAngle;
        hood.status = HoodStatus::Closing;
    }
    for (;;) {
        // With 0 closed, 50 open and rotSpeed 2, the goal is reached after 25 steps and the status
        // then changes to Open.
        if (std::fabs(measured - targetHoodAngle) <= 0.05f) {
            if (hood.status == HoodStatus::Opening) hood.status = HoodStatus::Open;
            if (hood.status == HoodStatus::Closing) hood.status = HoodStatus::Closed;
            co_return;
        }
        if (hood.type == HoodType::Cabin) {
            TipperHinge* hinge = hood.joint.get();
            if (!hinge) co_return;  // the cab went with its truck
            // The cab is steered through its spring's target, so the swing counts as done when
            // that target arrives, even if the cab itself still lags behind. A swing that was cut
            // short goes on from the target it had reached.
            measured = Mathf::MoveTowards(spring.targetPosition, targetHoodAngle, hood.rotSpeed);
            spring.targetPosition = measured;
            hinge->SetSpring(spring);
        } else {
            engine::Transform* node = hood.go.get();
            if (!node || !node->parent()) co_return;  // torn off on the way
            measured = node->localEulerAngles().x;
            // A closed hood at 0 can read back as 360.
            if (measured > 359.95f) measured -= 360.0f;
            // rotSpeed is degrees per physics step, not per second, so a different step length
            // changes how fast hood and cab move.
            measured = Mathf::MoveTowards(measured, targetHoodAngle, hood.rotSpeed);
            node->SetLocalEulerAngles(Vector3(measured, 0, 0));
        }
        targetHoodLerpAngle = measured;
        co_await engine::WaitForFixedUpdate();
    }
}

void VehicleVisuals::OpenExhaustBrakeReleaseValve() {
    // An earlier puff is stopped first, or its end would close the valve in the middle of the new
    // one.
    StopCoroutine("ReleaseValvePuff");
    StartCoroutine(ReleaseValvePuff(), "ReleaseValvePuff");
}

engine::Routine VehicleVisuals::ReleaseValvePuff() {
    // ProcessEffects passes this flag to the exhaust smoke, so the puff lasts as long as the flag
    // is up, 0.2 s.
    isExhaustBrakeReleaseValveOpen = true;
    co_await engine::WaitForSeconds(0.2f);
    isExhaustBrakeReleaseValveOpen = false;
}

void VehicleVisuals::LoadJPGSkin(const std::string& fullPath, SkinType type) {
    skins.LoadJPGSkin(fullPath, type, SkinnedRenderers());
    windshield.SetWindshieldMat();
}

void VehicleVisuals::TintBody(const engine::Color& color) {
    skins.TintBody(color, SkinnedRenderers());
    windshield.SetWindshieldMat();
}

void VehicleVisuals::ResetSkin(SkinType type) {
    skins.ResetSkin(type, SkinnedRenderers());
    windshield.SetWindshieldMat();
}

}  // namespace game
