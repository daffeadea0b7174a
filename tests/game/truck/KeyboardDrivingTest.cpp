// The truck driven through the level's input channels with the default keyboard layout, as in the
// test ground's window: the keys reach the truck through InputManagerTruckInput.

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/truck/InputManagerTruckInput.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

using engine::KeyCode;

namespace {

class KeyboardDriving : public TruckOnGround {
  protected:
    void SetUp() override {
        TruckOnGround::SetUp();
        engine::Input::Reset();
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(keys);
        // The stored controls of a player at a keyboard.
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        settings->controls.controllerMode = game::ControllerMode::External;
        settings->controls.gearboxMode = game::GearboxMode::Auto;
    }
    void TearDown() override {
        engine::Input::Reset();
        TruckOnGround::TearDown();
    }

    // The truck of the test ground's window: driven from the level's input channels.
    bool SpawnKeyboardTruck(const char* truck) {
        vehicle = SpawnTruck(truck);
        if (!vehicle) return false;
        engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>()->Init();
        vehicle->SetInputSource(std::make_shared<game::InputManagerTruckInput>(*vehicle));
        Seconds(2.5f);
        return true;
    }
    void Tap(KeyCode key) {
        keys->AtFrame(engine::Time::frameCount() + 1)
            .KeyDown(key)
            .AtFrame(engine::Time::frameCount() + 3)
            .KeyUp(key);
        Frames(4);
    }
    void Hold(KeyCode key) { keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(key); }
    void Release(KeyCode key) { keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(key); }

    std::shared_ptr<engine::ScriptedInput> keys;
};

}  // namespace

TEST_F(KeyboardDriving, DefaultKeysStartSteerDriveBrakeAndWorkTheSwitches) {
    ASSERT_TRUE(SpawnKeyboardTruck("Kordane_K480_6x2"));
    ASSERT_EQ(game::InputManager::Existing()->inputMode, game::ControllerMode::External);

    // I: contact, then the starter.
    Tap(KeyCode::I);
    Seconds(1.0f);
    Tap(KeyCode::I);
    ASSERT_TRUE(RunUntil([&] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f));

    // E selects forward in the automatic gearbox; W is the throttle.
    Tap(KeyCode::E);
    Hold(KeyCode::W);
    ASSERT_TRUE(RunUntil([&] { return Speed() > 30.0f; }, 60.0f));
    EXPECT_EQ(vehicle->Inputs().throttleType, game::InputType::Digital);
    EXPECT_GE(vehicle->gearBox.currentGlobalGear, 2);

    // Z held over a second engages cruise control.
    Release(KeyCode::W);
    Hold(KeyCode::Z);
    Seconds(1.3f);
    Release(KeyCode::Z);
    Frames(3);
    EXPECT_TRUE(Assist().isCruiseControlOn);

    // A steers left.
    Hold(KeyCode::A);
    Seconds(0.5f);
    EXPECT_LT(vehicle->chasis.steerAngle, 0.0f);
    Release(KeyCode::A);

    // V locks the differential, U lowers the lift axle.
    Tap(KeyCode::V);
    EXPECT_TRUE(vehicle->differential.isAutolockOn);
    Tap(KeyCode::U);
    EXPECT_TRUE(vehicle->isLiftAxleRunning);

    // S brakes (and drops cruise control); Space sets the park brake.
    Hold(KeyCode::S);
    ASSERT_TRUE(RunUntil([&] { return Speed() < 0.5f; }, 30.0f));
    EXPECT_FALSE(Assist().isCruiseControlOn);
    Tap(KeyCode::Space);
    EXPECT_TRUE(vehicle->brake.isParkBrakeActive);
    Release(KeyCode::S);
}
