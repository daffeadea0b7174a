/*
 * Moves and turns camera helpers every frame: one faces an object, the other eases after a target.
 * An unset reference leaves the transform alone.
 */
#include "game/control/CameraTarget.h"

namespace game {

void CameraTarget::ResetPos() {
    if (const engine::Transform* reset = resetPos.get())
        transform()->SetPositionAndRotation(reset->position(), reset->rotation());
}

void CameraTarget::Update() {
    if (const engine::GameObject* go = lookAtGo.get()) transform()->LookAt(go->transform());
}

void CameraTargetFollow::Update() {
    const engine::Transform* t = target.get();
    if (!t) return;
    engine::Vector3 p = engine::Vector3::Slerp(transform()->position(), t->position(),
                                               engine::Time::deltaTime() * static_cast<float>(posSpeed));
    // Replaces the interpolated y, so it must follow the Slerp.
    p.y = static_cast<float>(targetHeight);
    transform()->SetPosition(p);
}

}  // namespace game
