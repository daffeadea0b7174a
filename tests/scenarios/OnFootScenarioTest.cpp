// The driver on foot as a desktop player works him: a fresh start on a machine without a touch
// screen, F to get out, the keys to walk and turn, a drag of the mouse to look, F to get back in; and
// the on-screen sticks when the player chooses the touch controls.

#include <cmath>
#include <memory>

#include "CameraScenarioFixture.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/truck/InputManagerTruckInput.h"

using engine::KeyCode;
using engine::Vector3;

namespace {

// A desktop: the script's keys and mouse, no touch screen.
class DesktopScript : public engine::ScriptedInput {
  public:
    bool touchSupported() const override { return false; }
};

float Yaw(const engine::Transform* t) {
    return t->eulerAngles().y;
}

class OnFootScenario : public CameraScenario {
  protected:
    void SetUp() override {
        CameraScenario::SetUp();
        engine::Input::Reset();
        keys = std::make_shared<DesktopScript>();
        engine::Input::AddBackend(keys);
    }
    void TearDown() override {
        CameraScenario::TearDown();
        engine::Input::Reset();
    }

    // The level with the truck parked on map ground, driven through the level's input channels.
    void Start() {
        StartLevel();
        vehicle->SetInputSource(std::make_shared<game::InputManagerTruckInput>(*vehicle));
        LayMapGroundUnderTruck();
        ASSERT_TRUE(StandStill());
        channels = game::InputManager::Existing();
        ASSERT_NE(channels, nullptr);
        panel = game::FirstPersonModeUI::Existing();
        ASSERT_NE(panel, nullptr);
    }

    // Out of the truck's way: he gets out facing past the cab's corner.
    void StepClear() {
        walker->rb->MovePosition(vehicle->transform()->TransformPoint(Vector3(-6.0f, 0.0f, 0.0f)));
        Seconds(0.5f);
        ASSERT_TRUE(walker->IsGrounded());
    }

    engine::ScriptedInput& Next() { return keys->AtFrame(engine::Time::frameCount() + 1); }
    void Press(KeyCode key) {
        Next().KeyDown(key);
        Frames(2);
        Next().KeyUp(key);
        Frames(2);
    }
    // Holds `key` for `seconds`; returns the walker's travel in his own frame at the start (x right,
    // z forward) and his turn in degrees. The truck's controls stay at rest all the while.
    std::pair<Vector3, float> Hold(KeyCode key, float seconds) {
        engine::Transform* body = walker->transform();
        const Vector3 from = body->position();
        const Vector3 forward = body->forward();
        const Vector3 right = body->right();
        const float yaw = Yaw(body);
        Next().KeyDown(key);
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frames(1);
            EXPECT_EQ(vehicle->Inputs().throttleInput, 0.0f) << "no one is at the pedals";
            EXPECT_EQ(vehicle->Inputs().brakeInput, 0.0f);
            EXPECT_EQ(vehicle->Inputs().steerInput, 0.0f);
        }
        Next().KeyUp(key);
        Frames(2);
        const Vector3 d = body->position() - from;
        return {Vector3(Vector3::Dot(d, right), 0.0f, Vector3::Dot(d, forward)),
                engine::Mathf::DeltaAngle(yaw, Yaw(body))};
    }

    std::shared_ptr<DesktopScript> keys;
    game::InputManager* channels = nullptr;
    game::FirstPersonModeUI* panel = nullptr;
};

}  // namespace

TEST_F(OnFootScenario, AFreshDesktopStartWalksWithTheKeysAndLooksWithTheMouse) {
    Start();
    game::Settings* settings = game::Settings::Existing();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->controls.controllerMode, game::ControllerMode::ExternalMouse);
    EXPECT_EQ(channels->inputMode, game::ControllerMode::ExternalMouse);

    // F gets him out, without the on-screen sticks of a touch screen.
    Press(KeyCode::F);
    ASSERT_TRUE(walker->isActive);
    ASSERT_TRUE(cameras->isFirstPersonCamera);
    EXPECT_FALSE(panel->panelJoysticks->activeSelf());
    ASSERT_NO_FATAL_FAILURE(StepClear());

    const struct {
        KeyCode key;
        float right, forward, turn;  // m, m, degrees after a second
    } cases[] = {
        {KeyCode::W, 0.0f, 1.0f, 0.0f},           {KeyCode::UpArrow, 0.0f, 1.0f, 0.0f},
        {KeyCode::S, 0.0f, -1.0f, 0.0f},          {KeyCode::DownArrow, 0.0f, -1.0f, 0.0f},
        {KeyCode::D, 1.0f, 0.0f, 0.0f},           {KeyCode::A, -1.0f, 0.0f, 0.0f},
        {KeyCode::RightArrow, 0.0f, 0.0f, 90.0f}, {KeyCode::LeftArrow, 0.0f, 0.0f, -90.0f},
    };
    for (const auto& c : cases) {
        const auto [moved, turned] = Hold(c.key, 1.0f);
        const std::string key(engine::KeyCodeName(c.key));
        // A walk of 1.4 m/s; he turns at 90 degrees a second.
        if (c.forward != 0.0f) {
            EXPECT_GT(moved.z * c.forward, 1.0f) << key;
        } else {
            EXPECT_LT(std::abs(moved.z), 0.2f) << key;
        }
        if (c.right != 0.0f) {
            EXPECT_GT(moved.x * c.right, 1.0f) << key;
        } else {
            EXPECT_LT(std::abs(moved.x), 0.2f) << key;
        }
        EXPECT_NEAR(turned, c.turn, 10.0f) << key;
    }

    // A drag of the mouse to the right, over the world, turns him; up and down tilt the head.
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    const float yaw = Yaw(walker->transform());
    const float pitch = walker->camViewer->localEulerAngles().x;
    Next().MouseMove(centre);
    Frames(1);
    Next().MouseButton(0, true);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Next().MouseMove(centre + engine::Vector2(20.0f * i, 8.0f * i));
        Frames(1);
    }
    Next().MouseButton(0, false);
    Frames(2);
    // 200 px at a quarter of a degree each.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, Yaw(walker->transform())), 50.0f, 5.0f);
    EXPECT_NEAR(std::abs(engine::Mathf::DeltaAngle(pitch, walker->camViewer->localEulerAngles().x)), 20.0f,
                3.0f);
    // A move without the button held is only a move.
    const float still = Yaw(walker->transform());
    Next().MouseMove(centre);
    Frames(3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(still, Yaw(walker->transform())), 0.0f, 0.01f);

    // F again: back in the cab.
    Press(KeyCode::F);
    EXPECT_FALSE(walker->isActive);
    EXPECT_FALSE(cameras->isFirstPersonCamera);
}

TEST_F(OnFootScenario, WithTouchChosenTheOnScreenSticksShowOnFoot) {
    Start();
    game::Settings::Existing()->controls.controllerMode = game::ControllerMode::Touch;
    channels->LoadInputData();
    ASSERT_EQ(channels->inputMode, game::ControllerMode::Touch);
    cameras->ClickEnterExitTruckButton();
    ASSERT_TRUE(walker->isActive);
    EXPECT_TRUE(panel->panelGeneral->activeSelf());
    EXPECT_TRUE(panel->panelJoysticks->activeSelf());
    ASSERT_NO_FATAL_FAILURE(StepClear());
    // The keys still walk him.
    const auto [moved, turned] = Hold(KeyCode::W, 1.0f);
    EXPECT_GT(moved.z, 1.0f);
}
