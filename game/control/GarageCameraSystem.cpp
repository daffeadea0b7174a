/*
 * Moves the garage camera and, separately, sets the menu's shadow distance. The Focus methods only
 * place the target and the point to look at; Update then eases the container there frame by frame,
 * using the target's position but not its rotation.
 */
#include "game/control/GarageCameraSystem.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/QualitySettings.h"

namespace game {

void GarageCameraSystem::FocusTruck() {
    if (const engine::Transform* truck = truckPosition.get()) lookAtPos = truck->position();
    engine::Transform* target = cameraTarget.get();
    if (target && cameraStartPoint) target->SetPosition(cameraStartPoint->position());
}

void GarageCameraSystem::FocusWheel(engine::Transform* wheel) {
    engine::Transform* target = cameraTarget.get();
    if (!wheel || !target) return;
    lookAtPos = wheel->position();
    // The rotation comes first because it sets the direction in which the step back is taken.
    target->SetPositionAndRotation(
        wheel->position(), wheel->rotation() * engine::Quaternion::AngleAxis(-90.0f, engine::Vector3::up()));
    target->Translate(engine::Vector3::back() * 10.0f);
}

void GarageCameraSystem::FocusStore() {
    engine::Transform* target = cameraTarget.get();
    const engine::Transform* store = storePosition.get();
    if (!store || !target) return;
    lookAtPos = store->position();
    target->SetPositionAndRotation(store->position(), store->rotation());
    target->Translate(engine::Vector3::back() * 5.0f);
}

void GarageCameraSystem::Update() {
    engine::Transform* container = cameraContainer.get();
    const engine::Transform* target = cameraTarget.get();
    if (!container || !target) return;
    const float dt = engine::Time::deltaTime();
    // Covers a share of the remaining way, about 1/30 per frame at 60 frames a second. Slerp
    // swings the position around the world origin instead of cutting straight across.
    engine::Vector3 p = engine::Vector3::Slerp(container->position(), target->position(), dt * posSpeed);
    p.y = std::clamp(p.y, 0.0f, kMaxHeight);
    container->SetPosition(p);
    const engine::Vector3 look = lookAtPos - p;
    // A direction of almost no length has no rotation to look along, so the old one stays.
    if (look.sqrMagnitude() > 1e-6f)
        container->SetRotation(engine::Quaternion::Slerp(
            container->rotation(), engine::Quaternion::LookRotation(look), rotSpeed * dt));
}

void CameraMenuShadowCorrect::FixedUpdate() {
    distanceToCenter = transform()->position().magnitude();
    // At 14 m the share is (14 - 3) / 22 = 0.5, giving 40 m of shadows.
    const float share =
        engine::Mathf::Clamp01((distanceToCenter - minDistance) / std::max(0.01f, maxDistance - minDistance));
    shadowDistance = minShadowDistance + (maxShadowDistance - minShadowDistance) * share;
    engine::QualitySettings::SetShadowDistance(shadowDistance);
}

}  // namespace game
