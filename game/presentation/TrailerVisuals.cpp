/*
 * Drives the trailer's visible effects from its speed, direction, brake temperature and wheel
 * state. Dress is the entry point: it adds the component, has the builder fill it and then runs
 * Setup, which binds emitters to wheels and prepares skins. Tyre wear follows in a coroutine a few
 * frames later. From then on FixedUpdate runs Process each physics step, and the skin and winch
 * lever methods act when called.
 */
#include "game/presentation/TrailerVisuals.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TrailerSaveData.h"
#include "game/control/CameraManager.h"
#include "game/presentation/VehicleLooksBuilder.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/Trailer.h"
#include "game/world/DayCycle.h"

namespace game {

void TrailerVisuals::Setup(Trailer& trailer) {
    trailer_ = &trailer;
    // Binds the smoke emitters too, in the same call as the sparks.
    SetRimSparks();
    SetRimDust();
    SetRimSmoke();
    SetSkinsMats();
    StartSetWheelsUVMeshes();
}

void TrailerVisuals::SetRimSparks() {
    if (Trailer* t = trailer_.get()) ParticleEffects::BindInAxleOrder(t->axles, rimSparks, rimSmoke);
}

void TrailerVisuals::SetRimSmoke() {
    SetRimSparks();  // the same binding
}

void TrailerVisuals::SetRimDust() {
    if (Trailer* t = trailer_.get()) {
        ParticleEffects::BindByAxleAndSide(t->axles, rimDust.dust);
        ParticleEffects::BindByAxleAndSide(t->axles, rimSpray.spray);
    }
}

// Keeps the order and count of the trailer's meshes; an empty reference goes through as a null
// pointer.
std::vector<engine::MeshRenderer*> TrailerVisuals::SkinnedRenderers() const {
    std::vector<engine::MeshRenderer*> out;
    if (const Trailer* t = trailer_.get())
        for (const auto& ref : t->meshes) out.push_back(ref.get());
    return out;
}

void TrailerVisuals::SetSkinsMats() {
    Trailer* t = trailer_.get();
    if (!t) return;
    if (t->saveData) {
        // A save without body data gets a fresh record first, so that skins.record and the save
        // refer to the same object and what is written through one is seen by the other.
        if (!t->saveData->bodyData) t->saveData->bodyData = std::make_shared<BodySaveData>();
        skins.record = t->saveData->bodyData;
    }
    skins.SetInitSkinsMats(SkinnedRenderers());
}

void TrailerVisuals::StartSetWheelsUVMeshes() {
    StartCoroutine(SetWheelsUVMeshes(), "SetWheelsUVMeshes");
}

engine::Routine TrailerVisuals::SetWheelsUVMeshes() {
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame();
    // The trailer is looked up again after the three-frame wait because it may have gone in the
    // meantime.
    Trailer* t = trailer_.get();
    if (!t) co_return;
    // Iterating by reference matters: the addresses of the wheels are passed on, and those of a
    // copy would be dead after each turn of the loop.
    for (TrailerAxle& axle : t->axles) {
        wheelsUV.AddTyreModel(&axle.leftWheel);
        wheelsUV.AddTyreModel(&axle.rightWheel);
    }
    wheelsUV.ApplyAll();
}

void TrailerVisuals::FixedUpdate() {
    if (trailer_) Process();
}

namespace {

// The trailer's axle beams are seen up close: from the cab's mirrors and on foot.
bool AxlesSeenUpClose() {
    const CameraManager* cameras = CameraManager::Existing();
    return cameras && (cameras->IsFirstPerson() || VehicleVisuals::InCabView());
}

}  // namespace

// Needs a live trailer, which FixedUpdate checks before calling.
void TrailerVisuals::Process() {
    Trailer* t = trailer_.get();
    if (AxlesSeenUpClose()) AxlesToMove::Follow(axlesToMove);
    if (wheelsUV.isTesting) wheelsUV.ProcessUVTest(wheelsUV.wheelIndex);
    const DayCycle* day = DayCycle::Existing();
    // Dust, spray and tyre smoke are coloured by the time of day; without a day cycle a fixed 13.0
    // is used.
    const EffectColours colours = ParticleEffects::ColoursAt(day ? day->currentTime : 13.0f);
    const float kmh = t->kmhRigidbody;
    const engine::Vector3 direction = t->direction;
    if (ParticleEffects::Gate(isRimSparksEnabledInProfile, isRimSparksEnabled, rimSparks.sparks))
        ParticleEffects::ProcessRimSparks(rimSparks, kmh, direction);
    if (ParticleEffects::Gate(isRimDustEnabledInProfile, isRimDustEnabled, rimDust.dust))
        ParticleEffects::ProcessRimDust(rimDust, kmh, direction, colours.dust);
    // Spray shares the dust's profile switch but has its own enabling flag, so turning dust off in
    // the profile stops both.
    if (ParticleEffects::Gate(isRimDustEnabledInProfile, isRimSprayEnabled_, rimSpray.spray))
        ParticleEffects::ProcessRimSpray(rimSpray, kmh, VehicleVisuals::RainOnTruck(), direction,
                                         colours.spray);
    if (ParticleEffects::Gate(isRimSmokeEnabledInProfile, isRimSmokeEnabled, rimSmoke.smoke)) {
        ParticleEffects::ProcessRimSmoke(rimSmoke, ParticleEffects::SkidLoudness(t->axles, kmh), direction,
                                         colours.tyreSmoke);
    }
    if (ParticleEffects::Gate(isBrakeSmokeEnabledInProfile, isBrakeSmokeEnabled, brakeSmoke))
        for (BrakeSmoke& smoke : brakeSmoke)
            ParticleEffects::ProcessBrakeSmoke(smoke, t->brake.Temp(), nullptr);
}

void TrailerVisuals::LoadJPGSkin(const std::string& fullPath, SkinType type) {
    // The trailer's body is its one surface.
    if (type == SkinType::Body_Trailer) type = SkinType::Body;
    // Body_Trailer has become Body by now, so either of the two loads the picture and other types
    // are ignored.
    if (type != SkinType::Body) return;
    skins.LoadJPGSkin(fullPath, type, SkinnedRenderers());
}

void TrailerVisuals::ResetSkin(SkinType type) {
    if (type == SkinType::Body_Trailer || type == SkinType::Body)
        skins.ResetSkin(SkinType::Body, SkinnedRenderers());
}

void TrailerVisuals::TintBody(const engine::Color& color) {
    skins.TintBody(color, SkinnedRenderers());
}

std::string TrailerVisuals::GetCurrentSkinPath(SkinType type) const {
    return type == SkinType::Body_Trailer ? skins.bodyPath : std::string();
}

void TrailerVisuals::ShowPalancaMalacate(bool show) {
    if (engine::Transform* lever = palancaMalacate.get()) lever->gameObject()->SetActive(show);
}

void TrailerVisuals::RotatePalancaMalacate(bool value) {
    if (engine::Transform* lever = palancaMalacate.get())
        lever->SetLocalRotation(lever->localRotation() *
                                engine::Quaternion::Euler(0, 0, value ? 10.0f : -10.0f));
}

TrailerVisuals* TrailerVisuals::Dress(Trailer& trailer) {
    // A trailer already dressed is returned as it is, so calling again neither rebuilds the looks
    // nor starts a second wear coroutine.
    if (auto* looks = trailer.GetComponent<TrailerVisuals>()) return looks;
    auto* looks = trailer.gameObject()->AddComponent<TrailerVisuals>();
    // The builder goes first because Setup binds the emitters that the looks already hold.
    VehicleLooksBuilder::BuildTrailer(trailer, *looks);
    looks->Setup(trailer);
    return looks;
}

}  // namespace game
