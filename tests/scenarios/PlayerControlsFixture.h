#pragma once

// A truck of the catalogue on the test ground driven as a player drives it: device input goes
// through the level's input channels (the default keyboard and controller layout, the stored
// controls) into the truck, as in the drive-test scene.

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/truck/InputManagerTruckInput.h"
#include "game/world/LevelManager.h"
#include "tests/scenarios/TruckScenarioFixture.h"

// How the player works the pedals: the keys of the default layout, or a controller's triggers.
enum class Pedals { Keyboard, Triggers };

class PlayerControls : public TruckScenario {
  protected:
    void TearDown() override {
        TruckScenario::TearDown();
        engine::Input::Reset();
    }

    // A fresh ground with `truck` on it, settled, and the controls set to the devices with `mode`.
    bool Board(const std::string& truck, game::GearboxMode mode, float x = 0.0f, float z = 0.0f) {
        ResetGround();
        engine::Input::Reset();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        settings->controls.controllerMode = game::ControllerMode::External;
        settings->controls.gearboxMode = mode;
        vehicle = SpawnTruck(truck, x, z);
        if (!vehicle) return false;
        game::LevelManager::Instance()->currentVehicle = vehicle;
        channels = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        channels->Init();
        vehicle->SetInputSource(std::make_shared<game::InputManagerTruckInput>(*vehicle));
        // A controller whose triggers rest at their stop.
        Next().Axis("axis6", -1.0f).Axis("axis3", -1.0f);
        Seconds(2.5f);
        return true;
    }

    // Events for the next frame.
    engine::ScriptedInput& Next() { return script->AtFrame(engine::Time::frameCount() + 1); }
    void Tap(engine::KeyCode key) {
        Next().KeyDown(key);
        Frames(2);
        Next().KeyUp(key);
        Frames(1);
    }
    void Hold(engine::KeyCode key, bool down) {
        if (down) {
            Next().KeyDown(key);
        } else {
            Next().KeyUp(key);
        }
        Frames(1);
    }

    // The throttle and the brake: a key is on or off, a trigger pulled by `amount` of its travel
    // (it reads -1 at rest and 1 fully pulled).
    void Throttle(Pedals pedals, float amount) {
        if (pedals == Pedals::Keyboard) {
            Hold(engine::KeyCode::W, amount > 0.0f);
        } else {
            Next().Axis("axis6", 2.0f * amount - 1.0f);
            Frames(1);
        }
    }
    void Brake(Pedals pedals, float amount) {
        if (pedals == Pedals::Keyboard) {
            Hold(engine::KeyCode::S, amount > 0.0f);
        } else {
            Next().Axis("axis3", 2.0f * amount - 1.0f);
            Frames(1);
        }
    }

    // I for the contact, I again for the starter: true once the engine runs.
    bool StartEngineByKey() {
        Tap(engine::KeyCode::I);
        Seconds(1.0f);
        Tap(engine::KeyCode::I);
        return RunUntil([this] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f);
    }

    // Metres moved along the truck's forward direction at `start`, since `from`.
    float Along(const engine::Vector3& from, const engine::Vector3& forward) const {
        const engine::Vector3 d = Position() - from;
        return d.x * forward.x + d.z * forward.z;
    }

    std::shared_ptr<engine::ScriptedInput> script;
    game::Settings* settings = nullptr;
    game::InputManager* channels = nullptr;
};
