/*
 * Tests a mirror mark's position against the main camera's viewport, leaving a 2% margin at each
 * edge.
 */
#include "game/control/IsMirrorVisible.h"

#include "engine/render/Camera.h"

namespace game {

bool IsMirrorVisible::InView() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
    // The depth test is needed because a point behind the camera can also project into the
    // picture.
    return v.z > 0.0f && v.x >= 0.02f && v.x <= 0.98f && v.y >= 0.02f && v.y <= 0.98f;
}

}  // namespace game
