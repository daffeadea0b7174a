#include "game/traffic/IATrailer.h"

#include "engine/physics/Collision.h"

namespace game {

void IATrailer::OnCollisionEnter(const engine::Collision& collision) {
    if (IAVehicle* truck = owner.get(); truck && collision.collider) truck->OnHit(*collision.collider);
}

}  // namespace game
