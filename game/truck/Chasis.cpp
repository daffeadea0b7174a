/*
 * Sets up a truck's axles and wheels from its save record and keeps them running in play. Init
 * looks up the specs, applies them to the wheel colliders and models, raises the lift axles and
 * then restores fuel and tyre state, each step using what the one before it stored. Process then
 * drives torque, steering, tyres, axle heights and fuel in turn. Coupling, cargo and lift changes
 * meet in SetCoM, which picks the centre of mass from the current weight and connection status.
 * The remaining methods handle burst tyres, inflation, repair prices, towing and the release of
 * loaded models.
 */
#include "game/truck/Chasis.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/LevelInfo.h"
#include "game/core/PlayerManager.h"
#include "game/data/ResourcesManager.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/TruckVisuals.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"
#include "game/truck/WheelModelFollow.h"

namespace game {

namespace {

constexpr const char* kDestroyedTyreKey = "Tyre_Front_Destroyed";

// Below 30 km/h the wheels take 30 sub-steps per physics step, above it 5.
constexpr float kSubstepSpeedThreshold = 8.33f;  // m/s
// More sub-steps at low speed keep the wheels' slip calculation steady, because slip is measured
// against a speed close to zero there.
constexpr int kSubstepsBelow = 30;
constexpr int kSubstepsAbove = 5;

// These masses are applied by SetStatusWeighted; until its first call the colliders keep the mass
// the model gave them.
constexpr float kNormalWheelMass = 200.0f;     // kg
constexpr float kWeightedWheelMass = 1000.0f;  // kg, with a trailer's weight on the truck

// Yields null when the axle object, the named child or its collider is absent. Callers store that
// null, and later code tests it before each use.
engine::WheelCollider* ColliderOf(const engine::GameObject* axleObject, const char* name) {
    if (!axleObject) return nullptr;
    engine::Transform* child = axleObject->transform()->Find(name);
    return child ? child->gameObject()->GetComponent<engine::WheelCollider>() : nullptr;
}

// Places a wheel model made by the asset loader in its holder.
void PlaceModel(engine::GameObject* model, engine::Transform* holder, const char* name, bool left,
                float scale) {
    // Parenting with the world pose kept rewrites the local values, so the local position, turn
    // and scale are set after it. The left model is turned half around its vertical axis, so one
    // model serves both sides with its outer face outwards.
    if (!model || !holder) return;
    model->SetName(name);
    model->transform()->SetPositionAndRotation(holder->position(), holder->rotation());
    model->transform()->SetParent(holder, true);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    if (left) model->transform()->SetLocalEulerAngles(engine::Vector3(0, 180, 0));
    model->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

engine::Transform* FirstChildOf(engine::Transform* parent) {
    return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

}  // namespace

// Keeps a pointer to `owner`, which therefore has to outlive this chassis.
void Chasis::Init(Vehicle& owner, const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                  const std::vector<FullAxle>& moddedAxle) {
    vehicle = &owner;
    // A mismatch is reported but doesn't stop the set-up, since the loops below check each list's
    // length. With three axles and two records, the third axle gets no specs from a record but
    // still has its colliders found and its traction counted.
    if (axleSaveData.size() != axles.size() || moddedAxle.size() != axles.size()) {
        engine::Log::Errorf(
            "[Chasis] The truck model has {} axles but its record {} and its fitted list {}; the axles "
            "beyond "
            "them keep the model's own set-up.",
            axles.size(), axleSaveData.size(), moddedAxle.size());
    }
    // The order matters: SetupWheels reads the specs that SetupAxles stores, and LoadPP may
    // replace a tyre's radius with the rim's, which SetupWheels would overwrite if it ran later.
    SetupAxles(axleSaveData);
    SetupWheels(axleSaveData, moddedAxle);
    SetupHydraulicAxle();
    // This is the base to which SetStatusWeighted adds cargo and trailer weight. The body must not
    // carry cargo mass yet, or that cargo would be counted twice from then on.
    if (engine::Rigidbody* body = vehicle->rb.get()) normalWeight = body->mass();
    LoadPP();
}

// Pairs records with axles by index. A missing record leaves the axle's specs alone, and a missing
// tyre or rim entry leaves just that part alone.
void Chasis::SetupAxles(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData) {
    for (size_t i = 0; i < axles.size() && i < axleSaveData.size(); ++i) {
        const AxleSaveData* saved = axleSaveData[i].get();
        if (!saved) continue;
        Axle& axle = axles[i];
        axle.axleSpecs = ResourcesManager::GetAxle(saved->specsId);
        if (saved->tyreL) axle.leftWheel.tyreSpecs = ResourcesManager::GetTyre(saved->tyreL->specsId);
        if (saved->tyreR) axle.rightWheel.tyreSpecs = ResourcesManager::GetTyre(saved->tyreR->specsId);
        if (saved->rimL) axle.leftWheel.rimSpecs = ResourcesManager::GetRim(saved->rimL->specsId);
        if (saved->rimR) axle.rightWheel.rimSpecs = ResourcesManager::GetRim(saved->rimR->specsId);
    }
}

void Chasis::SetupWheels(const std::vector<std::shared_ptr<AxleSaveData>>& axleSaveData,
                         const std::vector<FullAxle>& moddedAxle) {
    // Cleared first, so that running the set-up again doesn't count the traction axles twice or
    // keep old axle indices.
    qtyTractionAxles = 0;
    isFrontAxleIndexReady = isRearAxleIndexReady = false;
    for (size_t i = 0; i < axles.size(); ++i) {
        Axle& axle = axles[i];
        axle.leftWheel.wc = ColliderOf(axle.go.get(), "WheelL");
        axle.rightWheel.wc = ColliderOf(axle.go.get(), "WheelR");
        axle.leftWheel.side = WheelSide::Left;
        axle.rightWheel.side = WheelSide::Right;
        if (!axle.leftWheel.wc || !axle.rightWheel.wc) {
            engine::Log::Errorf("[Chasis] Axle {} has no \"WheelL\" and \"WheelR\" wheel colliders.", i);
        }
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            if (engine::WheelCollider* wc = wheel->wc.get())
                wc->ConfigureVehicleSubsteps(kSubstepSpeedThreshold, kSubstepsBelow, kSubstepsAbove);
        }
        if (i < moddedAxle.size()) {
            // The saved height wins; without a record the axle passes on the height it already
            // has.
            const float height =
                i < axleSaveData.size() && axleSaveData[i] ? axleSaveData[i]->axleHeight : axle.axleHeight;
            axle.SetSuspension(moddedAxle[i], height);
        }
        const AxleSpecs* specs = axle.axleSpecs;
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            // Each wheel grips with its own tyre.
            wheel->SetFrictionPoints(wheel->tyreSpecs);
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            // The radius of the fitted tyre goes in before `frontWheelRadius` is read further
            // down.
            if (wheel->tyreSpecs) wc->SetRadius(wheel->tyreSpecs->radius);
            if (specs) {
                wc->SetWheelDampingRate(specs->wheelDampingRate);
                wc->SetForceAppPointDistance(specs->forceAppPointDistance);
                wc->SetCenter(specs->center);
                // This is the unloaded spring and damper pair. SetStatusWeighted swaps in the
                // loaded pair and back again.
                wc->SetSuspensionSpring({static_cast<float>(specs->spring), static_cast<float>(specs->damper),
                                         specs->targetPosition});
            }
        }
        // Each wheel draws its own factor, so the two sides of an axle don't respond alike.
        axle.leftWheel.timeMultOffRoadAbuse = engine::Random::Range(0.1f, 1.0f);
        axle.rightWheel.timeMultOffRoadAbuse = engine::Random::Range(0.1f, 1.0f);
        if (axle.hasTraction) ++qtyTractionAxles;
        if (axle.isFrontAxle) {
            // Taken from the left wheel; with several front axles the last one that has a left
            // collider decides.
            if (const engine::WheelCollider* wc = axle.leftWheel.wc.get()) frontWheelRadius = wc->radius();
            // The first front axle and the first other axle without a lift become the reference
            // pair, because a lift axle may be off the ground. For a front axle, a lift axle and a
            // fixed rear axle the indices are 0 and 2. If a kind is absent, its ready flag stays
            // false.
            if (!axle.hasHydraulicLift && !isFrontAxleIndexReady) {
                frontAxleForAngleAttackIndex = static_cast<int>(i);
                isFrontAxleIndexReady = true;
            }
        } else if (!axle.hasHydraulicLift && !isRearAxleIndexReady) {
            rearAxleForAngleAttackIndex = static_cast<int>(i);
            isRearAxleIndexReady = true;
        }
        if (axle.hasHydraulicLift) axle.hydraulicNormalPos = axle.heightCurve.Evaluate(axle.axleHeight);
        SetupWheelModels(axle);
        axle.leftWheel.temperature = TruckWorld::AirTemperature();
        axle.rightWheel.temperature = TruckWorld::AirTemperature();
    }
    // Two slots per axle, one for each wheel, so three axles need six. The assignment also clears
    // values left from an earlier set-up.
    const size_t slots = 2 * axles.size();
    slipDataAudioAsphalt.assign(slots, 0.0f);
    slipDataAudioBanquina.assign(slots, 0.0f);
    slipDataAudioTerreno.assign(slots, 0.0f);
    slipDataSoloLlanta.assign(slots, 0.0f);
    if (TruckVisuals* visuals = vehicle->vehicleVisuals.get()) visuals->StartSetWheelsUVMeshes();
}

// Here the axle object's first child counts as the left wheel and the second as the right,
// whatever they are called, and the first child of each is the holder for the models. Swapping the
// children in the model would put the left tyre on the right. An axle with fewer than two children
// gets no models.
void Chasis::SetupWheelModels(Axle& axle) {
    engine::GameObject* go = axle.go.get();
    if (!go || go->transform()->childCount() < 2) return;
    engine::Transform* leftHolder = FirstChildOf(go->transform()->GetChild(0));
    engine::Transform* rightHolder = FirstChildOf(go->transform()->GetChild(1));
    Wheel& left = axle.leftWheel;
    Wheel& right = axle.rightWheel;
    const float leftTyreScale = left.tyreSpecs ? left.tyreSpecs->wheelModelScale : 1.0f;
    const float rightTyreScale = right.tyreSpecs ? right.tyreSpecs->wheelModelScale : 1.0f;
    PlaceModel(left.InstantiateTyre(left.tyreSpecs), leftHolder, "TyreModel", true, leftTyreScale);
    PlaceModel(right.InstantiateTyre(right.tyreSpecs), rightHolder, "TyreModel", false, rightTyreScale);
    PlaceModel(left.InstantiateRim(left.rimSpecs), leftHolder, "RimModel", true,
               left.rimSpecs ? left.rimSpecs->wheelModelScale : 1.0f);
    PlaceModel(right.InstantiateRim(right.rimSpecs), rightHolder, "RimModel", false,
               right.rimSpecs ? right.rimSpecs->wheelModelScale : 1.0f);
    left.tyreModel = left.tyreGo ? left.tyreGo->transform() : nullptr;
    right.tyreModel = right.tyreGo ? right.tyreGo->transform() : nullptr;

    // The loose tyre shown beside a wheel whose tyre burst: right side first.
    for (Wheel* wheel : {&right, &left}) {
        // Waits for the load to finish, so the object can be used at once. Each wheel gets an
        // instance of its own, listed in `loadedAssets` so that UnloadAssets can release it.
        engine::GameObject* destroyed =
            engine::AssetLoader::InstantiateAsync(kDestroyedTyreKey, nullptr).WaitForCompletion();
        if (!destroyed) continue;
        loadedAssets.push_back(destroyed);
        destroyed->SetName(kDestroyedTyreKey);
        // It hangs on the collider and not on the tyre model, because SacarNeumatico destroys the
        // model just before this one is shown.
        if (engine::WheelCollider* wc = wheel->wc.get())
            destroyed->transform()->SetParent(wc->transform(), false);
        wheel->destroyedTyre = destroyed;
    }
    // Hiding also sets the local position, which has to be relative to the collider, so it follows
    // the parenting.
    HideDestroyedTyre(right, Side::Right);
    HideDestroyedTyre(left, Side::Left);
}

// Lift axles start raised, with only their local y changed. If a truck has several,
// `hydraulicAxleIndex` ends on the last.
void Chasis::SetupHydraulicAxle() {
    for (size_t i = 0; i < axles.size(); ++i) {
        Axle& axle = axles[i];
        if (!axle.hasHydraulicLift) {
            axle.hydraulicStatus = HydraulicStatus::NotHydraulic;
            continue;
        }
        if (engine::GameObject* go = axle.go.get()) {
            engine::Vector3 p = go->transform()->localPosition();
            p.y = axle.hydraulicLiftedPos;
            go->transform()->SetLocalPosition(p);
        }
        axle.hydraulicStatus = HydraulicStatus::Up;
        hasHydraulicAxle = true;
        hydraulicAxleIndex = static_cast<int>(i);
    }
    SetCoM();
}

// Restores fuel and tyre state from the truck's record. Without a record the current values stay,
// and the steps after the copy still run.
void Chasis::LoadPP() {
    const TruckSaveData* record = vehicle->saveData.get();
    const ChasisSaveData* saved = record ? record->chasisData.get() : nullptr;
    if (!saved) {
        engine::Log::Warning("[Chasis] The truck record has no chassis data: empty tanks, new tyres.");
    } else {
        fuelCapacity = saved->fuelCapacity;
        fuelLeft = saved->fuelLeft;
        fuelPremiumLeft = saved->fuelPremiumLeft;
        for (size_t i = 0; i < saved->axlesData.size() && i < axles.size(); ++i) {
            const AxleSaveData* axleData = saved->axlesData[i].get();
            if (!axleData) continue;
            Axle& axle = axles[i];
            const std::pair<Wheel*, const TyreSaveData*> sides[] = {
                {&axle.leftWheel, axleData->tyreL.get()}, {&axle.rightWheel, axleData->tyreR.get()}};
            for (const auto& [wheel, tyre] : sides) {
                if (!tyre) continue;
                wheel->airLeak = tyre->airLeak;
                wheel->kms = tyre->kms;
                wheel->status = tyre->status;
                wheel->hasMigredFromPressureToVolume = tyre->hasMigredFromPressureToVolume;
                // A record holds its air either as a volume or, before conversion, as a pressure.
                // Only the valid one is copied; the migration at the end turns a pressure into a
                // volume.
                if (tyre->hasMigredFromPressureToVolume) {
                    wheel->airVolume = tyre->airVolume;
                } else {
                    wheel->airPressure = tyre->airPressure;
                }
            }
            // Only the number changes here; ProcessAxlesHeight moves the axle object to match.
            axle.axleHeight = axleData->axleHeight;
        }
    }
    // Runs after the copy because it depends on the restored status and overrides the restored
    // leak and distance.
    ApplyDestroyedTyresFromPP();
    if (TruckVisuals* visuals = vehicle->vehicleVisuals.get()) {
        visuals->SetRimSparks();
        visuals->SetRimDust();
        visuals->SetRimSmoke();
    }
    ApplyMigrationFromPressureToVolume();
}

// Puts a wheel saved without its tyre back on its bare rim. The collider shrinks to the rim's
// radius, and leak and distance go to zero since there is no tyre left to lose air or wear. The
// model is only hidden here, whereas SacarNeumatico destroys it.
void Chasis::ApplyDestroyedTyresFromPP() {
    for (Axle& axle : axles) {
        for (Wheel* wheel : {&axle.rightWheel, &axle.leftWheel}) {
            if (wheel->status != WheelStatus::SoloLlanta) continue;
            if (engine::WheelCollider* wc = wheel->wc.get(); wc && wheel->rimSpecs)
                wc->SetRadius(wheel->rimSpecs->wcRadius);
            if (engine::Transform* model = wheel->tyreModel.get()) model->gameObject()->SetActive(false);
            wheel->airLeak = 0.0f;
            wheel->temperature = TruckWorld::AirTemperature();
            wheel->kms = 0.0;
        }
    }
}

void Chasis::ApplyMigrationFromPressureToVolume() {
    const bool tutorial = LevelInfo::isTutorial();
    PlayerManager* players = PlayerManager::Instance();
    // Converted volumes are also written to the truck of the profile's current job. Any missing
    // link in this chain leaves `jobTruck` null, and then only the live wheels are converted.
    const TruckSaveData* jobTruck = players && players->profile && players->profile->currentJob
                                        ? players->profile->currentJob->truck.get()
                                        : nullptr;
    const std::vector<std::shared_ptr<AxleSaveData>>* jobAxles = jobTruck ? &jobTruck->axles() : nullptr;
    bool profileChanged = false;
    for (size_t i = 0; i < axles.size(); ++i) {
        Axle& axle = axles[i];
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            // The flag keeps a wheel from being converted twice, which would take an already
            // converted tyre's volume from an outdated pressure.
            if (wheel->hasMigredFromPressureToVolume) continue;
            // A tyre saved at 110 PSI holds 20 units of air.
            wheel->airVolume = wheel->airPressure / 0.275f / 20.0f;
            wheel->hasMigredFromPressureToVolume = true;
            // The live wheel is converted by now; this decides only whether the profile is
            // touched. A tutorial leaves it alone, as does an axle without a counterpart in the
            // job's truck.
            if (tutorial || !jobAxles || i >= jobAxles->size() || !(*jobAxles)[i]) continue;
            const AxleSaveData& jobAxle = *(*jobAxles)[i];
            TyreSaveData* record = wheel->side == WheelSide::Left ? jobAxle.tyreL.get() : jobAxle.tyreR.get();
            if (!record) continue;
            record->hasMigredFromPressureToVolume = true;
            record->airVolume = wheel->airVolume;
            profileChanged = true;
        }
    }
    // `profileChanged` can be true only if the job's axles were reached through `players`, so the
    // pointer is not null here. Saving after the loop writes the profile once instead of once per
    // wheel.
    if (profileChanged) players->SaveProfile();
    isMigrationFromPressureToVolumeDone = true;
}

