#include "game/core/PrewarmManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIRenderer.h"

namespace game {

void ShaderVariantCollection::WarmUp() {
    engine::Shader::WarmupAllShaders();
    ++warmUps_;
}

void PrewarmManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // The warm-up at creation does not count as the one on request.
    if (svc) svc->WarmUp();
}

engine::Routine PrewarmManager::EnsureWarmedUp(bool forceRewarm) {
    if ((forceRewarm || !_doneOnce) && svc) {
        svc->WarmUp();
        _doneOnce = true;
    }
    co_return;
}

void PrewarmManager::RequestRendererWarmUp() {
    std::vector<engine::Ref<engine::Renderer>> renderers;
    for (engine::Renderer* r : engine::FindObjectsOfType<engine::Renderer>(true)) renderers.emplace_back(r);
    // The HUD and panels hidden behind the loading screen draw their images for the first time as
    // it lifts: their textures are warmed as well.
    engine::SceneRenderer::RequestWarmUp(std::move(renderers), engine::UIRenderer::AllGraphicTextures());
}

engine::Routine PrewarmManager::WarmUpRenderers() {
    RequestRendererWarmUp();
    for (int frame = 0; frame < 3 && engine::SceneRenderer::warmUpPending(); ++frame)
        co_await engine::NextFrame();
    const auto& view = engine::SceneRenderer::lastWarmUpView();
    engine::Log::Infof("[Prewarm] drew {} materials and {} screen textures once off screen",
                       view.opaque.size() + view.transparent.size(),
                       engine::SceneRenderer::lastWarmUpScreenTextures().size());
}

}  // namespace game
