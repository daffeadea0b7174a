// The truck's bonnet tilted open, from ahead, and the cab's music player as the driver sees it from
// the stereo seat with a song on. The pictures are written under screenshots/.

#include <algorithm>
#include <string>

#include "CameraScenarioFixture.h"
#include "LevelShots.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/control/CamSmoothFollow.h"
#include "game/presentation/StereoFace.h"
#include "game/presentation/StereoMP3.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/world/LevelManager.h"
#include "tests/OffscreenShots.h"

class CabScreenshot : public OffscreenSuite<CameraScenario> {
  protected:
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        Frames(3);
        return CaptureShot(name);
    }
    // Only the truck is drawn: the driving HUD over it is left out.
    void HideHudCanvases() {
        for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
            if (canvas->isRootCanvas() && !canvas->transform()->IsChildOf(vehicle->transform()))
                canvas->gameObject()->SetActive(false);
    }
};

TEST_F(CabScreenshot, TheBonnetTiltedOpenFromAhead) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    auto* visuals = vehicle->GetComponent<game::VehicleVisuals>();
    ASSERT_NE(visuals, nullptr);
    // The test places the camera itself: the level cameras stand still.
    if (auto* chase = game::CamSmoothFollow::Existing()) chase->SetEnabled(false);
    cameras->SetEnabled(false);
    HideHudCanvases();
    visuals->OpenHood();
    ASSERT_TRUE(RunUntil([&] { return visuals->hoodStatus == game::HoodStatus::Open; }, 3.0f));
    const engine::Transform* t = vehicle->transform();
    engine::Camera* camera = cameras->cameraGame.get();
    camera->transform()->SetPosition(t->TransformPoint(engine::Vector3(-2.4f, 1.5f, 6.0f)));
    camera->transform()->LookAt(t->TransformPoint(engine::Vector3(0.0f, 1.8f, 1.4f)));
    camera->SetFieldOfView(40.0f);
    Seconds(0.5f);
    auto shot = Shoot("hood_open.png");
    ASSERT_TRUE(shot);
    const engine::Vector3 edge = camera->WorldToScreenPoint(
        visuals->hoodToOpen.go->FindDeep("Capot")->TransformPoint(engine::Vector3(0, -0.65f, 0)));
    EXPECT_GT(edge.z, 0.0f);
    EXPECT_GT(edge.x, 0.0f);
    EXPECT_LT(edge.x, 1280.0f);
    EXPECT_GT(edge.y, 0.0f);
    EXPECT_LT(edge.y, 720.0f) << "the open bonnet's edge is in the picture";
}

// The music player lives in the driving level: the stereo is seen there.
class CabStereoScreenshot : public LevelPictureScenario {
  protected:
    // Pixels of the amber screen ink within `radius` pixels of a world point.
    static int AmberAround(const engine::Texture2D& shot, const engine::Vector3& world, int radius) {
        const engine::Vector3 p = LevelCamera()->WorldToScreenPoint(world);
        if (p.z <= 0) return 0;
        int amber = 0;
        for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y)
            for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                const engine::Color c = shot.GetPixel(x, y);
                amber += c.r > 0.5f && c.r > c.g * 1.2f && c.g > c.b * 1.3f;
            }
        return amber;
    }
};

TEST_F(CabStereoScreenshot, TheStereoFromItsSeatWithASongPlaying) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    player->profile->time = 12.0f;
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn());
    ASSERT_TRUE(returnedWith.empty());
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    ASSERT_NE(truck, nullptr);
    auto* stereo = engine::FindObjectOfType<game::StereoMP3>();
    ASSERT_NE(stereo, nullptr);
    game::StereoFace* face = stereo->face.get();
    ASSERT_NE(face, nullptr) << "the player built its face in the cab";
    truck->StartCoroutine(truck->TurnContactOn());
    Seconds(1.0f);
    ASSERT_TRUE(truck->engine.isContactOn);
    face->Press(game::StereoFace::Control::Power);
    ASSERT_TRUE(stereo->isOn);
    face->Press(game::StereoFace::Control::Next);
    Seconds(5.0f);
    auto* cameras = game::CameraManager::Instance();
    cameras->SetCam(game::CameraManager::kStereo);
    // Only the truck is drawn: the driving HUD over it is left out.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (canvas->isRootCanvas() && !canvas->transform()->IsChildOf(truck->transform()))
            canvas->gameObject()->SetActive(false);
    Seconds(1.0f);
    auto shot = Shoot("cab_stereo.png");
    ASSERT_TRUE(shot);
    EXPECT_FALSE(face->lineMiddle->text().empty()) << "the song's title";
    EXPECT_GT(AmberAround(*shot, face->lineMiddle->transform()->position(), 30), 20)
        << "the title glows on the stereo's screen";
}