void Chasis::ReadContacts() {
    for (Axle& axle : axles) {
        axle.leftWheel.ReadContact();
        axle.rightWheel.ReadContact();
    }
}

void Chasis::Process(const Engine& engine, const Brake& brake, float steering) {
    ApplyTorques(engine, brake);
    ApplySteering(steering);
    ProcessTyres();
    ProcessAxlesHeight();
    ProcessFuel();
}

// `inputSteering` is a fraction of the full lock, positive to the right. With a lock of 40 degrees
// and ackerman 0.2, an input of 1 gives the left wheel 36 and the right 40; an input of -0.5 gives
// the left -20 and the right -18.
void Chasis::ApplySteering(float inputSteering) {
    const float maxAngle = static_cast<float>(maxSteerAngle);
    for (Axle& axle : axles) {
        if (!axle.hasSteering) continue;
        steerAngle = maxAngle * inputSteering;
        // A truck with no steering lock reports 0 percent instead of dividing by zero.
        steerAnglePercent = maxSteerAngle == 0 ? 0.0f : steerAngle * 100.0f / maxAngle;
        // The outer wheel turns less than the inner one by half of ackerman × the lock.
        float left = steerAngle;
        float right = steerAngle;
        if (inputSteering > 0.0f) {
            left = steerAngle + ackerman * maxAngle * inputSteering * -0.5f;
        } else if (inputSteering < 0.0f) {
            right = steerAngle + ackerman * maxAngle * -inputSteering * 0.5f;
        }
        if (engine::WheelCollider* wc = axle.leftWheel.wc.get()) wc->SetSteerAngle(left);
        if (engine::WheelCollider* wc = axle.rightWheel.wc.get()) wc->SetSteerAngle(right);
    }
}

