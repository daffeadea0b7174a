/*
 * Switches the global fog by scene name through a single sceneLoaded handler, and lets a camera
 * turn it off around its own render.
 */
#include "game/world/FogBootstrap.h"

#include "engine/render/RenderSettings.h"

namespace game {

namespace {

engine::EventHandle loaded;

}  // namespace

void FogBootstrap::ApplyFor(const std::string& sceneName) {
    const bool menu = sceneName == "Menu";
    engine::RenderSettings::SetFog(!menu);
    if (!menu) engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
}

void FogBootstrap::Install() {
    // The handle doubles as the installed flag, so a second call adds no second handler.
    if (loaded) return;
    ApplyFor(engine::SceneManager::GetActiveScene().name());
    // Hears later loads only, which is why the open scene is handled above.
    loaded = engine::SceneManager::sceneLoaded +=
        [](engine::Scene& scene, engine::LoadSceneMode) { ApplyFor(scene.name()); };
}

void FogBootstrap::Uninstall() {
    if (!loaded) return;
    engine::SceneManager::sceneLoaded -= loaded;
}

void NoFogCamera::Start() {
    doWeHaveFogInScene = engine::RenderSettings::fog();
}

void NoFogCamera::OnPreRender() {
    engine::RenderSettings::SetFog(false);
}

void NoFogCamera::OnPostRender() {
    engine::RenderSettings::SetFog(doWeHaveFogInScene);
}

}  // namespace game
