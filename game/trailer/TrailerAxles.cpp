// The trailer's moving parts that are not wheels: axle heights, the lift axle, the landing legs, the
// tow service's reset and the teleport.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/ExtensionMethods.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerSounds.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Mathf;

namespace {

// Scaled by the physics step where it is used, so a lift axle takes the same time at any step
// length: 0.1 m takes 2 s. The leg steps below are not scaled, so the legs move faster if the
// physics rate goes up.
constexpr float kLiftSpeed = 0.05f;         // m per second of physics time
constexpr float kLegsDownStep = 0.002f;     // m per physics step
constexpr float kLegsSettleStep = 0.0005f;  // m per physics step once on the ground
// With steps of 0.0005 m the settling stops at the first height not above contact - 0.0012, so the
// legs sink three steps, 0.0015 m, unless full extension ends it sooner.
constexpr float kLegsSettleDepth = 0.0012f;
constexpr float kLegsUpStep = 0.003f;
constexpr float kLegsCrankStep = 0.01f;
constexpr float kLiftAirTank1 = 0.0045f;
constexpr float kLiftAirTank2 = 0.0048f;

// A missing object reads as height 0, the same as one standing at 0, so the loops below test `go`
// as well as the height.
float LocalHeight(const engine::GameObject* go) {
    return go ? go->transform()->localPosition().y : 0.0f;
}

void SetLocalHeight(engine::GameObject* go, float y) {
    if (!go) return;
    engine::Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->SetLocalPosition(p);
}

}  // namespace

// Keeps a bare pointer into the stock axle's specs, so whatever owns them has to outlive this
// axle. The height curve is taken even when there are no specs; the colliders then keep the
// suspension they had.
void TrailerAxle::SetSuspension(const FullAxle& stockAxle) {
    axleSpecs = stockAxle.axleSpecs.get();
    heightCurve = stockAxle.axleHeightCurve;
    if (!axleSpecs) return;
    const engine::JointSpring spring{static_cast<float>(axleSpecs->spring),
                                     static_cast<float>(axleSpecs->damper), axleSpecs->targetPosition};
    for (Wheel* wheel : {&leftWheel, &rightWheel}) {
        if (engine::WheelCollider* wc = wheel->wc.get()) {
            wc->SetSuspensionDistance(axleSpecs->suspensionDistance);
            wc->SetSuspensionSpring(spring);
        }
    }
}

// Expects the wheel model as the collider's first child. Only the height follows the suspension: x
// stays as modelled and z is drawn to 0. At a frame of 0.02 s the model moves at most 0.08 m,
// while the rotation is taken over at once.
void TrailerAxle::ApplyLocalPositionToVisuals(engine::WheelCollider& collider, float frameTime) {
    engine::Transform* t = collider.transform();
    if (t->childCount() == 0) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider.GetWorldPose(position, rotation);
    engine::Transform* model = t->GetChild(0);
    const engine::Vector3 local = t->InverseTransformPoint(position);
    engine::Vector3 target(model->localPosition().x, local.y, 0.0f);
    model->SetLocalPosition(engine::Vector3::MoveTowards(model->localPosition(), target, 4.0f * frameTime));
    model->SetRotation(rotation);
}

void Trailer::ProcessAxlesHeight() {
    for (TrailerAxle& axle : axles) {
        engine::GameObject* go = axle.go.get();
        if (!go || axle.heightCurve.length() == 0) continue;
        // Outside the suspension shop HydraulicAxle owns the height of a lift axle; writing the
        // curve's height here would pull a raised axle down again at the next physics step.
        if (axle.hasHydraulicLift && !isInSupensionShop) continue;
        const float height = axle.heightCurve.Evaluate(axle.axleHeight);
        engine::Vector3 p = go->transform()->localPosition();
        if (p.y != height || p.x != 0.0f)
            go->transform()->SetLocalPosition(engine::Vector3(0.0f, height, p.z));
        // The shop's new setting becomes the lowered height that the next lift starts from or
        // returns to.
        if (axle.hasHydraulicLift) axle.hydraulicNormalPos = height;
    }
}

// The coroutine works on `axle` by reference over many frames, so `axles` must not be resized
// while it runs.
void Trailer::SetAxleHeight(TrailerAxle& axle, float height, std::function<void()> onFinish) {
    StartCoroutine(SetAxleHeightInternal(axle, height, std::move(onFinish)));
}

