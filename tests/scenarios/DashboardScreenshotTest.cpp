// The dashboard from the driver's seat by day with the key on, and by night with the lamps lit and the
// hazards blinking. The pictures are written under screenshots/.

#include <algorithm>
#include <string>

#include "CameraScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/VehicleLights.h"
#include "game/world/DayCycle.h"
#include "tests/OffscreenShots.h"

class DashboardScreenshot : public OffscreenSuite<CameraScenario> {
  protected:
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        Frames(3);
        return CaptureShot(name);
    }
    // The lit dashboard lamps on screen: their mesh centres, drawn in their own glowing colour.
    int LampsSeen(const engine::Texture2D& shot) {
        engine::Camera* camera = cameras->cameraGame.get();
        int seen = 0;
        for (const game::DashboardLamp& lamp : cab->instruments.lamps) {
            const engine::MeshRenderer* mesh = lamp.mesh.get();
            if (!mesh || !mesh->enabled() || !mesh->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 p = camera->WorldToScreenPoint(mesh->transform()->position());
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= shot.width() || p.y >= shot.height()) continue;
            const engine::Color c = shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
            seen += std::max({c.r, c.g, c.b}) > 0.45f;
        }
        return seen;
    }
    void LookAtTheDashboard() {
        // The game camera off while the level settles: the software renderer draws only what is looked at.
        cameras->cameraGame->SetEnabled(false);
        Seconds(1.0f);
        cameras->cameraGame->SetEnabled(true);
        cameras->SetCam(game::CameraManager::kCockpit);
        // The pictures are of the binnacle: the driving HUD drawn over it is left out.
        for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
            canvas->gameObject()->SetActive(false);
        cab = vehicle->GetComponent<game::Cockpit>();
        ASSERT_NE(cab, nullptr);
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        ASSERT_TRUE(vehicle->engine.isContactOn);
    }

    game::Cockpit* cab = nullptr;
};

TEST_F(DashboardScreenshot, ByDayWithTheKeyOn) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    ASSERT_NO_FATAL_FAILURE(LookAtTheDashboard());
    vehicle->GetComponent<game::VehicleLights>()->SliderLightSwitch(game::LightStatus::Reglamentary);
    auto shot = Shoot("dashboard_day.png");
    ASSERT_TRUE(shot);
    EXPECT_GE(LampsSeen(*shot), 3) << "the bulb check and the position lamp show on the binnacle";
}

TEST_F(DashboardScreenshot, ByNightWithTheLampsOnAndTheHazardsBlinking) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    StartLevel();
    ASSERT_NO_FATAL_FAILURE(LookAtTheDashboard());
    game::DayCycle::Instance()->currentTime = 23.0f;
    if (engine::Light* sun = engine::RenderSettings::sun()) sun->SetIntensity(0.04f);
    engine::RenderSettings::SetAmbientSkyColor({0.03f, 0.04f, 0.07f});
    engine::RenderSettings::SetAmbientEquatorColor({0.02f, 0.02f, 0.03f});
    engine::RenderSettings::SetAmbientGroundColor({0.01f, 0.01f, 0.01f});
    auto* lights = vehicle->GetComponent<game::VehicleLights>();
    lights->SliderLightSwitch(game::LightStatus::Hi);
    lights->TurnLightChangeState(game::LightStatus::Beacon);
    ASSERT_TRUE(RunUntil([&] { return lights->IsOn(game::VehicleLights::kTurnLeft); }, 2.0f));
    auto shot = Shoot("dashboard_night.png");
    ASSERT_TRUE(shot);
    EXPECT_GE(LampsSeen(*shot), 4) << "high beam, position, hazards and the bulb check glow in the dark";
}
