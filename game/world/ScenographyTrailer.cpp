/*
 * Finds the truck that tows it, picks a load and passes its collisions on to that truck, which
 * decides what a hit means. The towing vehicle calls Init from its own Start.
 */
#include "game/world/ScenographyTrailer.h"

#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "game/world/ScenographyVehicle.h"

namespace game {

void ScenographyTrailer::Init() {
    joint = GetComponent<engine::ConfigurableJoint>();
    // The body at the other end of the joint names the truck; the parent is the fallback.
    if (engine::ConfigurableJoint* j = joint.get())
        if (engine::Rigidbody* body = j->connectedBody()) vehicle = body->GetComponent<ScenographyVehicle>();
    if (!vehicle) vehicle = GetComponentInParent<ScenographyVehicle>();
    rb = GetComponent<engine::Rigidbody>();
    SetRandomLoad();
}

void ScenographyTrailer::SetRandomLoad() {
    for (auto& load : loads)
        if (load) load->gameObject()->SetActive(false);
    if (loads.empty()) return;
    // Draws 0 to 2 show the picked load and 3 shows none. The empty list has already returned, so
    // the pick's range holds at least one index.
    const int draw = engine::Random::Range(0, 4);
    const int shown = LoadToShow(draw, int(loads.size()), engine::Random::Range(0, int(loads.size())));
    if (shown >= 0 && loads[std::size_t(shown)]) loads[std::size_t(shown)]->gameObject()->SetActive(true);
}

void ScenographyTrailer::OnCollisionEnter(const engine::Collision& collision) {
    if (ScenographyVehicle* truck = vehicle.get(); truck && collision.collider)
        truck->OnHit(*collision.collider);
}

}  // namespace game
