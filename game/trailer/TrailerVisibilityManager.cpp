/*
 * Runs an endless timed check that compares the distance between the level's trailer and the game
 * camera with the cull limit. Beyond it, CullTrailer records the enabled state of the trailer's
 * behaviours and renderers and disables them; within it, RestoreTrailer puts the recorded states
 * back. The `_isCulled` flag lets each act only on a change, so the caches hold the states from
 * before the cull.
 */
#include "game/trailer/TrailerVisibilityManager.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/control/CameraManager.h"
#include "game/truck/CoupledTrailer.h"
#include "game/truck/TruckWorld.h"

namespace game {

namespace {

// Falls back to the main camera when there is no manager or it has no game camera.
engine::Camera* GameCamera() {
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->cameraGame.get() : nullptr;
    return camera ? camera : engine::Camera::main();
}

}  // namespace

TrailerVisibilityManager::TrailerVisibilityManager() {
    _behaviourCache.reserve(128);
    _rendererCache.reserve(128);
}

void TrailerVisibilityManager::Init() {
    // A second call would start a second endless loop.
    if (started_) return;
    started_ = true;
    StartCoroutine(Checks());
}

engine::Routine TrailerVisibilityManager::Checks() {
    while (true) {
        CheckDistance();
        co_await engine::WaitForSeconds(kCheckSeconds);
    }
}

void TrailerVisibilityManager::CheckDistance() {
    CoupledTrailer* trailer = TruckWorld::LevelTrailer();
    engine::Camera* camera = GameCamera();
    // With no trailer or camera the present state is kept until a later check.
    if (!trailer || !camera) return;
    const float d2 = (trailer->transform()->position() - camera->transform()->position()).sqrMagnitude();
    // Squares are compared to spare the root: 150 m means 22,500. Exactly at the limit counts as
    // near.
    if (d2 > distanceToCull * distanceToCull) {
        CullTrailer(trailer->gameObject());
    } else {
        RestoreTrailer(trailer->gameObject());
    }
}

void TrailerVisibilityManager::CullTrailer(engine::GameObject* trailerRoot) {
    if (_isCulled || !trailerRoot) return;
    _isCulled = true;
    _behaviourCache.clear();
    _rendererCache.clear();
    for (engine::Behaviour* behaviour : trailerRoot->GetComponentsInChildren<engine::Behaviour>(true)) {
        if (std::find(behaviourExclusions.begin(), behaviourExclusions.end(), behaviour) !=
            behaviourExclusions.end())
            continue;
        // Renderers are recorded with the renderers below.
        if (dynamic_cast<engine::Renderer*>(behaviour)) continue;
        // The old state is stored before switching off, so a component that was already disabled
        // stays disabled after the restore.
        _behaviourCache.push_back({behaviour, behaviour->enabled()});
        behaviour->SetEnabled(false);
    }
    for (engine::Renderer* renderer : trailerRoot->GetComponentsInChildren<engine::Renderer>(true)) {
        _rendererCache.push_back({renderer, renderer->enabled()});
        renderer->SetEnabled(false);
    }
}

void TrailerVisibilityManager::RestoreTrailer(engine::GameObject* trailerRoot) {
    if (!_isCulled || !trailerRoot) return;
    _isCulled = false;
    // Components destroyed while culled come back as null and are skipped.
    for (RendererState& state : _rendererCache)
        if (engine::Renderer* renderer = state.comp.get()) renderer->SetEnabled(state.wasEnabled);
    for (BehaviourState& state : _behaviourCache)
        if (engine::Behaviour* behaviour = state.comp.get()) behaviour->SetEnabled(state.wasEnabled);
    _behaviourCache.clear();
    _rendererCache.clear();
}

}  // namespace game
