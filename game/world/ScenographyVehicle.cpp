/*
 * Turns a truck and its trailer between a frozen and a simulated state by distance to the main
 * camera. Start sets up the trailer and a slow repeating check, which measures the distance,
 * refreshes the shadows and starts or stops physics. While physics runs, StartUpdatePhysics
 * reschedules itself to keep the wheel models on their colliders until StopUpdatePhysics cancels
 * it. Distances are kept squared, so limits in metres are squared before comparing. Hits on either
 * body end in OnHit, which reports only the first one by the player.
 */
#include "game/world/ScenographyVehicle.h"

#include <limits>

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/ScenographyTrailer.h"

namespace game {

namespace {

constexpr const char* kStart = "StartUpdatePhysics";
constexpr const char* kStop = "StopUpdatePhysics";

void SetWheels(std::vector<AxleIA>& axles, bool on) {
    for (AxleIA& axle : axles)
        for (auto* w : {axle.rightWheelCollider.get(), axle.leftWheelCollider.get()})
            if (w) w->SetEnabled(on);
}

void SetBody(engine::Rigidbody* body, bool simulated) {
    if (!body) return;
    body->SetIsKinematic(!simulated);
    body->SetUseGravity(simulated);
}

// The wheel's model (the first child of its collider's object) takes the collider's pose.
void FollowWheel(engine::WheelCollider* wheel, float brake) {
    // A brake of 0 leaves the collider's torque as it is; it does not release it.
    if (!wheel) return;
    if (engine::Transform* visual =
            wheel->transform()->childCount() > 0 ? wheel->transform()->GetChild(0) : nullptr) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        visual->SetPositionAndRotation(position, rotation);
    }
    if (brake > 0.0f) wheel->SetBrakeTorque(brake);
}

}  // namespace

void ScenographyVehicle::Start() {
    minDistanceToStartPhysics = 30;
    minDistanceToShowShadows = 50;
    rb = GetComponent<engine::Rigidbody>();
    dayCycle = DayCycle::Existing();
    if (engine::Camera* main = engine::Camera::main()) mainCam = main->transform();
    // The trailer is initialised here, before any physics call, because SetBody needs the rb that
    // Init looks up.
    if (auto* found = GetComponentInChildren<ScenographyTrailer>()) {
        trailer = found;
        found->Init();
    }
    const Settings* settings = Settings::Existing();
    shadowMode = settings ? int(settings->graphics.shadowMode) : 0;
    if (engine::Projector* p = shadow.get()) p->SetEnabled(false);
    if (ScenographyTrailer* t = trailer.get())
        if (engine::Projector* p = t->shadow.get()) p->SetEnabled(false);
    // This stop comes once, a second in, even with the camera near. The next slow check sees
    // isUpdatingPhysics false and starts physics again if the camera is still within range.
    Invoke(kStop, 1.0f, [this] { StopUpdatePhysics(); });
    InvokeRepeating("CustomUpdateSlow", 0.0f, kSlowCheckSeconds, [this] { CustomUpdateSlow(); });
}

void ScenographyVehicle::CustomUpdateSlow() {
    if (!mainCam)
        if (engine::Camera* main = engine::Camera::main()) mainCam = main->transform();
    // Without a camera nobody is near.
    const engine::Transform* cam = mainCam.get();
    // The largest float fails every distance test, so a missing camera means no shadows and no
    // physics.
    distToMainCam =
        cam ? (transform()->position() - cam->position()).sqrMagnitude() : std::numeric_limits<float>::max();
    UpdateShadows();
    // 30 m gives 900: at 29 m (841) the truck is simulated, at exactly 30 m it is stopped.
    const float start = float(minDistanceToStartPhysics * minDistanceToStartPhysics);
    if (distToMainCam < start && !isUpdatingPhysics)
        StartUpdatePhysics();
    else if (!(distToMainCam < start) && isUpdatingPhysics)
        StopUpdatePhysics();
}

