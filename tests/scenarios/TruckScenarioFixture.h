#pragma once

// A truck of the catalogue on the drive-test scene's ground, driven headless by a script, with the
// whole game around it: the level as its loader, and what the layers above the truck hang on it
// (trailer parts, GPS, sounds, looks, cab, HUD). The player's messages are kept as in the truck's own
// tests (TruckOnGround), in the game's own English texts.

#include "engine/app/Modules.h"
#include "game/app/DriveTestScene.h"
#include "game/app/SimulationRegistration.h"
#include "game/ui/translator/Traductor.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

class TruckScenario : public TruckOnGround {
  protected:
    void SetUp() override {
        messages.translate = [](std::string_view textId) {
            return game::Traductor::Instance()->Translate(std::string(textId));
        };
        // A level scenario before this one stops the game and takes the engine's loop hooks with it.
        engine::RegisterModules();
        TruckOnGround::SetUp();
    }
    // The drive-test scene registers the layers' listeners and the map parts' templates; the suite's
    // catalogue reset drops those templates, so a later case that starts the game would find the
    // listeners marked as registered and the map without its parts (no ground under the rig).
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterSimulationListeners();
    }
    bool Prepare() override { return game::DriveTestScene::Prepare(); }
    game::Vehicle* SpawnTruck(const std::string& truck, float x = 0.0f, float z = 0.0f,
                              const std::function<void(game::TruckSaveData&)>& edit = {}) override {
        return game::DriveTestScene::SpawnTruck(truck, x, z, edit);
    }
};
