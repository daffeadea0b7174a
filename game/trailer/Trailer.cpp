// The trailer's set-up from its save record: axles and wheels, brake power, centre of mass, lift axle,
// mesh layers; the cargo and its model; the second body's place; shadows and the release of what it
// loaded by address.

#include "game/trailer/Trailer.h"

#include <cmath>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GraphicSettings.h"
#include "game/core/LevelInfo.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/TrailerLayers.h"
#include "game/trailer/TrailerSounds.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

// Wheel friction is hardest to solve steadily near standstill, so wheels get 30 substeps per
// physics step below this speed and only 5 above it.
constexpr float kSubstepSpeedThreshold = 6.0f;  // m/s
constexpr int kSubstepsBelow = 30;
constexpr int kSubstepsAbove = 5;

// Null when the axle, the named child or its wheel collider is absent, so callers check the
// result.
engine::WheelCollider* ColliderOf(engine::GameObject* axle, const char* child) {
    if (!axle) return nullptr;
    engine::Transform* found = axle->transform()->Find(child);
    return found ? found->gameObject()->GetComponent<engine::WheelCollider>() : nullptr;
}

engine::Transform* FirstChildOf(engine::Transform* t) {
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// Parenting comes before the local values, which replace whatever pose the model was loaded with.
// Left-hand models are turned half a turn about y to face the other way from right-hand ones.
// Without a holder the model is still named and scaled but stays unparented.
void PlaceModel(engine::GameObject* model, engine::Transform* holder, const char* name, bool left,
                float scale) {
    if (!model) return;
    model->SetName(name);
    if (holder) model->transform()->SetParent(holder, false);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalEulerAngles(left ? engine::Vector3(0, 180, 0) : engine::Vector3::zero());
    model->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

// Only one of volume and pressure is taken, as the record's flag says; the other keeps the wheel's
// own value. A wheel left unmigrated here is converted later by
// ApplyMigrationFromPressureToVolume.
void CopyTyre(const TyreSaveData* record, Wheel& wheel) {
    if (!record) return;
    wheel.airLeak = record->airLeak;
    wheel.kms = record->kms;
    wheel.status = record->status;
    wheel.hasMigredFromPressureToVolume = record->hasMigredFromPressureToVolume;
    if (record->hasMigredFromPressureToVolume) {
        wheel.airVolume = record->airVolume;
    } else {
        wheel.airPressure = record->airPressure;
    }
}

// The model's cargo reference names a model: its text form is neither "[]null" nor "[]".
bool HasModel(const AssetReferenceGameObject& model) {
    const std::string key = model.runtimeKey();
    return !key.empty() && key != "[]null" && key != "[]";
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

// A missing object gives an empty name, so tests on a parent or grandparent that does not exist
// simply fail to match.
std::string_view NameOf(const engine::Transform* t) {
    return t ? std::string_view(t->gameObject()->name()) : std::string_view();
}

}  // namespace

// The order of the steps matters. SetupAxles looks up the part specs that SetupWheels applies, and
// SetupWheels counts the braked wheels that SetupBrakePower divides by. The truck is looked up
// first because the brake power uses its multiplier.
void Trailer::Init(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                   const std::vector<FullAxle>& moddedAxle, const TrailerSpecs* trailerSpecs) {
    if (initialized_) {
        engine::Log::Warning("[Trailer] Init called twice; the second call is ignored.");
        return;
    }
    initialized_ = true;
    specs = trailerSpecs;
    vehicle = TruckWorld::LevelTruck();
    rb = GetComponent<engine::Rigidbody>();
    cj = GetComponent<engine::ConfigurableJoint>();
    // Read while the model's own joint still exists, since a joint removed on breaking can no
    // longer be copied.
    if (engine::ConfigurableJoint* joint = cj.get()) jointSettings = CouplingJointSettings::Of(*joint);
    // The record and the model may disagree on the axle count; only the axles both have are read.
    if (axleSaveData.size() != axles.size()) {
        engine::Log::Warningf("[Trailer] The record has {} axles and the model {}; the common ones are used.",
                              axleSaveData.size(), axles.size());
    }
    // This reads saveData, not the axleSaveData argument, so saveData has to be set before Init is
    // called.
    LoadPP();
    SetupAxles(axleSaveData);
    SetupWheels(moddedAxle);
    SetupBrakePower();
    SetupProjectors();
    SetupHydraulicAxle();
    // Uncoupled before the centre of mass is chosen, so a trailer that starts uncoupled balances as
    // one standing on its legs from the first step.
    status = ConnectionStatus::NotConnected;
    SetCoM();
    SetupMeshLayers();
    if (TrailerSounds* sound = GetComponent<TrailerSounds>()) sound->Init(*this);
    StartCoroutine(DelayedInit());
}

// Restores tyre state and axle heights for the axles that both the record and the model have.
// Without a record the wheels keep their values and no migration runs from here.
void Trailer::LoadPP() {
    const TrailerSaveData* record = saveData.get();
    if (!record) return;
    for (size_t i = 0; i < record->axlesData.size() && i < axles.size(); ++i) {
        const AxleSaveData* saved = record->axlesData[i].get();
        if (!saved) continue;
        CopyTyre(saved->tyreL.get(), axles[i].leftWheel);
        CopyTyre(saved->tyreR.get(), axles[i].rightWheel);
        axles[i].axleHeight = saved->axleHeight;
    }
    // Comes after all the copies, because it acts on the flags CopyTyre has just set.
    ApplyMigrationFromPressureToVolume();
}

// Converts each wheel still described by pressure to air volume and mirrors the result into the
// current job's trailer in the player's profile. The per-wheel flag makes a second run harmless:
// converted wheels are skipped, so nothing is divided twice.
void Trailer::ApplyMigrationFromPressureToVolume() {
    const bool tutorial = LevelInfo::isTutorial();
    PlayerManager* players = PlayerManager::Instance();
    const TrailerSaveData* jobTrailer = players && players->profile && players->profile->currentJob
                                            ? players->profile->currentJob->trailer.get()
                                            : nullptr;
    bool profileChanged = false;
    for (size_t i = 0; i < axles.size(); ++i) {
        for (Wheel* wheel : {&axles[i].leftWheel, &axles[i].rightWheel}) {
            if (wheel->hasMigredFromPressureToVolume) continue;
            // A pressure of 110 becomes 110 / 0.275 / 20 = 20.
            wheel->airVolume = wheel->airPressure / 0.275f / 20.0f;
            wheel->hasMigredFromPressureToVolume = true;
            // By now the wheel itself is converted; this only decides whether the saved copy
            // follows. The tutorial leaves the profile alone, and so does an axle the job's
            // trailer has no record for.
            if (tutorial || !jobTrailer || i >= jobTrailer->axlesData.size() || !jobTrailer->axlesData[i])
                continue;
            const AxleSaveData& jobAxle = *jobTrailer->axlesData[i];
            TyreSaveData* tyre = wheel == &axles[i].leftWheel ? jobAxle.tyreL.get() : jobAxle.tyreR.get();
            if (!tyre) continue;
            tyre->hasMigredFromPressureToVolume = true;
            tyre->airVolume = wheel->airVolume;
            profileChanged = true;
        }
    }
    // One save covers all the wheels. `players` cannot be null here, since the flag is set only
    // after a job trailer was reached through it.
    if (profileChanged) players->SaveProfile();
    isMigrationFromPressureToVolumeDone = true;
}

// Turns the ids in the record into specs. A tyre or rim without a record is left as it is, and
// SetupWheels can then fill an empty one from the fitted axle.
void Trailer::SetupAxles(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData) {
    for (size_t i = 0; i < axles.size() && i < axleSaveData.size(); ++i) {
        const AxleSaveData* saved = axleSaveData[i].get();
        if (!saved) continue;
        TrailerAxle& axle = axles[i];
        axle.axleSpecs = ResourcesManager::GetAxle(saved->specsId);
        if (saved->tyreL) axle.leftWheel.tyreSpecs = ResourcesManager::GetTyre(saved->tyreL->specsId);
        if (saved->tyreR) axle.rightWheel.tyreSpecs = ResourcesManager::GetTyre(saved->tyreR->specsId);
        if (saved->rimL) axle.leftWheel.rimSpecs = ResourcesManager::GetRim(saved->rimL->specsId);
        if (saved->rimR) axle.rightWheel.rimSpecs = ResourcesManager::GetRim(saved->rimR->specsId);
    }
}

void Trailer::SetupWheels(const std::vector<FullAxle>& moddedAxle) {
    // Started from zero because each braked axle below adds its two wheels to the count.
    brake.SetQtyWheelsWithBrake(0);
    for (size_t i = 0; i < axles.size(); ++i) {
        TrailerAxle& axle = axles[i];
        axle.leftWheel.wc = ColliderOf(axle.go.get(), "WheelL");
        axle.rightWheel.wc = ColliderOf(axle.go.get(), "WheelR");
        axle.leftWheel.side = WheelSide::Left;
        axle.rightWheel.side = WheelSide::Right;
        // A missing collider is only logged; the steps below check for null and still set up the
        // rest of the axle.
        if (!axle.leftWheel.wc || !axle.rightWheel.wc)
            engine::Log::Errorf("[Trailer] Axle {} has no \"WheelL\" and \"WheelR\" wheel colliders.", i);
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            if (engine::WheelCollider* wc = wheel->wc.get())
                wc->ConfigureVehicleSubsteps(kSubstepSpeedThreshold, kSubstepsBelow, kSubstepsAbove);
        }
        if (i < moddedAxle.size()) {
            // Parts the record does not name are the fitted axle's.
            const FullAxle& fitted = moddedAxle[i];
            if (!axle.leftWheel.tyreSpecs) axle.leftWheel.tyreSpecs = fitted.tyreL.get();
            if (!axle.rightWheel.tyreSpecs) axle.rightWheel.tyreSpecs = fitted.tyreR.get();
            if (!axle.leftWheel.rimSpecs) axle.leftWheel.rimSpecs = fitted.rimL.get();
            if (!axle.rightWheel.rimSpecs) axle.rightWheel.rimSpecs = fitted.rimR.get();
            axle.SetSuspension(fitted);
        }
        const AxleSpecs* axleSpecs = axle.axleSpecs;
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            // Runs before the collider check, so a wheel without a collider still gets its
            // friction points.
            wheel->SetFrictionPoints(wheel->tyreSpecs);
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            if (wheel->tyreSpecs) wc->SetRadius(wheel->tyreSpecs->radius);
            // Without axle specs the collider keeps the suspension values it came with, just as it
            // keeps its radius without tyre specs.
            if (axleSpecs) {
                wc->SetWheelDampingRate(axleSpecs->wheelDampingRate);
                wc->SetSuspensionDistance(axleSpecs->suspensionDistance);
                wc->SetForceAppPointDistance(axleSpecs->forceAppPointDistance);
                wc->SetCenter(axleSpecs->center);
                wc->SetSuspensionSpring({static_cast<float>(axleSpecs->spring),
                                         static_cast<float>(axleSpecs->damper), axleSpecs->targetPosition});
            }
        }
        // Drawn separately for the two wheels, so both sides of an axle do not behave in step.
        axle.leftWheel.timeMultOffRoadAbuse = engine::Random::Range(0.1f, 1.0f);
        axle.rightWheel.timeMultOffRoadAbuse = engine::Random::Range(0.1f, 1.0f);
        // Three braked axles make a count of 6, which SetupBrakePower uses as its divisor.
        if (axle.hasBrake) brake.SetQtyWheelsWithBrake(brake.QtyWheelsWithBrake() + 2);
        SetupWheelModels(axle);
        axle.leftWheel.temperature = TruckWorld::AirTemperature();
        axle.rightWheel.temperature = TruckWorld::AirTemperature();
    }
    // One slot per wheel, so three axles give six; assign also clears any earlier values.
    const size_t slots = 2 * axles.size();
    slipDataAudioAsphalt.assign(slots, 0.0f);
    slipDataAudioBanquina.assign(slots, 0.0f);
    slipDataAudioTerreno.assign(slots, 0.0f);
    slipDataSoloLlanta.assign(slots, 0.0f);
}