void ScenographyVehicle::OnBecameVisible() {
    isVisible = true;
    UpdateShadows();
}

void ScenographyVehicle::UpdateShadows() {
    engine::Projector* own = shadow.get();
    engine::Projector* towed = trailer ? trailer->shadow.get() : nullptr;
    // Both projectors go off first, so failing any one condition below leaves them off. At 40 m
    // the squared distance 1600 is under 2500 and passes; at 50 m it does not. The distance is the
    // one from the last slow check, also when called from OnBecameVisible.
    if (own) own->SetEnabled(false);
    if (towed) towed->SetEnabled(false);
    const DayCycle* day = dayCycle.get();
    const bool show = shadowMode != 0 && day && day->shadowsIntensity > 0.0f &&
                      distToMainCam < float(minDistanceToShowShadows * minDistanceToShowShadows) && isVisible;
    if (!show) return;
    if (own) own->SetEnabled(true);
    if (towed) towed->SetEnabled(true);
}

void ScenographyVehicle::StartUpdatePhysics() {
    isUpdatingPhysics = true;
    SetBody(rb.get(), true);
    SetWheels(axles, true);
    if (ScenographyTrailer* t = trailer.get()) {
        SetBody(t->rb.get(), true);
        SetWheels(t->axles, true);
    }
    UpdateWheels();
    // Each run books the next under the same name, which is what lets StopUpdatePhysics break the
    // chain with one cancel.
    Invoke(kStart, kPhysicsRepeatSeconds, [this] { StartUpdatePhysics(); });
}

void ScenographyVehicle::StopUpdatePhysics() {
    isUpdatingPhysics = false;
    SetBody(rb.get(), false);
    if (ScenographyTrailer* t = trailer.get()) SetBody(t->rb.get(), false);
    SetWheels(axles, false);
    CancelInvoke(kStart);
}

bool ScenographyVehicle::Near() const {
    // Both limits are in squared metres: about 8.7 m when in view, and about 4.5 m whether in view
    // or not.
    return (distToMainCam < 75.0f && isVisible) || distToMainCam < 20.0f;
}

void ScenographyVehicle::UpdateWheels() {
    const bool near = Near();
    for (AxleIA& axle : axles) {
        const float brake = axle.isFrontAxle ? 0.0f : kRearBrakeTorque;
        for (auto* w : {axle.rightWheelCollider.get(), axle.leftWheelCollider.get()}) {
            if (near) FollowWheel(w, 0.0f);
            // The rear brake is set apart from FollowWheel so that it holds the truck even when
            // the camera is too far for the wheel models to be posed.
            if (w && brake > 0.0f) w->SetBrakeTorque(brake);
        }
    }
    if (ScenographyTrailer* t = trailer.get(); t && near)
        for (AxleIA& axle : t->axles)
            for (auto* w : {axle.rightWheelCollider.get(), axle.leftWheelCollider.get()})
                FollowWheel(w, kTrailerBrakeTorque);
}

void ScenographyVehicle::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnHit(*collision.collider);
}

void ScenographyVehicle::OnHit(engine::Collider& other) {
    const bool player =
        other.GetComponentInParent<Vehicle>(true) || other.GetComponentInParent<Trailer>(true);
    // The flag is set before the job is looked at, so a first hit without a job also uses up this
    // truck's one report.
    if (!player || wasCrashedByPlayer) return;
    wasCrashedByPlayer = true;
    PlayerManager* manager = PlayerManager::Existing();
    CurrentJobSaveData* job = manager && manager->profile ? manager->profile->currentJob.get() : nullptr;
    // Only an accepted job not yet marked as crashed gives true. Hitting a second truck on the
    // same job gives false, since HasCrashed is already set.
    if (job && job->acceptedJob && !job->HasCrashed) {
        job->HasCrashed = true;
        onPlayerCrash.Invoke(true);
    } else {
        onPlayerCrash.Invoke(false);
    }
}

}  // namespace game
