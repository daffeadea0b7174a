/*
 * Checks that initialising an InputManager passes the touch mode from the settings on to the
 * current truck and its brake. The catalogue is loaded once for the suite, while the scene, the
 * truck and the settings are built again for each test. The truck has to be the level's current
 * vehicle, and the settings have to be filled in, before Init is called.
 */
#include <gtest/gtest.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/core/DataCatalogue.h"
#include "game/core/Settings.h"
#include "game/truck/DriveTestScene.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

// A truck of the catalogue on the test ground: loading the controls tells its brake how it is driven.
class TruckBrakeInputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        // Unloads first, so data left by an earlier suite in the same process is not mixed in.
        game::DataCatalogue::Unload();
        engine::Addressables::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        game::DataCatalogue::Load();
    }
    static void TearDownTestSuite() {
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::Addressables::Reset();
    }
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Input::AddBackend(std::make_shared<engine::ScriptedInput>());  // a touch screen
        if (!game::DriveTestScene::Prepare()) GTEST_SKIP() << "The catalogue has no truck.";
        truck = game::DriveTestScene::SpawnTruck({});
        ASSERT_TRUE(truck);
        // The test never hands the truck to the input manager; making it the current vehicle is
        // the link between them.
        game::LevelManager::Instance()->currentVehicle = truck;
        settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
    }

    game::Vehicle* truck = nullptr;
    game::Settings* settings = nullptr;
};

TEST_F(TruckBrakeInputTest, TheTouchSliderDrivesTheBrakeOnlyInTouchSliderMode) {
    for (game::TouchMode mode : {game::TouchMode::Button, game::TouchMode::Slider}) {
        settings->controls.controllerMode = game::ControllerMode::Touch;
        settings->controls.touchMode = mode;
        // Cleared on each pass, so the slider case has to set the flag itself.
        truck->brake.usingInputSlider = false;
        auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        input->Init();
        EXPECT_EQ(truck->brake.usingInputSlider, mode == game::TouchMode::Slider) << static_cast<int>(mode);
        EXPECT_EQ(truck->Inputs().touchMode, mode);
        // Destroyed at once, not at the end of a frame, so the next pass creates its manager with
        // no older one alive.
        engine::Object::DestroyImmediate(input->gameObject());
    }
}
