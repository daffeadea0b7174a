/*
 * Shows an averaged frame rate and switches the shadows of the scene's lights. Start arms the
 * countdown and each Update adds one sample; the figure changes only when the countdown runs out,
 * though the text is set on every frame.
 */
#include "game/core/DebugManager.h"

#include <fmt/format.h>

#include "engine/render/Light.h"

namespace game {

void DebugManager::Start() {
    Setup();
}

void DebugManager::Update() {
    ProcessFPS();
}

void DebugManager::Setup() {
    fpsCounter.timeleft = fpsCounter.updateInterval;
}

void DebugManager::ProcessFPS() {
    FPSCounter& c = fpsCounter;
    const float frameTime = engine::Time::deltaTime();
    // A frame of no game time (a paused game) is not counted rather than dividing by zero.
    if (frameTime > 0) {
        c.timeleft -= frameTime;
        // Time scale over scaled frame time gives the real rate: at scale 0.5 a real frame of 0.02
        // s has a deltaTime of 0.01, and 0.5 / 0.01 = 50.
        c.accum += engine::Time::timeScale() / frameTime;
        c.frames += 1;
        if (c.timeleft <= 0) {
            // This is the mean of the per-frame rates, not frames over elapsed time: samples of 50
            // and 100 give 75.
            c.fps = c.accum / c.frames;
            c.accum = 0;
            c.frames = 0;
            c.timeleft = c.updateInterval;
        }
    }
    if (c.uiFPS) c.uiFPS->SetText(fmt::format("FPS: {:.0f}", c.fps));
}

void DebugManager::SetShadow(int value) {
    engine::LightShadows shadows;
    switch (value) {
        case 2:
            shadows = engine::LightShadows::Soft;
            break;
        case 1:
            shadows = engine::LightShadows::Hard;
            break;
        case 0:
            shadows = engine::LightShadows::None;
            break;
        default:
            return;
    }
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) light->SetShadows(shadows);
}

}  // namespace game
