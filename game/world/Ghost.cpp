/*
 * Runs the apparition on the physics step: the hour and the rain decide whether its renderer is
 * on, and while it is, the camera's position sets its alpha and facing and the clock its sideways
 * drift.
 */
#include "game/world/Ghost.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/world/DayCycle.h"
#include "game/world/WeatherManager.h"

namespace game {

// A triangle wave from 0 to kDriftRange and back, 250 s per round: 0 s gives 0, 125 s gives 100,
// 187.5 s gives 50.
float Ghost::DriftAt(float seconds) {
    const float t = std::fmod(seconds * kDriftSpeed, 2.0f * kDriftRange);
    return kDriftRange - std::fabs(t - kDriftRange);
}

void Ghost::Awake() {
    if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
    mr = GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = mr.get()) mat = r->material();
}

void Ghost::FixedUpdate() {
    const DayCycle* day = DayCycle::Existing();
    const WeatherManager* weather = WeatherManager::Existing();
    // Without a day cycle it counts as noon, and without weather as dry; either keeps the figure
    // hidden.
    const float hour = day ? day->currentTime : 12.0f;
    const float rain = weather ? weather->rainAmount : 0.0f;
    engine::MeshRenderer* r = mr.get();
    if (!IsHauntingTime(hour, rain)) {
        if (r) r->SetEnabled(false);
        return;
    }
    if (r) r->SetEnabled(true);
    if (!cam)
        if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
    const engine::Transform* eye = cam.get();
    if (!eye) return;
    // Not clamped: 18 m gives 1, 3 m gives 0, and nearer than that it turns negative.
    alpha = AlphaAt((eye->position() - transform()->position()).magnitude());
    if (mat) mat->SetFloat("_Alpha", alpha * rain);
    transform()->LookAt(eye->position());
    engine::Vector3 local = transform()->localPosition();
    local.x = DriftAt(engine::Time::time());
    transform()->SetLocalPosition(local);
}

}  // namespace game