// Holders are found by position, not by name: child 0 of the axle is the left side, child 1 the
// right, and the models go under the first child of each. Reordering the axle's children in the
// model would swap the sides.
void Trailer::SetupWheelModels(TrailerAxle& axle) {
    engine::GameObject* go = axle.go.get();
    if (!go || go->transform()->childCount() < 2) return;
    engine::Transform* leftHolder = FirstChildOf(go->transform()->GetChild(0));
    engine::Transform* rightHolder = FirstChildOf(go->transform()->GetChild(1));
    Wheel& left = axle.leftWheel;
    Wheel& right = axle.rightWheel;
    PlaceModel(left.InstantiateTyre(left.tyreSpecs), leftHolder, "TyreModel", true,
               left.tyreSpecs ? left.tyreSpecs->wheelModelScale : 1.0f);
    PlaceModel(right.InstantiateTyre(right.tyreSpecs), rightHolder, "TyreModel", false,
               right.tyreSpecs ? right.tyreSpecs->wheelModelScale : 1.0f);
    PlaceModel(left.InstantiateRim(left.rimSpecs), leftHolder, "RimModel", true,
               left.rimSpecs ? left.rimSpecs->wheelModelScale : 1.0f);
    PlaceModel(right.InstantiateRim(right.rimSpecs), rightHolder, "RimModel", false,
               right.rimSpecs ? right.rimSpecs->wheelModelScale : 1.0f);
    left.tyreModel = left.tyreGo ? left.tyreGo->transform() : nullptr;
    right.tyreModel = right.tyreGo ? right.tyreGo->transform() : nullptr;
    for (Wheel* wheel : {&right, &left}) {
        // Blocks until the model is loaded, so it can be parented and hidden straight away. Each
        // wheel gets its own instance.
        engine::GameObject* destroyed =
            engine::AssetLoader::InstantiateAsync(TruckTemplates::kDestroyedTyreKey, nullptr)
                .WaitForCompletion();
        if (!destroyed) continue;
        // Listed here so that UnloadAssets releases it with the trailer.
        loadedAssets.push_back(destroyed);
        destroyed->SetName(TruckTemplates::kDestroyedTyreKey);
        if (engine::WheelCollider* wc = wheel->wc.get())
            destroyed->transform()->SetParent(wc->transform(), false);
        wheel->destroyedTyre = destroyed;
        const bool isLeft = wheel == &left;
        destroyed->SetActive(false);
        // The offset is set after parenting, so it is measured in the wheel collider's space; the
        // two sides shift in opposite directions along x.
        destroyed->transform()->SetLocalPosition(engine::Vector3(isLeft ? 0.25f : -0.25f, 0.0f, 0.0f));
    }
}

