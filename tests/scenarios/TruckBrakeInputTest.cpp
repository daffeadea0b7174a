/*
 * Runs the input manager's set-up once per touch mode against a spawned truck and checks what
 * reaches the truck's brake and its inputs. Init() takes no arguments, so the fixture puts the
 * scripted input, the level's current vehicle and the settings in place first.
 */
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/world/LevelManager.h"
#include "tests/scenarios/TruckScenarioFixture.h"

// A truck of the catalogue on the test ground: loading the controls tells its brake how it is driven.
class TruckBrakeInputTest : public TruckScenario {
  protected:
    void SetUp() override {
        TruckScenario::SetUp();
        engine::Input::Reset();
        engine::Input::AddBackend(std::make_shared<engine::ScriptedInput>());  // a touch screen
        truck = game::DriveTestScene::SpawnTruck({});
        // A failure here ends SetUp() and GoogleTest skips the test body, which can therefore use
        // the truck unchecked; TearDown() still runs.
        ASSERT_TRUE(truck);
        game::LevelManager::Instance()->currentVehicle = truck;
        settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    }
    void TearDown() override {
        TruckScenario::TearDown();
        engine::Input::Reset();
    }

    game::Vehicle* truck = nullptr;
    game::Settings* settings = nullptr;
};

TEST_F(TruckBrakeInputTest, TheTouchSliderDrivesTheBrakeOnlyInTouchSliderMode) {
    for (game::TouchMode mode : {game::TouchMode::Button, game::TouchMode::Slider}) {
        settings->controls.controllerMode = game::ControllerMode::Touch;
        settings->controls.touchMode = mode;
        // Cleared on both passes, so a true in the Slider pass comes from the manager created
        // below.
        truck->brake.usingInputSlider = false;
        auto* input = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
        input->Init();
        EXPECT_EQ(truck->brake.usingInputSlider, mode == game::TouchMode::Slider) << static_cast<int>(mode);
        EXPECT_EQ(truck->Inputs().touchMode, mode);
        // No frame runs in this loop, so the manager goes at once and the Slider pass does not
        // share the scene with the Button pass's one.
        engine::Object::DestroyImmediate(input->gameObject());
    }
}
