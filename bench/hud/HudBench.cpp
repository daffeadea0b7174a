// The driving HUD while a truck drives: its per-frame update (the dispatch of the input channels,
// the cluster's speed, rpm and fuel, the gear display, a blinking signal) and its draw list rebuilt,
// beside the same draw list rebuilt with nothing changing, in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchTiming.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRenderer.h"
#include "game/app/DriveTestScene.h"
#include "game/control/InputManager.h"
#include "game/data/DataCatalogue.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"

using Clock = std::chrono::steady_clock;

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::RegisterModules();
    if (!game::DataCatalogue::Load() || game::DataCatalogue::All<game::TruckSpecs>().empty()) {
        std::fprintf(stderr, "no trucks in the catalogue\n");
        return 1;
    }
    engine::Runtime::Reset();
    engine::Screen::OnResized(1280, 720);
    game::DriveTestScene::Prepare();
    game::TestGround::Build();
    game::Vehicle* truck = game::DriveTestScene::SpawnTruck("Kordane_K420");
    if (!truck) return 1;
    auto driver = std::make_shared<game::ScriptedTruckInput>();
    driver->held.inputMode = game::ControllerMode::External;
    truck->SetInputSource(driver);
    auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
    input->inputMode = game::ControllerMode::External;
    auto* hud = engine::GameObject::Create("CanvasManager")->AddComponent<game::CanvasManager>();
    hud->Init();
    for (int i = 0; i < 60; ++i) engine::PlayerLoop::RunFrame(0.02f);
    // The hazard lights blink while it drives.
    truck->GetComponent<game::VehicleLights>()->TurnLightChangeState(game::LightStatus::Beacon);
    hud->TurnLightSwitch(game::LightStatus::Beacon);
    engine::PlayerLoop::RunFrame(0.02f);
    engine::UIRenderer::RenderFrame();

    // Driving: speed and rpm move every frame, the gear every so often.
    const double driving = bench::BestMs(5, 200, [&](int i) {
        truck->kmhSpeedometre = 40.0f + static_cast<float>(i % 60);
        truck->engine.engineRPM = 900 + (i * 13) % 1200;
        truck->chasis.fuelPercent = 80.0f - static_cast<float>(i % 100) * 0.1f;
        truck->gearBox.currentGear = 3 + (i / 50) % 4;
        truck->gearBox.isInDeathPoint = false;
        hud->Update();
        hud->FixedUpdate();
        engine::UIRenderer::RenderFrame();
    });
    // Baseline: the same HUD drawn with nothing changing.
    const double still = bench::BestMs(5, 200, [&](int) { engine::UIRenderer::RenderFrame(); });
    const engine::UIDrawStats stats = engine::UIRenderer::lastStats();
    std::printf("HUD: %d graphics, %d quads, %d draw calls\n", stats.graphics, stats.quads,
                stats.drawCommands);
    std::printf("figure hud_frame_ms %.4f\n", driving);
    std::printf("figure hud_static_frame_ms %.4f\n", still);
    engine::Runtime::Reset();
    game::DataCatalogue::Unload();
    return 0;
}
