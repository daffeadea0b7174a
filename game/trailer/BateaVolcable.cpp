/*
 * Raises and lowers a truck's tipping body by moving the target angle of a hinge spring a little
 * each physics step, with the ram rods and the parts that aim at a target kept in step.
 * AccionarBatea is the single control: it starts a movement, or halts the one in progress. The
 * status fields carry the state from one call to the next, and a halted body goes back the way it
 * came. Start has to run first, because it records the closed pose that lowering returns to.
 */
#include "game/trailer/BateaVolcable.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

constexpr float kArrived = 0.05f;       // degrees from the goal that count as there
// A step of 1 degree moves a rod 0.017 m, so 40 degrees give 0.68 m unless the rod reaches its end
// position first.
constexpr float kPistonShare = 0.017f;  // ram travel per degree of body motion, m

}  // namespace

void BateaVolcable::Start() {
    vehicle = GetComponentInParent<Vehicle>(true);
    if (Vehicle* truck = vehicle.get()) truck->chasis.hasBateaVolcable = true;
    LockDoor(0.0f);
    // The latch angles and rod positions found here become the closed pose, so both must be at
    // rest when this runs.
    if (engine::Transform* latch = doorLock.get()) doorLockClosedAngle = latch->localEulerAngles();
    AimFollowers();
    for (ExtensionPistons& piston : extensionPistons)
        if (engine::Transform* rod = piston.pistonGO.get()) piston.retractedPos = rod->localPosition();
}

// With max at 0 both limits meet and the door can't swing; raising passes 180 to free it.
void BateaVolcable::LockDoor(float max) {
    TipperHinge* door = jointDoor.get();
    if (!door) return;
    engine::JointLimits limits = door->limits();
    limits.min = 0.0f;
    limits.max = max;
    limits.bounciness = 0.0f;
    door->SetLimits(limits);
}

void BateaVolcable::AimFollowers() {
    for (const ObjectsToFollow& follower : objectsToFollow) {
        engine::Transform* target = follower.lookAtTarget.get();
        engine::Transform* part = follower.objectToFollowTarget.get();
        if (target && part) part->LookAt(target);
    }
}

void BateaVolcable::RestartFollowers() {
    if (followers_) StopCoroutine(followers_);
    followers_ = StartCoroutine(DelayedLookTarget());
}

void BateaVolcable::AccionarBatea() {
    // Halting works with the engine off; only starting a movement needs it running.
    if (bateaStatus == BateaStatus::Opening || bateaStatus == BateaStatus::Closing) {
        lastStatus = bateaStatus;
        bateaStatus = BateaStatus::Stopped;
        StopAllCoroutines();
        // StopAllCoroutines has ended the follower routine too, so its handle is dropped.
        followers_ = {};
        return;
    }
    const Vehicle* truck = vehicle.get();
    if (!truck || !truck->engine.isOn) return;
    StartCoroutine(SubirOBajarBatea());
}

engine::Routine BateaVolcable::SubirOBajarBatea() {
    TipperHinge* hinge = joint.get();
    if (!hinge) co_return;
    // The spring's current target is the starting point, so a halted body continues from the angle
    // it had reached.
    engine::JointSpring spring = hinge->spring();
    bool raise = false;
    if (bateaStatus == BateaStatus::Closed) {
        raise = true;
    } else if (bateaStatus == BateaStatus::Open) {
        raise = false;
    } else if (bateaStatus == BateaStatus::Stopped && lastStatus == BateaStatus::Opening) {
        raise = false;
    } else if (bateaStatus == BateaStatus::Stopped && lastStatus == BateaStatus::Closing) {
        raise = true;
    } else {
        co_return;
    }
    if (raise) {
        if (engine::Transform* latch = doorLock.get()) latch->SetLocalEulerAngles(doorLockOpenAngle);
        LockDoor(180.0f);
        float speedFactor = 1.0f;
        while (true) {
            // This tests the spring's target, not the body's measured angle, so the body may still
            // be swinging when the status becomes Open.
            if (std::fabs(spring.targetPosition - openAngle) <= kArrived) {
                bateaStatus = BateaStatus::Open;
                RestartFollowers();
                co_return;
            }
            bateaStatus = BateaStatus::Opening;
            const float step = speedFactor * engine::Time::fixedDeltaTime() * rotSpeed;
            spring.targetPosition = engine::Mathf::MoveTowards(spring.targetPosition, openAngle, step);
            // The joint is fetched again on each pass because it may have gone while the routine
            // was waiting.
            if ((hinge = joint.get())) hinge->SetSpring(spring);
            AimFollowers();
            for (ExtensionPistons& piston : extensionPistons) {
                engine::Transform* rod = piston.pistonGO.get();
                if (!rod) continue;
                const float z = engine::Mathf::MoveTowards(rod->localPosition().z, piston.extendedPos,
                                                           kPistonShare * step);
                rod->SetLocalPosition(engine::Vector3(piston.retractedPos.x, piston.retractedPos.y, z));
            }
            const Vehicle* truck = vehicle.get();
            const float rpm = truck && truck->engine.isOn ? truck->engine.RPM() : 0.0f;
            // Raising follows engine speed: 600 rpm gives 0.5, 1200 gives 1 and 3000 or more gives
            // 2.5. With the engine off the factor is 0, so the body holds its angle, still
            // Opening, until the engine runs again.
            speedFactor = 2.5f * engine::Mathf::Clamp01(rpm / 3000.0f);
            co_await engine::WaitForFixedUpdate();
        }
    }
    while (std::fabs(spring.targetPosition - closedAngle) > kArrived) {
        bateaStatus = BateaStatus::Closing;
        // Lowering uses a fixed factor of 2 and doesn't depend on the engine.
        const float step = 2.0f * engine::Time::fixedDeltaTime() * rotSpeed;
        spring.targetPosition = engine::Mathf::MoveTowards(spring.targetPosition, closedAngle, step);
        if ((hinge = joint.get())) hinge->SetSpring(spring);
        AimFollowers();
        for (ExtensionPistons& piston : extensionPistons) {
            engine::Transform* rod = piston.pistonGO.get();
            if (!rod) continue;
            const float z = engine::Mathf::MoveTowards(rod->localPosition().z, piston.retractedPos.z,
                                                       kPistonShare * step);
            rod->SetLocalPosition(engine::Vector3(piston.retractedPos.x, piston.retractedPos.y, z));
        }
        co_await engine::WaitForFixedUpdate();
    }
    bateaStatus = BateaStatus::Closed;
    // The latch and door lock only once the target is back at the closed angle, so the door stays
    // free all the way down.
    if (engine::Transform* latch = doorLock.get()) latch->SetLocalEulerAngles(doorLockClosedAngle);
    LockDoor(0.0f);
    RestartFollowers();
}

// Keeps aiming the parts for 3 s of physics time after the target arrives, while the body may
// still be settling.
engine::Routine BateaVolcable::DelayedLookTarget() {
    float elapsed = 0.0f;
    while (elapsed < 3.0f) {
        AimFollowers();
        elapsed += engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate();
    }
    followers_ = {};
}

}  // namespace game
