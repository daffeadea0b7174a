#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "game/control/InputManager.h"
#include "game/control/UITouchListener.h"
#include "game/core/LevelInfo.h"
#include "game/core/Settings.h"

// The running level as the input sees it: its mode, set by the test.
struct TestLevel : game::LevelInfo::Source {
    game::LevelMode mode = game::LevelMode::Gameplay;
    int mapScale = 1;
    game::LevelMode levelMode() const override { return mode; }
    int levelMapScale() const override { return mapScale; }
};

// An empty engine on a 1280 x 720 screen, empty in-memory stored settings, a live Settings object,
// a level in gameplay mode and scripted device input.
class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        game::LevelInfo::SetSource(level);
    }
    void TearDown() override {
        game::LevelInfo::ClearSource(level);
        Clean();
    }

    static void Clean() {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::LayoutRebuilder::Clear();
        engine::UIScreen::Reset();
        engine::Screen::OnResized(1280, 720);
    }

    // Events for the next frame.
    engine::ScriptedInput& Next() { return script->AtFrame(engine::Time::frameCount() + 1); }
    static void Frame(float dt = 0.02f) { engine::PlayerLoop::RunFrame(dt); }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    // The level's input manager on the stored controls as set in `settings`.
    game::InputManager* MakeInput() {
        auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        input->Init();
        return input;
    }

    // A HUD button relay on binding `binding` of channel `channel`.
    static game::UITouchListener* Hud(game::InputManager* input, int channel, size_t binding = 0) {
        auto* l = engine::GameObject::Create("HudButton")->AddComponent<game::UITouchListener>();
        input->controlledInputs[static_cast<size_t>(channel)].inputData.at(binding).uiTouchListener = l;
        return l;
    }

    // A screen-space canvas at scale 1 (canvas units are pixels) that the event system hits.
    static engine::Canvas* MakeCanvas() {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::GraphicRaycaster>();
        engine::Canvas::ForceUpdateCanvases();
        return canvas;
    }
    static engine::RectTransform* RT(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform());
    }

    std::shared_ptr<engine::ScriptedInput> script;
    game::Settings* settings = nullptr;
    TestLevel testLevel;
    TestLevel* level = &testLevel;
};
