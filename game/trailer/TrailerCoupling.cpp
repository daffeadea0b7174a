// Coupling at the fifth wheel and the three uncouplings: the weight handed to the truck, the joint's
// linear locks and angular limits, the alignment test of every physics step, and the re-arm of the
// fifth-wheel trigger.

#include <cmath>

#include "engine/render/Camera.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerSounds.h"
#include "game/trailer/TriggerPlato.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using Motion = engine::ConfigurableJointMotion;

void SetLinear(engine::ConfigurableJoint& joint, Motion m) {
    joint.SetXMotion(m);
    joint.SetYMotion(m);
    joint.SetZMotion(m);
}

void SetAngular(engine::ConfigurableJoint& joint, Motion m) {
    joint.SetAngularXMotion(m);
    joint.SetAngularYMotion(m);
    joint.SetAngularZMotion(m);
}

// An axis is outside its window when the difference lies strictly between the two bounds.
bool Outside(float diff, float low, float high) {
    return diff > low && diff < high;
}

// The kingpin couples wherever it entered the trigger; the trailer slides the rest of the way in
// the plate's plane (its height stays), before the joint measures the pose it holds.
void SnapKingpinToPlate(Trailer& trailer, const Vehicle& truck) {
    const TriggerPlato* plate = TriggerPlato::Of(truck);
    const engine::GameObject* perno = trailer.pernoCollider.get();
    if (!plate || !perno) return;
    engine::Vector3 offset = plate->transform()->position() - perno->transform()->position();
    const engine::Vector3 up = truck.transform()->up();
    offset -= up * engine::Vector3::Dot(offset, up);
    if (offset.magnitude() > TriggerPlato::kReach) return;
    trailer.transform()->SetPosition(trailer.transform()->position() + offset);
}

}  // namespace

void Trailer::HookTrailer(Vehicle& truck) {
    engine::ConfigurableJoint* joint = cj.get();
    if (!joint) return;
    vehicle = &truck;
    truck.chasis.trailer = this;
    SnapKingpinToPlate(*this, truck);
    joint->SetConnectedBody(truck.rb.get());
    if (engine::GameObject* perno = pernoCollider.get()) perno->SetActive(false);
    if (engine::GameObject* plate = truck.chasis.platoEnganche.get()) plate->SetActive(false);
    SetLinear(*joint, Motion::Locked);
    status = ConnectionStatus::Connected;
    truck.chasis.status = ConnectionStatus::Connected;
    TransferWeightToTruck();
    SetCoM();
    truck.engine.CheckBrakeEngineStatus();
    if (legsDown_) StopCoroutine(legsDown_);
    if (legsUp_) StopCoroutine(legsUp_);
    legsUp_ = StartCoroutine(LegsUp(), "LegsUp");
    isHooked = true;
    if (TrailerSounds* sound = GetComponent<TrailerSounds>()) sound->PlayHookingSound();
    onHook.Invoke();
    onTrailerHookStatusChanged.Invoke(ConnectionStatus::Connected);
}

void Trailer::TransferWeightToTruck() {
    // The joint carries the kingpin's load to the fifth wheel: the truck's springs stiffen for it,
    // while the mass stays on the trailer, where the cargo sits and where it leans in a turn.
    if (Vehicle* truck = vehicle.get()) truck->chasis.SetStatusWeighted(true, 0.0f);
    TransferWeightToTrailer();
}

void Trailer::TransferWeightToTrailer() {
    const bool loaded = weight.loadStatus == LoadStatus::Loaded;
    if (engine::Rigidbody* body = rb.get())
        body->SetMass(static_cast<float>(weight.tara0 + (loaded ? weight.load0 : 0)));
    if (engine::Rigidbody* body = rb2.get())
        body->SetMass(static_cast<float>(weight.tara1 + (loaded ? weight.load1 : 0)));
    weight.totalMass = (rb ? rb->mass() : 0.0f) + (rb2 ? rb2->mass() : 0.0f);
}

void Trailer::StartJointAngularLimits(bool value) {
    if (value) isJointLimited = true;
    StartCoroutine(ActivateJointAngularLimits(value));
}

engine::Routine Trailer::ActivateJointAngularLimits(bool value) {
    if (!value) {
        isJointLimited = false;
        if (engine::ConfigurableJoint* joint = cj.get()) SetAngular(*joint, Motion::Free);
        co_return;
    }
    engine::ConfigurableJoint* joint = cj.get();
    if (!joint || status != ConnectionStatus::Connected) co_return;
    engine::Rigidbody* connected = joint->connectedBody();
    if (!connected) co_return;
    // Attaching again measures the limits from the pose of this moment. Done within the step, so the
    // kingpin never hangs free for a frame and the rig keeps its exact coupling offset.
    joint->SetConnectedBody(connected);
    SetLinear(*joint, Motion::Locked);
    SetAngular(*joint, Motion::Limited);
}

