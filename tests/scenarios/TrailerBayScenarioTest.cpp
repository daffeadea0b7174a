// The player backs a loaded rig into a loading bay with the default keyboard layout: reverse with Q,
// the throttle W and brake S in short presses, the trailer steered with A and D.

#include <algorithm>
#include <cmath>
#include <map>

#include "TrailerScenarioFixture.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"
#include "game/truck/InputManagerTruckInput.h"

using engine::KeyCode;

class TrailerBay : public TrailerScenario {
  protected:
    void SetUp() override {
        TrailerScenario::SetUp();
        engine::Input::Reset();
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(keys);
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        settings->controls.controllerMode = game::ControllerMode::External;
        settings->controls.gearboxMode = game::GearboxMode::Auto;
    }
    void TearDown() override {
        engine::Input::Reset();
        TrailerScenario::TearDown();
    }
    void Tap(KeyCode key) {
        keys->AtFrame(engine::Time::frameCount() + 1)
            .KeyDown(key)
            .AtFrame(engine::Time::frameCount() + 3)
            .KeyUp(key);
        Frames(4);
    }
    // Holds or releases a key from the next frame on, when it is not so already.
    void Set(KeyCode key, bool down) {
        bool& held = down_[static_cast<int>(key)];
        if (held == down) return;
        held = down;
        if (down) {
            keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        } else {
            keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        }
    }
    float TrailerHeading() const {
        const engine::Vector3 f = trailer->transform()->forward();
        return std::atan2(f.x, f.z);
    }
    // The middle of the trailer's rear axle group.
    engine::Vector3 TrailerAxles() const {
        const auto& axles = trailer->axles;
        return (axles.front().go->transform()->position() + axles.back().go->transform()->position()) * 0.5f;
    }

    std::shared_ptr<engine::ScriptedInput> keys;
    std::map<int, bool> down_;
};

TEST_F(TrailerBay, BacksTheTrailerIntoABayWithTheKeyboard) {
    ASSERT_TRUE(SpawnRig("Kordane_K480_6x2", kCurtain, 24000));
    engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>()->Init();
    vehicle->SetInputSource(std::make_shared<game::InputManagerTruckInput>(*vehicle));
    // The bay: 4 m wide, its centre line 1.5 m to the right of the trailer, its back wall 32 m behind it.
    const float bayX = 1.5f;
    const float bayBack = TrailerAxles().z - 32.0f;
    Tap(KeyCode::I);
    Seconds(1.0f);
    Tap(KeyCode::I);
    ASSERT_TRUE(RunUntil([&] { return vehicle->engine.isOn && !vehicle->engine.isStarting; }, 6.0f));
    Tap(KeyCode::Q);
    // The trailer's heading error asks for an articulation the other way; the lateral error for a
    // heading towards the bay's centre line.
    const float kHead = -2.0f;
    const float kLat = 0.2f;
    const float startZ = Position().z;
    float maxArticulation = 0.0f;
    bool arrived = false;
    for (int i = 0; i < static_cast<int>(120.0f / kDt) && !arrived; ++i) {
        const engine::Vector3 axles = TrailerAxles();
        // Walking pace: W in short presses, S when too fast.
        const float speed = Speed();
        Set(KeyCode::W, speed < 3.0f);
        Set(KeyCode::S, speed > 6.0f);
        // Aim the trailer at the bay, and the truck to swing the trailer there.
        const float wantedHeading = std::clamp(kLat * (axles.x - bayX), -0.3f, 0.3f);
        const float wantedArticulation =
            std::clamp(kHead * (TrailerHeading() - wantedHeading) * 57.3f, -12.0f, 12.0f);
        const float steer = std::clamp(-0.2f * (Articulation() - wantedArticulation), -1.0f, 1.0f);
        const float current = vehicle->Inputs().steerInput;
        Set(KeyCode::D, steer > current + 0.05f);
        Set(KeyCode::A, steer < current - 0.05f);
        engine::PlayerLoop::RunFrame(kDt);
        maxArticulation = std::max(maxArticulation, std::fabs(Articulation()));
        arrived = TrailerAxles().z < bayBack + 3.0f;
    }
    Set(KeyCode::W, false);
    Set(KeyCode::A, false);
    Set(KeyCode::D, false);
    Set(KeyCode::S, true);
    ASSERT_TRUE(RunUntil([&] { return Speed() < 0.3f; }, 10.0f));
    ASSERT_TRUE(arrived) << "the trailer reached the back of the bay";
    EXPECT_LT(Position().z, startZ - 20.0f) << "the truck backed the trailer in";
    const engine::Vector3 axles = TrailerAxles();
    EXPECT_NEAR(axles.x, bayX, 0.6f) << "inside the bay's 4 m";
    EXPECT_NEAR(TrailerHeading() * 57.3f, 0.0f, 4.0f) << "square to the bay";
    EXPECT_LT(maxArticulation, 25.0f) << "no jack-knife on the way";
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected);
}