// Spreads the braking over the braked wheels in proportion to the tare and load of both bodies.
// With powerXKg 6, six braked wheels, a multiplier of 1 and 10000 kg, the power is 1 * (6 / 6) *
// 10000 = 10000. Without a truck the multiplier is 1.
void Trailer::SetupBrakePower() {
    const Vehicle* truck = vehicle.get();
    brake.SetTruckPowerMultiplier(truck ? truck->brake.trailerPowerMultiplier : 1.0f);
    // A trailer with no braked wheel has no brake power (rather than a division by zero).
    const int wheels = brake.QtyWheelsWithBrake();
    const float kg = static_cast<float>(weight.tara0 + weight.load0 + weight.tara1 + weight.load1);
    const float power = wheels > 0 ? brake.TruckPowerMultiplier() * (brake.powerXKg / wheels) * kg : 0.0f;
    brake.SetPower(power);
    // The starting value is stored as a whole number, so any fraction is dropped.
    brake.SetInitPower(static_cast<int>(power));
}

// Projected shadows stay as the model has them in the Proyector mode only; in every other mode
// both projectors are switched off.
void Trailer::SetupProjectors() {
    GraphicSettings defaults;
    if (Settings::Held(&Settings::graphics, defaults).shadowMode == ShadowMode::Proyector) return;
    if (engine::Projector* p = projectorShadow.get()) p->SetEnabled(false);
    if (engine::Projector* p = projectorShadow2.get()) p->SetEnabled(false);
}

