// What the player sees from the level cameras on the drive-test level: the cab from the driver's
// seat with the left mirror showing the road behind, the chase view, and the driver on foot beside
// his truck. Each picture is written under screenshots/.

#include <string>

#include "CameraScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CameraFrameRate.h"
#include "game/control/Mirrors.h"
#include "tests/OffscreenShots.h"

namespace {

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

class CameraScreenshot : public OffscreenSuite<CameraScenario> {
  protected:
    // Draws a few frames and writes the picture; null when the capture failed.
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        Frames(4);
        return CaptureShot(name);
    }
    // Pixels near a world point on the picture (lower-left origin).
    static engine::Color At(const engine::Texture2D& shot, const engine::Vector3& screen, int dx = 0,
                            int dy = 0) {
        return shot.GetPixel(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
    }
    // The game camera off while the level settles: the software renderer draws only what is looked at.
    void Settle() {
        cameras->cameraGame->SetEnabled(false);
        Seconds(1.0f);
        cameras->cameraGame->SetEnabled(true);
    }
};

TEST_F(CameraScreenshot, TheCockpitByDayWithTheLeftMirrorShowingTheRoadBehind) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    Settle();
    cameras->SetCam(game::CameraManager::kCockpit);
    Seconds(0.3f);
    auto shot = Shoot("camera_cockpit_day.png");
    ASSERT_TRUE(shot);
    engine::Camera* camera = cameras->cameraGame.get();
    // The dashboard fills the bottom of the view in its dark plastic.
    int dark = 0, samples = 0;
    for (int x = 200; x < 1080; x += 20) {
        const engine::Color c = shot->GetPixel(x, 30);
        dark += Luma(c) < 0.2f;
        ++samples;
    }
    EXPECT_GT(dark, samples / 2) << "the dashboard should fill the bottom of the cockpit view";
    // The sky shows through the windscreen.
    const engine::Color sky = shot->GetPixel(640, 560);
    EXPECT_GT(sky.b, sky.r) << "the windscreen should show the sky ahead";
    // The left mirror's glass is on screen and carries a picture, not its bare frame.
    game::Mirrors* mirrors = cameras->cockpitMirrors.get();
    ASSERT_NE(mirrors, nullptr);
    engine::Transform* glass = mirrors->mirror[0].go->transform()->Find("MirrorFace");
    ASSERT_NE(glass, nullptr);
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(glass->position());
    ASSERT_GT(onScreen.z, 0.0f);
    ASSERT_GT(onScreen.x, 4.0f);
    ASSERT_LT(onScreen.x, 1276.0f);
    int lit = 0;
    for (int dy = -30; dy <= 30; dy += 10) lit += Luma(At(*shot, onScreen, 0, dy)) > 0.25f;
    EXPECT_GE(lit, 3) << "the mirror should show the bright road and sky behind";
    EXPECT_GT(mirrors->mirror[0].cameraFrameRate->framesRendered, 0);
    EXPECT_FALSE(mirrors->mirror[0].mirrorCam->enabled()) << "a mirror draws one frame and switches off";
}

TEST_F(CameraScreenshot, TheChaseCameraBehindTheTruck) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    Settle();
    cameras->SetCam(game::CameraManager::kOutside);
    auto shot = Shoot("camera_chase.png");
    ASSERT_TRUE(shot);
    const engine::Vector3 target =
        cameras->cameraGame->WorldToScreenPoint(vehicle->GetCameraTarget()->position());
    EXPECT_GT(target.z, 4.0f);
    EXPECT_NEAR(target.x, 640.0f, 200.0f) << "the truck stands in the middle of the chase view";
    const engine::Color truck = At(*shot, target);
    const engine::Color sky = shot->GetPixel(640, 700);
    EXPECT_GT(std::abs(truck.r - sky.r) + std::abs(truck.g - sky.g) + std::abs(truck.b - sky.b), 0.15f)
        << "the truck should stand out from the sky";
}

TEST_F(CameraScreenshot, TheDriverOnFootBesideHisTruck) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    LayMapGroundUnderTruck();
    ASSERT_TRUE(StandStill());
    cameras->ClickEnterExitTruckButton();
    ASSERT_TRUE(cameras->isFirstPersonCamera);
    // He steps back from the door and looks at the cab.
    Seconds(0.3f);
    engine::Transform* truck = vehicle->transform();
    const engine::Vector3 stand = truck->TransformPoint(engine::Vector3(-5.5f, 0.0f, 3.5f));
    walker->rb->MovePosition(stand);
    Seconds(0.3f);
    engine::Vector3 toCab =
        truck->TransformPoint(engine::Vector3(0.0f, 0.0f, 0.0f)) - walker->transform()->position();
    toCab.y = 0.0f;
    walker->rb->MoveRotation(engine::Quaternion::LookRotation(toCab.normalized()));
    Settle();
    auto shot = Shoot("camera_on_foot.png");
    ASSERT_TRUE(shot);
    const engine::Vector3 cab =
        cameras->cameraGame->WorldToScreenPoint(truck->TransformPoint({0, 2.2f, 0.3f}));
    ASSERT_GT(cab.z, 0.0f);
    EXPECT_NEAR(cab.x, 640.0f, 250.0f) << "the cab should be in front of him";
    EXPECT_GT(cab.y, 300.0f) << "the cab rises above his eyes";
}