engine::Routine Trailer::SetAxleHeightInternal(TrailerAxle& axle, float height,
                                               std::function<void()> onFinish) {
    // Changes the setting only; ProcessAxlesHeight turns it into a position. The exact comparison
    // ends because MoveTowards lands on the target itself. The rate is 1 per second, so 0.5 to 1.0
    // takes half a second.
    while (axle.axleHeight != height) {
        axle.axleHeight = Mathf::MoveTowards(axle.axleHeight, height, engine::Time::deltaTime());
        co_await engine::WaitForEndOfFrame();
    }
    if (onFinish) onFinish();
}

void Trailer::SetupHydraulicAxle() {
    for (size_t i = 0; i < axles.size(); ++i) {
        TrailerAxle& axle = axles[i];
        if (!axle.hasHydraulicLift) {
            axle.hydraulicStatus = HydraulicStatus::NotHydraulic;
            continue;
        }
        engine::GameObject* go = axle.go.get();
        axle.hydraulicNormalPos =
            axle.heightCurve.length() > 0 ? axle.heightCurve.Evaluate(axle.axleHeight) : LocalHeight(go);
        SetLocalHeight(go, LocalHeight(go) + axle.hydraulicLiftedPos);
        axle.hydraulicStatus = HydraulicStatus::Up;
        hasHydraulicAxle = true;
        hydraulicAxleIndex = static_cast<int>(i);
    }
}

void Trailer::HydraulicAxleLift() {
    if (status != ConnectionStatus::Connected || TruckAirInTanks() <= 4.0f) return;
    // A press during a move stops it halfway. The status stays at MovingUp or MovingDown, from
    // which the new run turns the axle round.
    if (hydraulicAxle_) StopCoroutine(hydraulicAxle_);
    hydraulicAxle_ = StartCoroutine(HydraulicAxle(), "HydraulicAxle");
}

// Moves the lift axles one after another, each in the direction its own status calls for, and
// draws air from both truck tanks while one is moving.
engine::Routine Trailer::HydraulicAxle() {
    isLiftAxleRunning = true;
    for (TrailerAxle& axle : axles) {
        if (!axle.hasHydraulicLift) continue;
        Vehicle* truck = vehicle.get();
        if (truck) {
            truck->brake.tank1TrailerBrakeConsume = kLiftAirTank1;
            truck->brake.tank2TrailerBrakeConsume = kLiftAirTank2;
        }
        if (TruckSounds* sound = truck ? truck->vehicleSound.get() : nullptr)
            sound->StartTrailerAxleLiftSound(static_cast<int>(&axle - axles.data()));
        engine::GameObject* go = axle.go.get();
        const float lifted = axle.hydraulicNormalPos + axle.hydraulicLiftedPos;
        if (axle.hydraulicStatus == HydraulicStatus::Up ||
            axle.hydraulicStatus == HydraulicStatus::MovingUp) {
            while (go && LocalHeight(go) > axle.hydraulicNormalPos) {
                axle.hydraulicStatus = HydraulicStatus::MovingDown;
                // The clamp makes the last step end exactly on the lowered height, which also ends
                // the loop.
                SetLocalHeight(go, std::max(axle.hydraulicNormalPos,
                                            LocalHeight(go) - kLiftSpeed * engine::Time::fixedDeltaTime()));
                co_await engine::WaitForFixedUpdate();
            }
            axle.hydraulicStatus = HydraulicStatus::Down;
        } else if (axle.hydraulicStatus == HydraulicStatus::Down ||
                   axle.hydraulicStatus == HydraulicStatus::MovingDown) {
            while (go && LocalHeight(go) < lifted) {
                axle.hydraulicStatus = HydraulicStatus::MovingUp;
                SetLocalHeight(
                    go, std::min(lifted, LocalHeight(go) + kLiftSpeed * engine::Time::fixedDeltaTime()));
                co_await engine::WaitForFixedUpdate();
            }
            axle.hydraulicStatus = HydraulicStatus::Up;
        }
        // The truck is looked up again because it may have gone during the waits above.
        if (Vehicle* t = vehicle.get()) {
            t->brake.tank1TrailerBrakeConsume = 0.0f;
            t->brake.tank2TrailerBrakeConsume = 0.0f;
        }
    }
    isLiftAxleRunning = false;
    hydraulicAxle_ = {};
}

