// The coupled rig as the player sees it from the chase camera on the test ground.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "TrailerScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/app/DriveTestScene.h"
#include "game/trailer/BateaVolcable.h"
#include "tests/OffscreenShots.h"

namespace {

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

class TrailerRigScreenshot : public OffscreenSuite<TrailerScenario> {
  protected:
};

TEST_F(TrailerRigScreenshot, TheCoupledRigFromTheChaseCamera) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), kTractor);
    vehicle = engine::FindObjectOfType<game::Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    const engine::Vector3 pin = TriggerAtSpawn(*vehicle, 0.0f, 0.0f);
    ASSERT_NE(LoadTrailer(kCurtain, pin - engine::Vector3(0, game::TrailerTemplates::kKingpinHeight, 0), 0.0f,
                          24000),
              nullptr);
    // Settles without drawing; the software renderer draws only the last frames.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->SetEnabled(false);
    Seconds(4.0f);
    ASSERT_EQ(trailer->status, game::ConnectionStatus::Connected);
    camera->SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    Frames(6);
    std::printf("six frames drawn in %.2f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    auto shot = CaptureShot("trailer_rig_chase.png");
    ASSERT_TRUE(shot);
    // The trailer's body fills the middle of the picture between sky and ground: its blue curtains
    // and frame, and, straight behind the tractor, its light grey doors (the ground is darker, the
    // sky bluer).
    int body = 0;
    for (int x = 400; x < 880; x += 8) {
        for (int y = 250; y < 470; y += 8) {
            const engine::Color c = shot->GetPixel(x, y);
            const bool blue = c.b > c.r + 0.12f && c.b > 0.25f && Luma(c) < 0.55f;
            const bool doors = std::fabs(c.b - c.r) < 0.04f && Luma(c) > 0.6f && Luma(c) < 0.85f;
            body += blue || doors;
        }
    }
    EXPECT_GT(body, 60) << "the trailer's body should be in view";
}

TEST_F(TrailerRigScreenshot, TheTipperTruckWithItsBodyRaised) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), "Tessaro_Cava_380");
    vehicle = engine::FindObjectOfType<game::Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    AttachScript();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->SetEnabled(false);
    Seconds(2.5f);
    ASSERT_TRUE(StartEngine());
    auto* tipper = vehicle->GetComponentInChildren<game::BateaVolcable>();
    ASSERT_NE(tipper, nullptr);
    tipper->AccionarBatea();
    ASSERT_TRUE(RunUntil([&] { return tipper->Status() == game::BateaStatus::Open; }, 40.0f));
    Seconds(1.0f);
    camera->SetEnabled(true);
    Frames(6);
    auto shot = CaptureShot("tipper_raised_chase.png");
    ASSERT_TRUE(shot);
    // The raised yellow body stands high above the cab, up to the horizon.
    int body = 0;
    for (int x = 440; x < 840; x += 8) {
        for (int y = 170; y < 290; y += 8) {
            const engine::Color c = shot->GetPixel(x, shot->height() - 1 - y);
            body += c.r > 0.6f && c.g > 0.6f && c.b < 0.3f;
        }
    }
    EXPECT_GT(body, 30);
}
