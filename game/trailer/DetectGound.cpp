/*
 * Raises isGrounded on the legs of the trailer above it in the hierarchy; nothing here lowers it
 * again.
 */
#include "game/trailer/DetectGound.h"

#include "engine/physics/Collider.h"
#include "game/trailer/Trailer.h"

namespace game {

void DetectGound::Awake() {
    trailer = GetComponentInParent<Trailer>(true);
}

void DetectGound::Touch(engine::Collider& other) {
    Trailer* owner = trailer.get();
    if (!owner || other.isTrigger()) return;
    // The trailer's own colliders must not count as ground.
    if (other.gameObject()->GetComponentInParent<Trailer>(true) == owner) return;
    owner->legs.isGrounded = true;
}

}  // namespace game
