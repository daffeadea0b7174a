// The README's first drive, key by key, on the drive-test scene as ./play.sh opens it on a desktop
// (keyboard and mouse, no touch screen): start the engine, pick drive, pull away, steer, brake, back
// up, and set and release the park brake.

#include <cmath>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/app/DriveTestScene.h"
#include "game/app/SimulationRegistration.h"
#include "game/control/InputManager.h"
#include "game/world/LevelManager.h"
#include "game/world/MapPartCatalog.h"
#include "tests/scenarios/TruckScenarioFixture.h"

using engine::KeyCode;

namespace {

// A desktop: the script's keys and mouse, but no touch screen.
class DesktopScript : public engine::ScriptedInput {
  public:
    bool touchSupported() const override { return false; }
};

class FirstDrive : public TruckScenario {
  protected:
    void SetUp() override {
        TruckScenario::SetUp();
        engine::Runtime::Reset();
        engine::Input::Reset();
        keys = std::make_shared<DesktopScript>();
        engine::Input::AddBackend(keys);
        game::DriveTestScene::Register();
        engine::SceneManager::LoadScene(game::DriveTestScene::kName);
        Frames(2);
        vehicle = game::LevelManager::Instance()->currentVehicle.get();
    }
    void TearDown() override {
        TruckScenario::TearDown();
        engine::Input::Reset();
    }

    void Press(KeyCode key) {
        keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        Frames(3);
        keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Frames(2);
    }
    void Hold(KeyCode key, float seconds) {
        keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        Seconds(seconds);
        keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Frames(2);
    }
    float Along(const engine::Vector3& from) const {
        const engine::Vector3 d = Position() - from;
        return d.z;
    }

    std::shared_ptr<DesktopScript> keys;
};

}  // namespace

TEST_F(FirstDrive, TheReadmeStepsDriveTheTruck) {
    ASSERT_NE(vehicle, nullptr);
    Seconds(2.5f);  // the truck is placed and settles
    const game::InputManager* channels = game::InputManager::Existing();
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->inputMode, game::ControllerMode::ExternalMouse)
        << "a desktop drives from the keyboard";
    EXPECT_FALSE(vehicle->brake.isParkBrakeActive) << "the truck stands ready, park brake off";

    // "Press I twice (contact, then the starter)"
    Press(KeyCode::I);
    Seconds(1.0f);
    EXPECT_TRUE(vehicle->engine.isContactOn);
    Press(KeyCode::I);
    ASSERT_TRUE(RunUntil([&] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f));

    // "pick drive with E and drive with W"
    Press(KeyCode::E);
    const engine::Vector3 start = Position();
    Hold(KeyCode::W, 10.0f);
    EXPECT_GT(Along(start), 15.0f) << "W drives forwards";
    EXPECT_GT(vehicle->gearBox.currentGear, 0);

    // "A and D steer"
    const float headingBefore = vehicle->transform()->eulerAngles().y;
    keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(KeyCode::W).KeyDown(KeyCode::D);
    Seconds(3.0f);
    keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(KeyCode::W).KeyUp(KeyCode::D);
    Frames(2);
    const float turned = std::remainder(vehicle->transform()->eulerAngles().y - headingBefore, 360.0f);
    EXPECT_GT(turned, 5.0f) << "D turns right";

    // "S brakes"
    keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(KeyCode::S);
    EXPECT_TRUE(RunUntil([&] { return Speed() < 0.3f; }, 15.0f));
    Seconds(1.0f);
    keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(KeyCode::S);
    Frames(2);

    // "Q then W backs up"
    const engine::Vector3 stopped = Position();
    const engine::Vector3 forward = vehicle->transform()->forward();
    Press(KeyCode::Q);
    Hold(KeyCode::W, 8.0f);
    const engine::Vector3 moved = Position() - stopped;
    EXPECT_LT(moved.x * forward.x + moved.z * forward.z, -3.0f) << "reverse backs the truck up";
    keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(KeyCode::S);
    EXPECT_TRUE(RunUntil([&] { return Speed() < 0.3f; }, 15.0f));
    keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(KeyCode::S);
    Frames(2);

    // "Space sets the park brake when you stop, Space again releases it"
    Press(KeyCode::Space);
    EXPECT_TRUE(vehicle->brake.isParkBrakeActive);
    Press(KeyCode::E);
    const engine::Vector3 parked = Position();
    Hold(KeyCode::W, 4.0f);
    EXPECT_LT((Position() - parked).magnitude(), 0.5f) << "the park brake holds the truck";
    Press(KeyCode::Space);
    EXPECT_FALSE(vehicle->brake.isParkBrakeActive);
    Hold(KeyCode::W, 6.0f);
    EXPECT_GT((Position() - parked).magnitude(), 3.0f) << "released, the truck drives on";
}

// The drive test's case ends and the catalogue is reset, as between two cases of one process; the
// game started next registers the map's parts again, or its level would stand on no ground.
TEST_F(FirstDrive, AGameStartedAfterTheDriveTestHasTheMapsParts) {
    ASSERT_FALSE(game::MapPartCatalog::All().empty());
    const std::string part = game::MapPartCatalog::All().front().key;
    EXPECT_TRUE(engine::AssetCatalog::KeyExists(part));
    TearDown();
    TearDownTestSuite();
    game::RegisterSimulationListeners();  // as the game's start does
    EXPECT_TRUE(engine::AssetCatalog::KeyExists(part)) << "the map parts' templates";
    game::UnregisterSimulationListeners();
    SetUpTestSuite();
}
