// The drive-test scene as the headless game starts it, with a scripted driver in the cab: once the
// drive is warm, its frames (input, behaviours, the fixed steps with the truck and the physics, UI,
// sound and the null renderer) take nothing from the heap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "game/app/DriveTestScene.h"
#include "game/app/GameBoot.h"
#include "game/data/DataCatalogue.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/Vehicle.h"
#include "tests/AllocationCounter.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kCruiseKmh = 25.0f;

// How the driver works the throttle: a pedal held where it keeps the speed, or a key tapped on and
// off, which the driver assist shapes toward its target acceleration.
struct DrivingStyle {
    const char* name;
    game::InputType throttle;
};

std::ostream& operator<<(std::ostream& out, const DrivingStyle& style) {
    return out << style.name;
}

class DriveFrameAllocation : public ::testing::TestWithParam<DrivingStyle> {
  protected:
    using Request = game::ScriptedTruckInput::Request;

    void SetUp() override {
        engine::ResetModules();
        const char* tmp = std::getenv("HV_TEST_TMP");
        const auto data = std::filesystem::path(tmp ? tmp : "/tmp") / "drive-frame-allocation";
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::Random::InitState(12345);
        // As the headless game opens it: the scene by its name, through the boot.
        game::DriveTestScene::Register();
        engine::AppOptions options;
        options.headless = true;
        options.scene = game::DriveTestScene::kName;
        game::StartGame(options);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), game::DriveTestScene::kName);
        truck = engine::FindObjectOfType<game::Vehicle>();
        ASSERT_NE(truck, nullptr);
        driver = std::make_shared<game::ScriptedTruckInput>();
        driver->held.inputMode = game::ControllerMode::External;
        driver->held.throttleType = game::InputType::Analog;
        driver->held.brakeType = game::InputType::Analog;
        driver->held.gearboxMode = game::GearboxMode::Auto;
        truck->SetInputSource(driver);
    }
    void TearDown() override {
        // The scene goes before the records it reads, the records before the assets they are.
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::ResetModules();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    // The key, the starter, then the automatic gearbox's forward drive.
    void StartAndSelectForward() {
        // The delayed start-up wakes the truck about a second in.
        Frames(125);
        driver->Press(Request::StartEngine);
        Frames(50);
        driver->Press(Request::StartEngine);
        Frames(200);
        driver->Press(Request::GearUp);
        Frames(2);
    }
    // One frame of the drive at about kCruiseKmh, the wheel weaving gently.
    void Drive() {
        const float error = kCruiseKmh - truck->kmhRigidbody;
        if (GetParam().throttle == game::InputType::Digital) {
            driver->held.throttleInput = error > 0.0f ? 1.0f : 0.0f;
        } else {
            driver->held.throttleInput = std::clamp(0.2f + 0.1f * error, 0.0f, 1.0f);
        }
        driver->held.steerInput = 0.3f * std::sin(static_cast<float>(engine::Time::frameCount()) * 0.02f);
        engine::PlayerLoop::RunFrame(kDt);
    }

    game::Vehicle* truck = nullptr;
    std::shared_ptr<game::ScriptedTruckInput> driver;
};

TEST_P(DriveFrameAllocation, AWarmDriveAllocatesNothingInFramesOrFixedSteps) {
    StartAndSelectForward();
    ASSERT_TRUE(truck->engine.isOn);
    driver->held.throttleType = GetParam().throttle;
    // Warm-up: pulling away, the shifts up to the cruising gear (both styles hold it from about 16 s
    // on), some seconds at speed.
    for (int i = 0; i < 1000; ++i) Drive();
    ASSERT_GT(truck->kmhRigidbody, 15.0f);
    const int gear = truck->gearBox.currentGlobalGear;

    hv_test::AllocationCount frames;
    for (int i = 0; i < 150; ++i) Drive();
    frames.Stop();
    EXPECT_EQ(frames.allocations(), 0) << "heap allocations in 150 frames of the drive";

    hv_test::AllocationCount steps;
    for (int i = 0; i < 50; ++i) engine::PlayerLoop::RunFixedStep();
    steps.Stop();
    EXPECT_EQ(steps.allocations(), 0) << "heap allocations in 50 fixed steps of the drive";

    // The drive was alive while counting, in one gear (a shift starts routines of its own).
    EXPECT_TRUE(truck->engine.isOn);
    EXPECT_GT(truck->kmhRigidbody, 15.0f);
    EXPECT_EQ(truck->gearBox.currentGlobalGear, gear);
}

INSTANTIATE_TEST_SUITE_P(Styles, DriveFrameAllocation,
                         ::testing::Values(DrivingStyle{"AnalogPedal", game::InputType::Analog},
                                           DrivingStyle{"DigitalKey", game::InputType::Digital}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