void Trailer::UnHookTrailer() {
    if (status != ConnectionStatus::Connected || !isHooked) return;
    isHooked = false;
    onTrailerStartUnhook.Invoke();
    if (legsUp_) StopCoroutine(legsUp_);
    if (legsDown_) StopCoroutine(legsDown_);
    legsDown_ = StartCoroutine(LegsDown(), "LegsDown");
}

void Trailer::Uncouple(bool releaseJoint) {
    Vehicle* truck = vehicle.get();
    if (truck) {
        if (engine::GameObject* plate = truck->chasis.platoEnganche.get()) plate->SetActive(true);
        truck->chasis.status = ConnectionStatus::NotConnected;
    }
    status = ConnectionStatus::NotConnected;
    if (truck) truck->chasis.SetStatusWeighted(false, 0.0f);
    TransferWeightToTrailer();
    SetCoM();
    if (truck) {
        truck->engine.CheckBrakeEngineStatus();
        truck->chasis.trailer = nullptr;
    }
    if (releaseJoint) {
        if (engine::ConfigurableJoint* joint = cj.get()) {
            joint->SetConnectedBody(nullptr);
            SetLinear(*joint, Motion::Free);
        }
        StartCoroutine(ActivateJointAngularLimits(false));
    }
    if (engine::GameObject* perno = pernoCollider.get()) perno->SetActive(true);
    isHooked = false;
}

void Trailer::UnhookTrailerNormal() {
    Uncouple(true);
    if (Vehicle* truck = vehicle.get())
        if (TriggerPlato* plate = TriggerPlato::Of(*truck)) plate->DisconnectTimerStart();
    onTrailerHookStatusChanged.Invoke(ConnectionStatus::NotConnected);
}

void Trailer::UnHookTrailerImmediately() {
    if (status != ConnectionStatus::Connected) return;
    isHooked = false;
    if (legsDown_) StopCoroutine(legsDown_);
    if (legsUp_) StopCoroutine(legsUp_);
    isLegsRaising = false;
    Uncouple(true);
    if (Vehicle* truck = vehicle.get())
        if (TriggerPlato* plate = TriggerPlato::Of(*truck)) plate->DisconnectTimerStart();
    if (engine::GameObject* go = legs.go.get()) {
        engine::Vector3 p = go->transform()->localPosition();
        p.y = legs.standardPosition;
        go->transform()->SetLocalPosition(p);
    }
    onTrailerHookStatusChanged.Invoke(ConnectionStatus::NotConnected);
}

void Trailer::UnhookTrailerByCrash() {
    engine::Log::Warning("[Trailer] The coupling joint broke; the trailer is uncoupled.");
    Uncouple(false);
    isJointLimited = false;
    // The joint is built again as the model had it and the fifth wheel re-arms, so the trailer can be
    // coupled again.
    if (!cj) {
        cj = jointSettings.Build(*gameObject());
    }
    if (Vehicle* truck = vehicle.get())
        if (TriggerPlato* plate = TriggerPlato::Of(*truck)) plate->DisconnectTimerStart();
    onTrailerHookStatusChanged.Invoke(ConnectionStatus::NotConnected);
}

void Trailer::EnablePernoCam(bool value) {
    if (engine::Camera* camera = pernoCam.get()) camera->SetEnabled(value);
}

void Trailer::ProcessAlignment() {
    if (isJointLimited) return;
    const Vehicle* truck = TruckWorld::LevelTruck();
    if (!truck) truck = vehicle.get();
    if (!truck) return;
    const engine::Vector3 truckRot = truck->transform()->eulerAngles();
    const engine::Vector3 trailerRot = transform()->eulerAngles();
    truckRotX = truckRot.x;
    trailerRotX = trailerRot.x;
    diffAngleX = std::fabs(truckRotX - trailerRotX);
    truckRotY = truckRot.y;
    trailerRotY = trailerRot.y;
    diffAngleY = std::fabs(truckRotY - trailerRotY);
    truckRotZ = truckRot.z;
    trailerRotZ = trailerRot.z;
    diffAngleZ = std::fabs(truckRotZ - trailerRotZ);

    isHookAngleXOk = !Outside(diffAngleX, 10.0f, 347.0f);
    isHookAngleYOk = !Outside(diffAngleY, 36.0f, 325.0f);
    isHookAngleZOk = !Outside(diffAngleZ, 6.0f, 355.0f);
    isAlignedToHook = isHookAngleXOk && isHookAngleYOk && isHookAngleZOk;

    if (status != ConnectionStatus::Connected) return;
    isLimitingAngleXOk = !Outside(diffAngleX, 10.0f, 346.0f);
    isLimitingAngleYOk = !Outside(diffAngleY, 1.6f, 358.5f);
    isLimitingAngleZOk = !Outside(diffAngleZ, 1.6f, 358.5f);
    if (isLimitingAngleXOk && isLimitingAngleYOk && isLimitingAngleZOk) StartJointAngularLimits(true);
}

}  // namespace game
