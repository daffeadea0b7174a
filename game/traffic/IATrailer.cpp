/*
 * Ties the trailer to its truck: Init keeps the local position that the truck's Restart puts it
 * back to, Restart clears the crash marks and draws a load, and collisions go to the truck's OnHit
 * with this trailer named as the part that was hit.
 */
#include "game/traffic/IATrailer.h"

#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"

namespace game {

void IATrailer::Init(IAVehicle* iav) {
    iAVehicle = iav;
    initLocalPosition = transform()->localPosition();
}

void IATrailer::Restart() {
    hasCrashed = false;
    crashedTo = nullptr;
    SetRandomLoad();
}

void IATrailer::SetRandomLoad() {
    for (const auto& load : loads)
        if (load) load->SetActive(false);
    if (loads.empty()) return;
    // The upper bound is excluded, so 0, 1 and 2 go on to a load and 3 leaves the deck empty.
    if (engine::Random::Range(0, 4) > 2) return;
    if (engine::GameObject* shown = loads[std::size_t(engine::Random::Range(0, int(loads.size())))].get())
        shown->SetActive(true);
}

void IATrailer::CheckWheelsOnAir() {
    areWheelsOnAir = true;
    for (const AxleTraffic& axle : axles)
        for (const engine::WheelCollider* w : {axle.wheels.leftWheelCollider.get(), axle.wheels.rightWheelCollider.get()})
            if (w && w->isGrounded()) {
                areWheelsOnAir = false;
                return;
            }
}

void IATrailer::FixedUpdate() {
    CheckWheelsOnAir();
}

void IATrailer::OnCollisionEnter(const engine::Collision& collision) {
    if (IAVehicle* truck = iAVehicle.get(); truck && collision.collider) truck->OnHit(*collision.collider, this);
}

}  // namespace game
