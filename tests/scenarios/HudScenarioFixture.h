#pragma once

// A truck of the catalogue on the drive-test ground with the driving HUD over it, as the level
// builds it: the HUD reads the level's live truck and the level's input channels.

#include "TruckScenarioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/control/InputManager.h"
#include "game/presentation/VehicleLights.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudDigits.h"

class HudScenario : public TruckScenario {
  protected:
    // The truck, the input channels and the HUD; the HUD's set-up runs at the end of the first frame.
    bool SpawnWithHud(const std::string& truck, game::ControllerMode mode = game::ControllerMode::External) {
        // As the level builds it: the HUD before the truck, which tells it of its engine from the start.
        hud = engine::GameObject::Create("CanvasManager")->AddComponent<game::CanvasManager>();
        if (!Spawn(truck)) return false;
        inputs = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        inputs->inputMode = mode;
        hud->Init();
        Frames(2);
        return hud->vehicle.get() == vehicle && game::CanvasManager::Existing() == hud;
    }
    // One frame of the HUD's dispatch with `channel` on, as the input side reports a press.
    void Press(bool game::InputManager::*channel) {
        inputs->*channel = true;
        hud->ProcessInput();
        inputs->*channel = false;
        Frames(2);
    }
    static void Click(const game::HudSwitch& s) { s.button->onClick.Invoke(); }
    static engine::Color ImageColour(const game::HudSwitch& s) { return s.image->color(); }
    game::VehicleLights* Lights() const { return vehicle->GetComponent<game::VehicleLights>(); }

    game::InputManager* inputs = nullptr;
    game::CanvasManager* hud = nullptr;
};

inline bool SameColour(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}