// Weighted mean of the empty trailer's centre and the cargo's. With a tare of 6000 and 18000 of
// cargo the share is 0.75, so the centre rises by three quarters of kCargoRise. No cargo returns
// the empty centre unchanged, and the second test keeps the divisor above zero.
engine::Vector3 Trailer::CentreOfMass(const engine::Vector3& empty, int tare, int cargo) {
    if (cargo <= 0 || tare + cargo <= 0) return empty;
    // The cargo stands on the deck: its centre is kCargoRise above the empty trailer's.
    const engine::Vector3 load = empty + engine::Vector3(0.0f, kCargoRise, 0.0f);
    const float share = static_cast<float>(cargo) / static_cast<float>(tare + cargo);
    return empty + (load - empty) * share;
}

// Has to run again whenever the coupling status or the load changes, since both choose the result.
// A status other than NotConnected uses the connected markers. The markers' local positions are
// taken as body coordinates, so each has to be a direct child of its body. A missing marker leaves
// that body's centre alone.
void Trailer::SetCoM() {
    const bool uncoupled = status == ConnectionStatus::NotConnected;
    const bool loaded = weight.loadStatus == LoadStatus::Loaded;
    if (engine::Rigidbody* body = rb.get()) {
        if (engine::Transform* t = (uncoupled ? com : comConnected).get())
            body->SetCenterOfMass(CentreOfMass(t->localPosition(), weight.tara0, loaded ? weight.load0 : 0));
    }
    if (engine::Rigidbody* body = rb2.get()) {
        if (engine::Transform* t = (uncoupled ? com2 : com2Connected).get())
            body->SetCenterOfMass(CentreOfMass(t->localPosition(), weight.tara1, loaded ? weight.load1 : 0));
    }
}

