/*
 * Fits the wheels of a vehicle on the menu's stage and keeps them up to date while it settles.
 * SetUp merges the saved tyre state with the fitted parts, configures the wheel colliders, builds
 * the tyre and rim models, removes burst tyres and applies the tread wear, in that order. Step
 * then brakes the wheels, moves the models with their colliders, lets leaking air out and reshapes
 * the tyres. A wheel's tyreModel links these stages: shaping needs it, a burst clears it, and
 * Repair refuses a wheel without it.
 */
#include "game/dealer/MenuWheels.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/data/AxleSpecs.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/truck/TyreShape.h"
#include "game/truck/Wheel.h"
#include "game/truck/WheelModelFollow.h"

namespace game {

using engine::Mathf;

namespace {

engine::WheelCollider* ColliderOf(engine::GameObject* axle, const char* name) {
    engine::Transform* child = axle ? axle->transform()->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<engine::WheelCollider>() : nullptr;
}

// Relies on the order of the axle's children: index 0 is the left wheel and 1 the right, and the
// first child of each holds the models. Null when the axle has too few children or the wheel is
// empty.
engine::Transform* ContainerOf(engine::GameObject* axle, int side) {
    if (!axle || axle->transform()->childCount() <= side) return nullptr;
    engine::Transform* wheel = axle->transform()->GetChild(side);
    return wheel->childCount() > 0 ? wheel->GetChild(0) : nullptr;
}

// Without a record the wheel keeps the values it has. Only the quantity the record is kept in is
// copied: for a tyre kept as a volume the pressure stays untouched here, and Leak derives it on
// the next step.
void TakeSaved(Wheel& wheel, const TyreSaveData* saved) {
    if (!saved) return;
    wheel.hasMigredFromPressureToVolume = saved->hasMigredFromPressureToVolume;
    wheel.airLeak = saved->airLeak;
    if (wheel.hasMigredFromPressureToVolume)
        wheel.airVolume = saved->airVolume;
    else
        wheel.airPressure = saved->airPressure;
    wheel.kms = saved->kms;
    wheel.status = saved->status;
}

// The squash of the tyre model by its air: full from 40 PSI, flat at 20 PSI and below. A burst tyre
// keeps only its width's share.
void ShapeModelAtSetUp(Wheel& wheel) {
    const TyreSpecs* tyre = wheel.tyreSpecs;
    engine::Transform* model = wheel.tyreModel.get();
    if (!tyre || !model) return;
    // At 30 PSI g is (30 - 20) / 20 = 0.5, so the scale lies halfway between the deflated and the
    // full one.
    const float g = Mathf::Clamp01((wheel.airPressure - 20.0f) / 20.0f);
    engine::Vector3 scale = model->localScale();
    scale.x = tyre->wheelModelScaleAnchoDeflate + (tyre->wheelModelScale - tyre->wheelModelScaleAnchoDeflate) * g;
    if (wheel.status != WheelStatus::SoloLlanta) {
        scale.y = scale.z =
            tyre->wheelModelScaleRadiusDeflate + (tyre->wheelModelScale - tyre->wheelModelScaleRadiusDeflate) * g;
    }
    model->SetLocalScale(scale);
}

}  // namespace

float MenuWheels::HealthOf(const Wheel& wheel) {
    if (wheel.status == WheelStatus::SoloLlanta) return 0.0f;
    const float life = wheel.tyreSpecs ? wheel.tyreSpecs->usefulLife : 0.0f;
    // Keeps the division below from meeting a zero life, which is also what a wheel without specs
    // gets.
    if (life <= 0.0f) return 0.0f;
    // This is 1 - kms / life: with a life of 100000 and 25000 driven, -75000 / -100000 gives 0.75,
    // so 75. A tyre driven past its life is clamped to 0.
    const float t = Mathf::Clamp01(static_cast<float>((wheel.kms - life) / (0.0 - life)));
    return 100.0f * t;
}

float MenuWheels::SetUpRadius(const Wheel& wheel) {
    const TyreSpecs* tyre = wheel.tyreSpecs;
    if (!tyre) return wheel.wc ? wheel.wc->radius() : 0.5f;
    // Rises from the deflated radius at 40 PSI to the full one at 110: 75 PSI gives 35 / 70 = 0.5,
    // halfway between. Pressures outside that range are clamped.
    return tyre->radiusDeflated +
           (tyre->radius - tyre->radiusDeflated) * Mathf::Clamp01((wheel.airPressure - 40.0f) / 70.0f);
}

void MenuWheels::Leak(Wheel& wheel, float dt) {
    // The pressure is read before the air goes out, so it shows this step's loss on the next step.
    // A tyre still kept as a pressure is not recomputed.
    if (wheel.hasMigredFromPressureToVolume) wheel.airPressure = wheel.airVolume * kMenuPsiPerUnit;
    if (wheel.status == WheelStatus::SoloLlanta)
        wheel.airVolume = 0.0f;
    else
        wheel.airVolume -= wheel.airVolume * Mathf::Clamp01(dt * wheel.airLeak);
}

void MenuWheels::SetUp(std::vector<AxleWheels> axles, const std::vector<std::shared_ptr<AxleSaveData>>& saved,
                       const std::vector<FullAxle>& fitted, const Suspend& suspend, float totalMass) {
    axles_ = std::move(axles);
    // Shares the total evenly over two wheels per axle: 9000 over three axles gives 1500 each.
    // Axles skipped below for a missing wheel still count.
    const float wheelMass = axles_.empty() ? 0.0f : totalMass / (2.0f * static_cast<float>(axles_.size()));
    for (size_t i = 0; i < axles_.size(); ++i) {
        AxleWheels& axle = axles_[i];
        if (!axle.left || !axle.right) continue;
        // Records and parts are matched to axles by index; where either list is shorter, the wheel
        // keeps its own values.
        const AxleSaveData* record = i < saved.size() ? saved[i].get() : nullptr;
        const FullAxle* parts = i < fitted.size() ? &fitted[i] : nullptr;
        TakeSaved(*axle.left, record ? record->tyreL.get() : nullptr);
        TakeSaved(*axle.right, record ? record->tyreR.get() : nullptr);
        if (parts) {
            if (parts->tyreL) axle.left->tyreSpecs = parts->tyreL.get();
            if (parts->tyreR) axle.right->tyreSpecs = parts->tyreR.get();
            if (parts->rimL) axle.left->rimSpecs = parts->rimL.get();
            if (parts->rimR) axle.right->rimSpecs = parts->rimR.get();
        }
        axle.left->side = WheelSide::Left;
        axle.right->side = WheelSide::Right;
        axle.left->wc = ColliderOf(axle.go.get(), "WheelL");
        axle.right->wc = ColliderOf(axle.go.get(), "WheelR");
        // Asked once per axle, after the colliders are found; with no callback or a null answer
        // the colliders keep their own damping, force point and centre.
        const AxleSpecs* specs = suspend ? suspend(i, record) : nullptr;
        for (Wheel* wheel : {axle.left, axle.right}) {
            wheel->temperature = 20.0f;
            wheel->SetHealth(HealthOf(*wheel));
            // HealthOf tests the burst status first, so clearing the distance does not make a
            // burst tyre read as new.
            if (wheel->status == WheelStatus::SoloLlanta) wheel->kms = 0.0;
            engine::WheelCollider* wc = wheel->wc.get();
            // Without a collider only the physics set-up is skipped; the models are still fitted
            // below.
            if (!wc) continue;
            wc->SetMass(std::max(wheelMass, 1.0f));
            // Each tyre grips with its own curves, as on the road.
            if (const TyreSpecs* tyre = wheel->tyreSpecs) {
                wheel->SetFrictionPoints(tyre);
                wheel->forwardFriction.stiffness = tyre->forwardFrictionStiffness;
                wheel->sidewaysFriction.stiffness = tyre->sidewaysFrictionStiffness;
                wc->SetForwardFriction(wheel->forwardFriction);
                wc->SetSidewaysFriction(wheel->sidewaysFriction);
            }
            if (wheel->tyreSpecs) wc->SetRadius(wheel->tyreSpecs->radius);
            if (specs) {
                wc->SetWheelDampingRate(specs->wheelDampingRate);
                wc->SetForceAppPointDistance(specs->forceAppPointDistance);
                wc->SetCenter(specs->center);
            }
            wc->ConfigureVehicleSubsteps(kSubstepSpeedThreshold, kSubstepsBelow, kSubstepsAbove);
        }
        // Has to come before ShapeModelAtSetUp, which scales the tyreModel set in here.
        FitModels(axle);
        for (Wheel* wheel : {axle.left, axle.right}) {
            if (wheel->status != WheelStatus::SoloLlanta)
                if (engine::WheelCollider* wc = wheel->wc.get()) wc->SetRadius(SetUpRadius(*wheel));
            ShapeModelAtSetUp(*wheel);
        }
    }
    for (AxleWheels& axle : axles_) {
        if (!axle.left || !axle.right) continue;
        // Burst tyres lose their models before the wear pass below, so that pass does not meet a
        // model about to be destroyed.
        ShowBurst(*axle.right);
        ShowBurst(*axle.left);
    }
    // The tread's wear, once: the tyres' own meshes shifted on the atlas.
    for (AxleWheels& axle : axles_) {
        if (!axle.left || !axle.right) continue;
        wheelsUV.AddTyreModel(axle.left);
        wheelsUV.AddTyreModel(axle.right);
    }
    wheelsUV.ApplyAll();
}

void MenuWheels::FitModels(AxleWheels& axle) {
    engine::Transform* containers[] = {ContainerOf(axle.go.get(), 0), ContainerOf(axle.go.get(), 1)};
    Wheel* wheels[] = {axle.left, axle.right};
    // The tyres first, then the rims, the left one before the right.
    for (const bool tyre : {true, false}) {
        for (int side = 0; side < 2; ++side) {
            Wheel& wheel = *wheels[side];
            engine::GameObject* model = tyre ? wheel.InstantiateTyre(wheel.tyreSpecs) : wheel.InstantiateRim(wheel.rimSpecs);
            if (!model) continue;
            // Remembered so that Unload can release it.
            loadedAssets.emplace_back(model);
            engine::Transform* container = containers[side];
            engine::Transform* t = model->transform();
            // ModelAt finds the models by these names under WheelModelContainer, so both places
            // have to change together.
            model->SetName(tyre ? "TyreModel" : "RimModel");
            if (container) {
                t->SetPositionAndRotation(container->position(), container->rotation());
                t->SetParent(container, true);
            }
            // Local position, rotation and scale are set after the parenting, because keeping the
            // world pose in SetParent rewrites the local values.
            t->SetLocalPosition(engine::Vector3::zero());
            // Only the left model is turned half round about its up axis; the right one keeps its
            // container's rotation.
            if (side == 0) t->SetLocalEulerAngles(engine::Vector3(0, 180, 0));
            const float scale = tyre ? (wheel.tyreSpecs ? wheel.tyreSpecs->wheelModelScale : 1.0f)
                                     : (wheel.rimSpecs ? wheel.rimSpecs->wheelModelScale : 1.0f);
            t->SetLocalScale(engine::Vector3(scale, scale, scale));
            if (tyre) wheel.tyreModel = t;
        }
    }
}

void MenuWheels::ShowBurst(Wheel& wheel) {
    if (wheel.status != WheelStatus::SoloLlanta) return;
    if (engine::WheelCollider* wc = wheel.wc.get(); wc && wheel.rimSpecs) wc->SetRadius(wheel.rimSpecs->wcRadius);
    // The burst tyre's model goes; the rim stays.
    if (engine::Transform* model = wheel.tyreModel.get()) {
        // Both references are dropped before the model is destroyed; the empty tyreModel is what
        // later tells Repair that no tyre is left.
        wheel.tyreModel = nullptr;
        wheel.tyreGo = nullptr;
        engine::Object::DestroyImmediate(model->gameObject());
    }
}

void MenuWheels::Step(float dt) {
    for (AxleWheels& axle : axles_) {
        if (!axle.left || !axle.right) continue;
        for (Wheel* wheel : {axle.right, axle.left})
            if (engine::WheelCollider* wc = wheel->wc.get()) wc->SetBrakeTorque(holdTorque);
        for (Wheel* wheel : {axle.left, axle.right})
            if (engine::WheelCollider* wc = wheel->wc.get()) WheelModelFollow::Apply(*wc, dt);
        // Leaking precedes the reshaping below, so the tyre is drawn from the pressure worked out
        // in this step.
        for (Wheel* wheel : {axle.left, axle.right}) Leak(*wheel, dt);
        // From the first step the air shows as on the road: the full radius from 80 PSI.
        for (Wheel* wheel : {axle.left, axle.right}) TyreShape::Follow(*wheel);
    }
}

engine::GameObject* MenuWheels::ModelAt(IndexAlignment at, bool tyre) const {
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // one.
    if (at.index < 0 || static_cast<size_t>(at.index) >= axles_.size()) return nullptr;
    const AxleWheels& axle = axles_[static_cast<size_t>(at.index)];
    const Wheel* wheel = at.alignment == Alignment::Left    ? axle.left
                         : at.alignment == Alignment::Right ? axle.right
                                                            : nullptr;
    const engine::WheelCollider* wc = wheel ? wheel->wc.get() : nullptr;
    if (!wc) return nullptr;
    engine::Transform* model =
        wc->transform()->Find(tyre ? "WheelModelContainer/TyreModel" : "WheelModelContainer/RimModel");
    return model ? model->gameObject() : nullptr;
}

bool MenuWheels::Repair(Wheel& wheel) {
    if (!wheel.tyreModel) {
        engine::Log::Warning("[MenuWheels] The tyre went from its rim; there is nothing to repair on the stage.");
        return false;
    }
    // Only the state is mended here; the air stays as it is, and the caller starts the inflation
    // when this returns true.
    wheel.status = WheelStatus::Normal;
    wheel.airLeak = 0.0f;
    return true;
}

void MenuWheels::Unload() {
    // A burst tyre's model is already destroyed, so its entry reads as null and is passed over.
    // Clearing the list makes a second call do nothing.
    for (const engine::Ref<engine::GameObject>& asset : loadedAssets)
        if (engine::GameObject* go = asset.get()) engine::AssetLoader::ReleaseInstance(go);
    loadedAssets.clear();
}

}  // namespace game
