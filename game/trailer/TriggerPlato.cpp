/*
 * Couples the level's trailer when its kingpin enters the fifth-wheel trigger, then disarms the
 * trigger. DisconnectTimerStart runs the delay that arms it again. Both work through `status`, so
 * after a coupling no new one can happen until that delay has ended.
 */
#include "game/trailer/TriggerPlato.h"

#include "engine/physics/Collider.h"
#include "game/core/PlayerMessages.h"
#include "game/trailer/CheckScriptPerno.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

void TriggerPlato::Awake() {
    vehicle = GetComponentInParent<Vehicle>(true);
}

TriggerPlato* TriggerPlato::Of(const Vehicle& truck) {
    return truck.gameObject()->GetComponentInChildren<TriggerPlato>(true);
}

void TriggerPlato::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->GetComponent<CheckScriptPerno>()) return;
    // Set for any kingpin, before the checks on arming, owner, reach and alignment.
    isInPositionToHook = true;
    if (status == HookStatus::NotReady) return;
    // Only the level's trailer couples, and only by its own kingpin within reach of the plate; any
    // other kingpin (or none in the level) couples nothing.
    auto* trailer = dynamic_cast<Trailer*>(TruckWorld::LevelTrailer());
    if (!trailer || other.gameObject()->GetComponentInParent<Trailer>(true) != trailer) return;
    if ((other.transform()->position() - transform()->position()).magnitude() > kReach) return;
    Vehicle* truck = vehicle.get();
    if (!truck) return;
    // Returning here leaves the trigger armed, so a better aligned entry can still couple.
    if (!trailer->isAlignedToHook && !trailer->overrideIsAlignedToHook) return;
    if (trailer->status == ConnectionStatus::NotConnected) {
        if (trailer->disableHook) {
            PlayerMessages::ShowLiveMessage("trailer_not_yours", 5, LiveMessageIcon::Prohibido, 1.0f);
            return;
        }
        trailer->HookTrailer(*truck);
        engine::Log::Info("Hook");
    }
    status = HookStatus::NotReady;
}

void TriggerPlato::DisconnectTimerStart() {
    // Stops a delay still running, which could otherwise re-arm the trigger too early.
    if (rearm_) StopCoroutine(rearm_);
    rearm_ = StartCoroutine(DisconnectTimer());
}

engine::Routine TriggerPlato::DisconnectTimer() {
    timer = kRearmSeconds;
    const Vehicle* truck = vehicle.get();
    const engine::Vector3 start = truck ? truck->transform()->position() : engine::Vector3::zero();
    // Ends on whichever comes first, time or distance. Without a truck it ends at once and the
    // trigger is armed.
    while (timer > 0.0f && truck && (truck->transform()->position() - start).magnitude() < kRearmDistance) {
        timer -= engine::Time::fixedDeltaTime();
        co_await engine::WaitForFixedUpdate();
    }
    status = HookStatus::Ready;
    timer = 0.0f;
    rearm_ = {};
}

}  // namespace game