void Trailer::SetupMeshLayers() {
    const int trailerLayer = TrailerLayers::Layer(TrailerLayers::kTrailer);
    meshes.clear();
    for (engine::MeshRenderer* mesh : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Listed before any name test, so meshes whose layer is left alone are in the list too.
        // SetCastingShadows walks this list and applies its own name test.
        meshes.push_back(mesh);
        engine::Transform* t = mesh->transform();
        const std::string_view own = NameOf(t);
        engine::Transform* parent = t->parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        // Markers and helpers keep their own layer and shadow settings; naming them here also
        // keeps them out of the warning below.
        if (IsOneOf(own, {"SpawnArea", "pointPartSelector", "pointPartSelector(Clone)", "MalacateMas",
                          "MalacateMenos", "PlayerPoint", "ArrowPlayerPoint", "Helper"}))
            continue;
        if (TrailerLayers::IsBodyMesh(own) || NameOf(grandparent) == "WheelModelContainer") {
            mesh->gameObject()->SetLayer(trailerLayer);
            mesh->SetShadowCastingMode(engine::ShadowCastingMode::On);
            mesh->SetReceiveShadows(true);
            continue;
        }
        // Light models likewise keep the settings they came with.
        if (NameOf(parent) == "Models" && NameOf(grandparent) == "Lights") continue;
        if (own == "Patente") {
            mesh->gameObject()->SetLayer(TrailerLayers::Layer(TrailerLayers::kLightTablero));
            mesh->SetShadowCastingMode(engine::ShadowCastingMode::On);
            mesh->SetReceiveShadows(true);
            continue;
        }
        // An unmatched mesh is left unchanged apart from this message. A new mesh name in a model
        // needs a place in one of the tests above.
        engine::Log::Warningf("[WARNING Trailer]: {} No se encuadro en ningun layer", own);
    }
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
        engine::GameObject* go = collider->gameObject();
        // Tested before the parent's name, so this collider gets the obstacle layer even when it
        // sits under "Colliders".
        if (go->name() == "ColliderForIA") {
            go->SetTag("IAObstacle");
            go->SetLayer(TrailerLayers::Layer(TrailerLayers::kIAObstacles));
        } else if (NameOf(go->transform()->parent()) == "Colliders") {
            go->SetLayer(trailerLayer);
        }
    }
}

