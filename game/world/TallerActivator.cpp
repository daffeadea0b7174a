/*
 * Counts, per vehicle, the colliders inside a trigger and logs only when that count leaves or
 * returns to zero.
 */
#include "game/world/TallerActivator.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/truck/Vehicle.h"

namespace game {

const engine::GameObject* TallerActivator::VehicleOf(const engine::Collider& other) {
    const engine::GameObject* go = other.gameObject();
    if (!go) return nullptr;
    if (const Vehicle* vehicle = go->GetComponentInParent<Vehicle>()) return vehicle->gameObject();
    return go->name() == "ColliderFront" ? go : nullptr;
}

void TallerActivator::OnTriggerEnter(engine::Collider& other) {
    // A new entry starts at 0, so of three colliders coming in only the first logs.
    if (const engine::GameObject* vehicle = VehicleOf(other))
        if (inside_[vehicle]++ == 0) engine::Log::Info(kEnterLine);
}

void TallerActivator::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject* vehicle = VehicleOf(other);
    const auto found = vehicle ? inside_.find(vehicle) : inside_.end();
    // An exit without a counted entry is ignored, keeping counts above zero.
    if (found == inside_.end()) return;
    if (--found->second <= 0) {
        inside_.erase(found);
        engine::Log::Info(kExitLine);
    }
}

}  // namespace game
