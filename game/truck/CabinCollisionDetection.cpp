/*
 * Looks up the parent Vehicle at start and forwards cab collisions to it, or drops them without
 * one.
 */
#include "game/truck/CabinCollisionDetection.h"

#include "game/truck/Vehicle.h"

namespace game {

void CabinCollisionDetection::Start() {
    vehicle = GetComponentInParent<Vehicle>();
}

void CabinCollisionDetection::OnCollisionEnter(const engine::Collision& collision) {
    if (Vehicle* v = vehicle.get()) v->HandleContact(collision);
}

}  // namespace game
