/*
 * Switches the engine's modules on and off as one set, with a single flag recording whether their
 * loop hooks are in place. Both run loops register at their start. Teardown removes the hooks in
 * the reverse of the order they were added, then clears the state behind them, so a module added
 * to one list needs its counterpart in the other.
 */
#include "engine/app/Modules.h"

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/platform/RewardedAds.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScreen.h"

namespace engine {

namespace {
// Keeps the hooks from being added twice; UnregisterModules clears it so that they can be added
// again.
bool registered = false;
}  // namespace

void RegisterModules() {
    if (registered) return;
    registered = true;
    Input::RegisterLoopHooks();
    AssetLoader::RegisterLoopHooks();
    Physics::RegisterLoopHooks();
    EventSystem::RegisterLoopHooks();
    AudioEngine::RegisterLoopHooks();
    UIRenderer::RegisterLoopHooks();
    Graphics::RegisterLoopHooks();
    RewardedAds::RegisterLoopHooks();
}

// Does not test the flag, so a call goes through the whole reset whether or not the hooks were
// registered.
void UnregisterModules() {
    RewardedAds::UnregisterLoopHooks();
    Graphics::UnregisterLoopHooks();
    UIRenderer::UnregisterLoopHooks();
    AudioEngine::UnregisterLoopHooks();
    EventSystem::UnregisterLoopHooks();
    Physics::UnregisterLoopHooks();
    AssetLoader::UnregisterLoopHooks();
    Input::UnregisterLoopHooks();
    registered = false;

    // Scenes first: destroying their objects takes the components out of every module (bodies out
    // of the physics worlds, which then go, sources out of the mixer, canvases out of the UI).
    Runtime::Reset();
    RenderTexture::ClearTemporaryPool();
    RenderSettings::Reset();
    QualitySettings::Reset();
    LayoutRebuilder::Clear();
    UIScreen::Reset();
    SortingLayer::Reset();
    ProceduralSprites::Clear();
    AudioEngine::Reset();
    PhysicsDebugDraw::Clear();
    Physics::ResetSettings();
    AssetLoader::Restart();
    Input::Reset();
    Templates::Clear();
    Layers::Reset();
}

// The teardown has to come first: it clears the flag, and with the flag still set RegisterModules
// would return without adding a hook.
void ResetModules() {
    UnregisterModules();
    RegisterModules();
}

bool modulesRegistered() {
    return registered;
}

}  // namespace engine
