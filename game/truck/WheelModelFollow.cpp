/*
 * Copies the collider's simulated pose to its first child, smoothing the height but not the
 * rotation.
 */
#include "game/truck/WheelModelFollow.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace game {

bool WheelModelFollow::Apply(engine::WheelCollider& collider, float dt) {
    engine::Transform* self = collider.transform();
    if (self->childCount() == 0) return false;
    engine::Transform* holder = self->GetChild(0);
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider.GetWorldPose(position, rotation);
    const float height = self->InverseTransformPoint(position).y;
    const engine::Vector3 current = holder->localPosition();
    const engine::Vector3 target(current.x, height, 0.0f);
    holder->SetRotation(rotation);
    // The limit is per step: at a dt of 0.02 s the holder moves at most 0.08 m. Local x is kept
    // and z is drawn to 0.
    if (current != target) holder->SetLocalPosition(engine::Vector3::MoveTowards(current, target, 4.0f * dt));
    return true;
}

}  // namespace game