// Started at the end of Init, after the wheel models were made, and held back to the end of the
// frame. Saved tyre damage goes on before new random failures are drawn.
engine::Routine Trailer::DelayedInit() {
    co_await engine::WaitForEndOfFrame();
    ApplyDestroyedTyresFromPP();
    SetRandomFailures();
}

// Sets the load, then the masses, then what depends on them: the weight on the truck, the total,
// the centre of mass and the cargo model. The load figures are stored even when `loaded` is false,
// but are then left out of the masses.
void Trailer::LoadTrailer(bool loaded, int kg) {
    weight.loadStatus = loaded ? LoadStatus::Loaded : LoadStatus::Empty;
    if (!rb2) {
        weight.load0 = kg;
    } else {
        // Whole-number halves: 25001 kg puts 12500 on each body and drops the odd kilogram.
        weight.load0 = weight.load1 = kg / 2;
    }
    if (engine::Rigidbody* body = rb.get())
        body->SetMass(static_cast<float>(weight.tara0 + (loaded ? weight.load0 : 0)));
    if (engine::Rigidbody* body = rb2.get())
        body->SetMass(static_cast<float>(weight.tara1 + (loaded ? weight.load1 : 0)));
    if (status == ConnectionStatus::Connected) TransferWeightToTruck();
    // Read from the bodies after the transfer, so it reflects the masses they have at that point.
    weight.totalMass = (rb ? rb->mass() : 0.0f) + (rb2 ? rb2->mass() : 0.0f);
    SetCoM();
    SetLoadModel();
}

void Trailer::SetLoadModel() {
    // A cargo model already shown goes first: loading again shows one cargo, not two.
    if (engine::GameObject* old = weight.loadPrefab.get()) engine::AssetLoader::ReleaseInstance(old);
    weight.loadPrefab = nullptr;
    if (weight.loadStatus != LoadStatus::Loaded || !specs) return;
    // The job in the player's profile comes first and the level's job is the fallback. With
    // neither, the item is None.
    const CurrentJobSaveData* current = nullptr;
    if (PlayerManager* players = PlayerManager::Instance(); players && players->profile)
        current = players->profile->currentJob.get();
    if (!current) current = TruckWorld::LevelJob();
    const LoadItem item = current ? current->item : LoadItem::None;
    for (const TrailerLoads& load : specs->loadsCompatible) {
        if (!load.specs || load.specs->item != item || !HasModel(load.assetModel)) continue;
        engine::GameObject* model = load.assetModel.Instantiate();
        // A load that could not be instantiated does not end the search; the next matching one is
        // tried.
        if (!model) continue;
        model->SetName("Load");
        if (engine::Rigidbody* second = rb2.get()) {
            // A two-body trailer carries its cargo in the body that turns on the turntable.
            model->transform()->SetParent(second->transform(), false);
            model->transform()->SetLocalPosition(engine::Vector3::zero());
            model->transform()->SetLocalRotation(engine::Quaternion::identity());
        } else {
            // Placed on the trailer in world space first, then parented with that pose kept.
            model->transform()->SetPosition(transform()->position());
            model->transform()->SetRotation(transform()->rotation());
            model->transform()->SetParent(transform(), true);
        }
        // Remembered so that the next call can release it before showing another.
        weight.loadPrefab = model;
        // Only the first matching cargo is shown.
        break;
    }
}