void Chasis::ProcessAxlesHeight() {
    for (Axle& axle : axles) {
        // Outside the suspension shop a lift axle is left where it is; otherwise the height curve
        // would pull a raised axle back to its normal place.
        if (axle.hasHydraulicLift && !isInSupensionShop) continue;
        engine::GameObject* go = axle.go.get();
        if (!go) continue;
        const float h = axle.heightCurve.Evaluate(axle.axleHeight);
        if (axle.hasHydraulicLift) axle.hydraulicNormalPos = h;
        const engine::Vector3 current = go->transform()->localPosition();
        // The axle is kept centred at x = 0 and takes its height from the curve, while z stays as
        // the model has it. Writing only on a difference avoids moving the colliders' parent on
        // each step.
        const engine::Vector3 target(0.0f, h, current.z);
        if (current.x != target.x || current.y != target.y) go->transform()->SetLocalPosition(target);
    }
}

void Chasis::ProcessFuel() {
    // A model without a tank (capacity 0) reads empty rather than dividing by zero.
    fuelPercent = fuelCapacity > 0 ? fuelLeft * 100.0f / static_cast<float>(fuelCapacity) : 0.0f;
    // The premium tank's size is a constant shared by trucks, unlike `fuelCapacity`, which comes
    // from the record.
    fuelPremiumPercent = fuelPremiumLeft * 100.0f / kPremiumTankLitres;
}