void Trailer::SetupLegs() {
    engine::GameObject* go = legs.go.get();
    if (!go) return;
    const TrailerSaveData* record = saveData.get();
    // A record without legs of its own (the stored -1000, or a fresh trailer) stands on standard legs.
    const bool standard = !record || record->shouldSpawnFromHome || record->legsPosition <= -1000.0f;
    SetLocalHeight(go, standard
                           ? legs.standardPosition
                           : Mathf::Clamp(record->legsPosition, legs.extendedPosition, legs.risedPosition));
    go->SetActive(true);
}

// Lowers the legs until legs.isGrounded, which is set outside this routine, turns true or they are
// fully extended, then uncouples in either case. The bodies are woken first. isLegsRaising stands
// for movement in both directions.
engine::Routine Trailer::LegsDown() {
    legs.isGrounded = false;
    isLegsRaising = true;
    if (Vehicle* truck = vehicle.get()) truck->ActivatePhysics(true);
    ActivatePhysics(true);
    engine::GameObject* go = legs.go.get();
    while (go && !legs.isGrounded && LocalHeight(go) > legs.extendedPosition) {
        SetLocalHeight(go, std::max(legs.extendedPosition, LocalHeight(go) - kLegsDownStep));
        co_await engine::WaitForFixedUpdate();
    }
    if (go && legs.isGrounded) {
        const float contact = LocalHeight(go);
        while (LocalHeight(go) > legs.extendedPosition && LocalHeight(go) > contact - kLegsSettleDepth) {
            SetLocalHeight(go, LocalHeight(go) - kLegsSettleStep);
            co_await engine::WaitForFixedUpdate();
        }
    }
    isLegsRaising = false;
    legsDown_ = {};
    UnhookTrailerNormal();
}

// Stopping LegsDown also cancels the uncoupling it would have ended with.
engine::Routine Trailer::LegsUp() {
    if (legsDown_) {
        StopCoroutine(legsDown_);
        legsDown_ = {};
    }
    isLegsRaising = true;
    engine::GameObject* go = legs.go.get();
    while (go && LocalHeight(go) < legs.risedPosition) {
        SetLocalHeight(go, std::min(legs.risedPosition, LocalHeight(go) + kLegsUpStep));
        co_await engine::WaitForFixedUpdate();
    }
    isLegsRaising = false;
    legsUp_ = {};
}

void Trailer::LegsRise(bool up) {
    if (status != ConnectionStatus::NotConnected) return;
    // Set even when the legs are already at their limit and nothing moves or sounds.
    legsRaiseChecker = true;
    engine::GameObject* go = legs.go.get();
    if (!go) return;
    const float h = LocalHeight(go);
    if (up && h < legs.risedPosition) {
        SetLocalHeight(go, std::min(legs.risedPosition, h + kLegsCrankStep));
    } else if (!up && h > legs.extendedPosition) {
        SetLocalHeight(go, std::max(legs.extendedPosition, h - kLegsCrankStep));
    } else {
        return;
    }
    if (TrailerSounds* sound = GetComponent<TrailerSounds>()) sound->PlayLegsSound();
}

// Puts the second body back at its authored place, in line with the first, so no old articulation
// angle is carried into the tow.
void Trailer::ResetTrailerForTow() {
    SetLocalHeight(legs.go.get(), legs.standardPosition);
    if (engine::Rigidbody* second = rb2.get()) {
        second->transform()->SetLocalPosition(rb2InitPosition);
        second->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void Trailer::Teleport(const engine::Vector3& pos, const engine::Vector3& eulerAngles) {
    Teleport(pos, engine::Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z));
}

// The move happens after the next physics step, so the position is still the old one on return;
// code that needs the new one should listen to onTeleported. Without a body nothing moves and no
// event is raised.
void Trailer::Teleport(const engine::Vector3& pos, const engine::Quaternion& rot) {
    engine::Log::Info("[Vehicle-Teleport] Se va a llamar a rb.TeleportAfterFixedUpdate.");
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    // The callback runs later, when the trailer may already be destroyed, so it holds a Ref and
    // checks it.
    engine::Ref<Trailer> self = this;
    body->TeleportAfterNextStep(pos, rot, [self] {
        Trailer* trailer = self.get();
        if (!trailer) return;
        // Updated before the event, so listeners find it at the new place and the jump does not
        // count as distance driven.
        trailer->lastPosition = trailer->transform()->position();
        onTeleported.Invoke(trailer->transform());
        engine::Log::Info("[Vehicle-Teleport] Se disparo el evento onTeleported.");
    });
    engine::Log::Info("[Vehicle-Teleport] Se llamo a rb.TeleportAfterFixedUpdate.");
}

}  // namespace game