// Places the second body by one of three paths: its initial position when there is no record or
// the trailer spawns from home, its initial position with no rotation when the saved pose is
// rejected, and otherwise the saved pose.
void Trailer::SetupRb2Position() {
    engine::Rigidbody* second = rb2.get();
    if (!second) return;
    engine::Transform* t = second->transform();
    const TrailerSaveData* record = saveData.get();
    if (!record || record->shouldSpawnFromHome) {
        t->SetLocalPosition(rb2InitPosition);
        return;
    }
    // The turntable holds the body's origin on the dolly: a saved pose off it is none this body ever
    // had (a record written before the body was saved, or of another model). Put there, the body
    // would stand inside the dolly and the truck and burst the coupling as the physics came on.
    const engine::Quaternion& q = record->rb2LocalRotation;
    // A usable rotation has length 1. A quaternion of four zeros has length 0 and is rejected by
    // the 0.01 tolerance below, which still lets small rounding errors through.
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if ((record->rb2LocalPosition - rb2InitPosition).magnitude() > kRb2PoseTolerance ||
        std::fabs(norm - 1.0f) > 0.01f) {
        engine::Log::Warning("[Trailer] The saved pose of the trailer's second body is off its turntable; it "
                             "stands at its own place.");
        t->SetLocalPosition(rb2InitPosition);
        t->SetLocalRotation(engine::Quaternion::identity());
        return;
    }
    t->SetLocalPosition(record->rb2LocalPosition);
    t->SetLocalRotation(q);
}

// Swaps between real and projected shadows: true makes the listed meshes cast and turns the
// projectors off, false does the opposite.
void Trailer::SetCastingShadows(bool value) {
    for (const engine::Ref<engine::MeshRenderer>& ref : meshes) {
        engine::MeshRenderer* mesh = ref.get();
        if (!mesh) continue;
        engine::Transform* t = mesh->transform();
        const std::string_view own = NameOf(t);
        engine::Transform* parent = t->parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        // Only the body, legs, cargo, "Patente" and wheel meshes are switched; the others keep
        // their casting mode.
        if (!IsOneOf(own, {"Load", "Body", "Legs", "Patente"}) &&
            NameOf(grandparent) != "WheelModelContainer")
            continue;
        mesh->SetShadowCastingMode(value ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
    }
    // With shadows disabled the projectors are left as they are, so passing false cannot turn them
    // on.
    GraphicSettings defaults;
    if (Settings::Held(&Settings::graphics, defaults).shadowMode == ShadowMode::Disabled) return;
    // The first projector's state stands for both, and nothing is done when it already matches.
    if (engine::Projector* p = projectorShadow.get(); p && p->enabled() != !value) SetProjectorState(!value);
}

void Trailer::SetProjectorState(bool value) {
    if (engine::Projector* p = projectorShadow.get()) p->SetEnabled(value);
    if (engine::Projector* p = projectorShadow2.get()) p->SetEnabled(value);
}

// The wheels release their own tyres and rims; the list holds the other instances, such as the
// destroyed tyres. Entries whose object is already gone are skipped, and clearing the list keeps a
// second call from releasing them twice.
void Trailer::UnloadAssets() {
    for (TrailerAxle& axle : axles) {
        axle.leftWheel.UnloadTyre();
        axle.rightWheel.UnloadTyre();
        axle.leftWheel.UnloadRim();
        axle.rightWheel.UnloadRim();
    }
    for (engine::Ref<engine::GameObject>& asset : loadedAssets) {
        if (engine::GameObject* go = asset.get()) engine::AssetLoader::ReleaseInstance(go);
    }
    loadedAssets.clear();
}

// Takes the asset off the list before releasing it, so UnloadAssets does not release it again. An
// asset that was not listed is released all the same.
void Trailer::UnloadAsset(engine::GameObject* asset) {
    for (auto it = loadedAssets.begin(); it != loadedAssets.end(); ++it) {
        if (it->get() == asset) {
            // Erasing invalidates the iterator, so the loop has to end here.
            loadedAssets.erase(it);
            break;
        }
    }
    if (asset) engine::AssetLoader::ReleaseInstance(asset);
}

void Trailer::OnDestroy() {
    // A trailer that was never initialised has loaded nothing through Init, so there is nothing to
    // unload.
    if (initialized_) UnloadAssets();
    // The truck keeps no reference to a trailer that is gone.
    if (Vehicle* truck = vehicle.get(); truck && truck->chasis.trailer.get() == this) {
        truck->chasis.trailer = nullptr;
        truck->chasis.status = ConnectionStatus::NotConnected;
    }
}

}  // namespace game