// Has to run again whenever the weight status, the connection, the cargo or its place changes,
// since the result is stored in the body and not followed.
void Chasis::SetCoM() {
    engine::Rigidbody* body = vehicle ? vehicle->rb.get() : nullptr;
    if (!body) return;
    // The weighted centre stands for a whole rig's load on the truck; a coupled trailer carries its
    // own cargo in its own body, and the truck keeps its own centre.
    const bool standsForRig = weightStatus == WeightStatus::Weighted && status != ConnectionStatus::Connected;
    const engine::Transform* marker = standsForRig ? comWeighted.get() : com.get();
    // Without a marker the body keeps the centre it had.
    if (!marker) return;
    // The marker's local position is used directly in the body's space, so the marker has to be a
    // direct child of the body's object.
    engine::Vector3 centre = marker->localPosition();
    // The truck's own cargo rides where its model goes, high on the bed: the centre of mass moves
    // towards it by the cargo's share of the mass. The tipper body carries the cargo's anchor, so its
    // place is read in the truck's own space, not its parent's.
    const TruckWeight& w = vehicle->weight;
    const engine::GameObject* cargo = w.loadParent.get();
    // Requiring a positive load and a positive empty mass keeps the division below valid and the
    // share between 0 and 1.
    if (w.loadStatus == LoadStatus::Loaded && w.load > 0 && cargo && w.mainRbEmptyMass > 0.0f) {
        // With 5000 of cargo on an empty mass of 15000 the share is 0.25, so the centre moves a
        // quarter of the way to the cargo.
        const float share = static_cast<float>(w.load) / (w.mainRbEmptyMass + static_cast<float>(w.load));
        const engine::Vector3 at = body->transform()->InverseTransformPoint(cargo->transform()->position());
        centre = centre + (at - centre) * share;
    }
    body->SetCenterOfMass(centre);
}

