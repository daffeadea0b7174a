/*
 * Keeps one wheel's tyre and rim models, its tyre state and its last ground contact in step.
 * Fitting a tyre or rim releases the old instance, creates the new one and hangs it under the
 * holder found below the physics wheel. ChangeTyre also resets air, temperature and health through
 * PatchTyre, draws new burst limits and copies the friction points. Changes to air and leak wake
 * the level's truck and trailer, while listeners hear of health and leak only through
 * NotifyChanges.
 */
#include "game/truck/Wheel.h"

#include "engine/assets/AssetLoader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

void ReleaseModel(engine::Ref<engine::GameObject>& model) {
    if (engine::GameObject* go = model.get()) engine::AssetLoader::ReleaseInstance(go);
}

}  // namespace

// Fills only the wheel's own two curves; nothing here hands them to the collider. With null specs
// the earlier points stay.
void Wheel::SetFrictionPoints(const TyreSpecs* specs) {
    if (!specs) return;
    forwardFriction.extremumSlip = specs->forwardFrictionNoSlipPoint;
    forwardFriction.extremumValue = specs->forwardFrictionNoSlipForce;
    forwardFriction.asymptoteSlip = specs->forwardFrictionSlippingPoint;
    forwardFriction.asymptoteValue = specs->forwardFrictionSlippingForce;
    sidewaysFriction.extremumSlip = specs->sidewayFrictionNoSlipPoint;
    sidewaysFriction.extremumValue = specs->sidewayFrictionNoSlipForce;
    sidewaysFriction.asymptoteSlip = specs->sidewayFrictionSlippingPoint;
    sidewaysFriction.asymptoteValue = specs->sidewayFrictionSlippingForce;
}

void Wheel::ReadContact() {
    const engine::WheelCollider* collider = wc.get();
    grounded = collider && collider->GetGroundHit(hit);
    // A wheel in the air gets an empty contact, so no values of an earlier step's ground remain in
    // the hit.
    if (!grounded) hit = engine::WheelHit{};
}

engine::GameObject* Wheel::InstantiateTyre(const TyreSpecs* specs) {
    // The old model is released before the reference is overwritten, as tyreGo is the only handle
    // this class uses to release it. Null specs therefore just leave the wheel without a tyre
    // model.
    UnloadTyre();
    tyreGo = specs ? specs->Instantiate(nullptr) : nullptr;
    return tyreGo.get();
}

void Wheel::UnloadTyre() {
    ReleaseModel(tyreGo);
}

engine::GameObject* Wheel::InstantiateRim(const RimSpecs* specs) {
    UnloadRim();
    rimGo = specs ? specs->Instantiate(nullptr) : nullptr;
    return rimGo.get();
}

void Wheel::UnloadRim() {
    ReleaseModel(rimGo);
}

void Wheel::SetHealth(float value) {
    health = engine::Mathf::Clamp(value, 0.0f, 100.0f);
}

// Sets the distance driven rather than adding to it, and leaves health alone: with a useful life
// of 80000 km, 25 percent gives 80000 * 25 / 100 = 20000 km. Without tyre specs the result is 0.
// The percentage is not clamped.
void Wheel::WearTyre(float percentage) {
    const double life = tyreSpecs ? static_cast<double>(tyreSpecs->usefulLife) : 0.0;
    kms = life * percentage / 100.0;
}

void Wheel::WakeLevelVehicles() {
    if (Vehicle* truck = TruckWorld::LevelTruck()) truck->OneShotActivatePhysics();
    if (CoupledTrailer* trailer = TruckWorld::LevelTrailer()) trailer->OneShotActivatePhysics();
}

// Pressure and volume are restored together, to 110 PSI and 20 units. Temperature, health, kms and
// the burst limits are not touched, which is why ChangeTyre sets those it renews itself.
void Wheel::PatchTyre() {
    status = WheelStatus::Normal;
    airLeak = 0.0f;
    airPressure = kNormalPressure;
    airVolume = kFullAirVolume;
    hasMigredFromPressureToVolume = true;
    WakeLevelVehicles();
}

engine::Transform* Wheel::ModelContainer() const {
    const engine::WheelCollider* collider = wc.get();
    return collider ? collider->transform()->Find("WheelModelContainer") : nullptr;
}

// Null specs, or a failed instantiation, skip only the model block: the air, health and limits are
// still reset and null is returned. The tyreSpecs and kms fields are not written here.
engine::GameObject* Wheel::ChangeTyre(const TyreSpecs* specs, float) {
    engine::GameObject* model = InstantiateTyre(specs);
    if (model) {
        model->SetName("TyreModel");
        if (engine::Transform* container = ModelContainer()) {
            model->transform()->SetPositionAndRotation(container->position(), container->rotation());
            model->transform()->SetParent(container, true);
        }
        // Set after parenting, because the angles are relative to the holder. The left side is
        // turned half a turn about the vertical axis, so one model serves both sides.
        model->transform()->SetLocalEulerAngles(side == WheelSide::Left ? engine::Vector3(0, 180, 0)
                                                                        : engine::Vector3::zero());
        tyreModel = model->transform();
        const float scale = specs->wheelModelScale;
        model->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    engine::Log::Infof("[Wheel] New tyre on the {} side.", side == WheelSide::Left ? "left" : "right");
    // Every caller fills the tyre: the volume asked for does not matter.
    airVolume = kFullAirVolume;
    hasMigredFromPressureToVolume = true;
    temperature = TruckWorld::AirTemperature();
    PatchTyre();
    health = 100.0f;
    // Each fitted tyre draws its own limits, so two tyres of the same specs can differ. Both
    // ranges lie above the normal 110 PSI and the reset temperature comes from the level's air.
    maxSupportedPressure = engine::Random::Range(140.0f, 170.0f);
    maxSupportedTemp = engine::Random::Range(130.0f, 140.0f);
    SetFrictionPoints(specs);
    WakeLevelVehicles();
    return model;
}

// Unlike ChangeTyre this touches no wheel state, so it stops at once when there is no model; the
// old rim has been released by then.
engine::GameObject* Wheel::ChangeRim(const RimSpecs* specs) {
    engine::GameObject* model = InstantiateRim(specs);
    if (!model) return nullptr;
    model->SetName("RimModel");
    if (engine::Transform* container = ModelContainer()) {
        model->transform()->SetPosition(container->position());
        model->transform()->SetParent(container, true);
    }
    model->transform()->SetLocalEulerAngles(side == WheelSide::Left ? engine::Vector3(0, 180, 0)
                                                                    : engine::Vector3::zero());
    const float scale = specs->wheelModelScale;
    model->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    return model;
}

void Wheel::NotifyChanges() {
    OnTyreHealthChanged.Invoke(health);
    // The leak is sent as percent of the air lost per second: the largest leak, 0.5, arrives as
    // 50.
    OnTyreAirLeakChanged.Invoke(airLeak * 100.0f);
}

}  // namespace game