// The cast drops the fraction, so 100 and 101 rpm give 100. A missing collider counts as 0 and the
// sum is still halved.
int Chasis::GetAverageAxleRPM(const Axle& axle) const {
    const engine::WheelCollider* left = axle.leftWheel.wc.get();
    const engine::WheelCollider* right = axle.rightWheel.wc.get();
    const float sum = (left ? left->rpm() : 0.0f) + (right ? right->rpm() : 0.0f);
    return static_cast<int>(sum * 0.5f);
}

int Chasis::GetAverageAxlesRPM(AxlesFilter filter) const {
    int sum = 0;
    int count = 0;
    for (const Axle& axle : axles) {
        const bool selected = filter == AxlesFilter::All ||
                              (filter == AxlesFilter::OnlyWithTraction && axle.hasTraction) ||
                              (filter == AxlesFilter::OnlyWithoutTraction && !axle.hasTraction) ||
                              (filter == AxlesFilter::OnlyWithHydraulicLift && axle.hasHydraulicLift);
        // Axles outside the filter affect neither the sum nor the count. If none matches, the
        // result is 0, which a caller can't tell from wheels standing still.
        if (!selected) continue;
        sum += GetAverageAxleRPM(axle);
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

// Switches the truck between running alone and carrying a trailer's weight. `transferedWeight`
// counts only when `value` is true.
void Chasis::SetStatusWeighted(bool value, float transferedWeight) {
    weightStatus = value ? WeightStatus::Weighted : WeightStatus::Normal;
    if (engine::Rigidbody* body = vehicle ? vehicle->rb.get() : nullptr) {
        // A rigid truck's own cargo stays on it when its trailer couples or uncouples.
        const TruckWeight& own = vehicle->weight;
        const float cargo = own.loadStatus == LoadStatus::Loaded ? static_cast<float>(std::max(0, own.load)) : 0.0f;
        // The mass is rebuilt from `normalWeight` and not adjusted from its present value, so
        // repeated calls don't add up. With a base of 8000, cargo of 5000 and 6000 transferred it
        // is 19000, and 13000 again after uncoupling.
        body->SetMass(normalWeight + cargo + (value ? transferedWeight : 0.0f));
    }
    for (Axle& axle : axles) {
        const AxleSpecs* specs = axle.axleSpecs;
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            engine::WheelCollider* wc = wheel->wc.get();
            if (!wc) continue;
            // Without specs the spring stays as it is, but the wheel's mass still changes below.
            if (specs) {
                const int spring = value ? specs->springLoaded : specs->spring;
                const int damper = value ? specs->damperLoaded : specs->damper;
                wc->SetSuspensionSpring(
                    {static_cast<float>(spring), static_cast<float>(damper), specs->targetPosition});
            }
            wc->SetMass(value ? kWeightedWheelMass : kNormalWheelMass);
        }
    }
    // Comes last because it reads the `weightStatus` set above. It also reads `status`, so a
    // caller that changes the connection should do so before this call, or the centre is chosen
    // from the old state.
    SetCoM();
}

// Takes the tyre off for good and leaves the wheel running on its rim. With
// `shouldShowDestroyedTyre` false this happens silently, without the loose tyre or the breaking
// sound.
void Chasis::SacarNeumatico(Wheel& wheel, bool shouldShowDestroyedTyre) {
    wheel.status = WheelStatus::SoloLlanta;
    // Without rim specs the collider keeps the tyre's radius.
    if (engine::WheelCollider* wc = wheel.wc.get(); wc && wheel.rimSpecs)
        wc->SetRadius(wheel.rimSpecs->wcRadius);
    if (engine::Transform* model = wheel.tyreModel.get()) engine::Object::Destroy(model->gameObject());
    wheel.airLeak = 0.0f;
    wheel.kms = 0.0;
    wheel.temperature = TruckWorld::AirTemperature();
    if (!shouldShowDestroyedTyre) return;
    ShowDestroyedTyre(wheel);
    if (TruckSounds* sound = vehicle ? vehicle->vehicleSound.get() : nullptr) {
        sound->PlayTyreBreak(wheel.wc ? wheel.wc->transform() : nullptr);
    }
}

void Chasis::ShowDestroyedTyre(Wheel& wheel) {
    if (engine::GameObject* destroyed = wheel.destroyedTyre.get()) destroyed->SetActive(true);
}

// Besides hiding the loose tyre this returns it to its starting pose, so the next burst shows it
// beside the wheel again. The offset is mirrored: +0.25 on the left and -0.25 on the right, in the
// collider's space.
void Chasis::HideDestroyedTyre(Wheel& wheel, Side side) {
    engine::GameObject* destroyed = wheel.destroyedTyre.get();
    if (!destroyed) return;
    destroyed->SetActive(false);
    destroyed->transform()->SetLocalRotation(engine::Quaternion::identity());
    destroyed->transform()->SetLocalPosition(
        engine::Vector3(side == Side::Left ? 0.25f : -0.25f, 0.0f, 0.0f));
}

// Only one tyre is inflated at a time: a new request ends the running one first, even if it then
// finds no looks component to start on.
void Chasis::InflarTyre(Wheel& wheel, int targetPressure) {
    StopInflarTyre();
    TruckVisuals* visuals = vehicle ? vehicle->vehicleVisuals.get() : nullptr;
    if (!visuals) {
        engine::Log::Warning("[Chasis] This truck has no looks component to run the tyre inflator.");
        return;
    }
    // The routine runs on the looks component, so StopInflarTyre has to stop it there, using the
    // handle kept here.
    inflarTyre = visuals->StartCoroutine(visuals->InflarTyre(wheel, targetPressure));
}

void Chasis::StopInflarTyre() {
    if (!inflarTyre) return;
    // Stopping the routine clears its marks on the wheel and the trucks: a wheel left flagged would
    // keep its leak suspended and the truck awake.
    if (TruckVisuals* visuals = vehicle ? vehicle->vehicleVisuals.get() : nullptr)
        visuals->StopCoroutine(inflarTyre);
    if (TruckSounds* sound = vehicle ? vehicle->vehicleSound.get() : nullptr) sound->StopTyreInflateSound();
    // Dropping the handle makes a second call return at the top. It is dropped even when the looks
    // component is gone.
    inflarTyre = {};
}

// Returns two sums: x for patching punctured tyres and y for replacing those that are gone. With a
// patch price of 50, two punctures and one lost tyre priced 400 give (100, 400). Without game
// options patches count as 0.
engine::Vector2 Chasis::GetTyresStatus() const {
    const GameOptions* options = ResourcesManager::Options();
    const float patch = options ? static_cast<float>(options->priceParcheCubierta) : 0.0f;
    engine::Vector2 prices(0.0f, 0.0f);
    for (const Axle& axle : axles) {
        for (const Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            if (wheel->status == WheelStatus::Pinchada) prices.x += patch;
            // A wheel whose tyre was taken off with a rim purchase has no tyre to price.
            if (wheel->status == WheelStatus::SoloLlanta && wheel->tyreSpecs)
                prices.y += static_cast<float>(wheel->tyreSpecs->price);
        }
    }
    return prices;
}

// Refits each wheel with the tyre model it already had, filled with air, whether or not it was
// damaged.
void Chasis::TowRepairAllTyres() {
    engine::Log::Info("TowRepairAllTyres()");
    for (Axle& axle : axles) {
        for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
            if (!wheel->tyreSpecs) {
                engine::Log::Warning(
                    "[Chasis] A wheel without a tyre model of its own cannot be refitted by the tow.");
                continue;
            }
            wheel->airVolume = Wheel::kFullAirVolume;
            wheel->ChangeTyre(wheel->tyreSpecs, Wheel::kFullAirVolume);
        }
    }
    // A trailer is repaired only if one is coupled, but the level's own trailer takes precedence
    // over the coupled reference when both exist.
    if (CoupledTrailer* coupled = trailer.get()) {
        CoupledTrailer* levelTrailer = TruckWorld::LevelTrailer();
        CoupledTrailer* current = levelTrailer ? levelTrailer : coupled;
        current->TowRepairAllTyres();
    }
    if (vehicle) vehicle->OneShotActivatePhysics();
}

// Tyres and rims are released through their wheels, the loose tyres through `loadedAssets`.
// Entries whose object is already gone are skipped, and the list is emptied so that a second call
// doesn't release them again.
void Chasis::UnloadAssets() {
    for (Axle& axle : axles) {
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

void Chasis::UnloadAsset(engine::GameObject* asset) {
    for (auto it = loadedAssets.begin(); it != loadedAssets.end(); ++it) {
        if (it->get() == asset) {
            // The entry leaves the list before the release, so UnloadAssets won't release the same
            // object again. The loop ends at once because the erase invalidates `it`.
            loadedAssets.erase(it);
            break;
        }
    }
    // An asset that was never in the list is released all the same.
    if (asset) engine::AssetLoader::ReleaseInstance(asset);
}

// The follower is given the length of a fixed step, so calls belong in the physics step. A failure
// is logged and the model is left to the next call.
void Chasis::ApplyLocalPositionToVisuals(engine::WheelCollider& collider) const {
    if (!WheelModelFollow::Apply(collider, engine::Time::fixedDeltaTime()))
        engine::Log::Info("Wheels Structure error");
}

}  // namespace game
