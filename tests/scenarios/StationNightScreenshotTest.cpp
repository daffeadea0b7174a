// A gas station of USA-WEST at night from the chase camera, the rig on its drive: the canopy's
// street light is on and the forecourt is lit. The picture is written under screenshots/.

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CamSmoothFollow.h"
#include "game/world/DayCycle.h"
#include "game/world/RutaLightController.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WeatherManager.h"

class StationNightScreenshot : public LevelPictureScenario {};

TEST_F(StationNightScreenshot, AStationAtNightKeepsItsLampsAndItsZones) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    player->profile->time = 12.0f;
    player->SaveProfile();
    engine::SceneManager::LoadScene("Level");
    ASSERT_TRUE(Until(
        [this] {
            if (engine::Camera* camera = LevelCamera()) camera->SetEnabled(false);
            const game::LevelManager* level = game::LevelManager::Existing();
            return (level && level->readyToPlay) || !returnedWith.empty();
        },
        60.0f));
    ASSERT_TRUE(returnedWith.empty());
    game::DayCycle* day = game::DayCycle::Existing();
    game::WeatherManager* weather = game::WeatherManager::Existing();
    ASSERT_TRUE(day && weather);
    weather->StopAllCoroutines();
    weather->CancelInvoke();
    weather->rainAmount = weather->thunderAmount = 0;
    day->daySpeed = 0;

    auto* builder = game::GameMapManager::Existing();
    ASSERT_TRUE(builder && !builder->gasStations.empty());
    game::EdificioGame* station = nullptr;
    for (const auto& s : builder->gasStations)
        if (s->id == "estacion_servicio_grande") station = s.get();
    ASSERT_NE(station, nullptr);
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    ASSERT_NE(truck, nullptr);
    // On the drive, facing the pumps.
    truck->Teleport(station->transform()->TransformPoint(engine::Vector3(0, 0.6f, -27)),
                    station->transform()->rotation());
    Seconds(1.0f);
    day->SetCurrentTime(23.0f);
    Seconds(6.0f);  // the world settles after the move and recentres
    if (game::CamSmoothFollow* chase = game::CamSmoothFollow::Existing()) chase->Snap();
    auto* lights = station->GetComponent<game::RutaLightController>();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->lightsOn()) << "the station's lamps are on at night";
    EXPECT_TRUE(station->gameObject()->activeInHierarchy());
    auto night = Shoot("station_night.png");
    ASSERT_TRUE(night);
    // The same view with the station's street light switched off: the lamp heads and the warm pools
    // they cast on the forecourt are what goes.
    lights->SetEnabled(false);
    lights->TurnOffLights();
    auto dark = Shoot("station_night_lamps_off.png");
    ASSERT_TRUE(dark);
    auto warm = [](const engine::Texture2D& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const engine::Color c = shot.GetPixel(x, y);
                n += c.r + c.g + c.b > 0.6f && c.r > c.b + 0.12f;
            }
        return n;
    };
    const int on = warm(*night), off = warm(*dark);
    std::printf("station at night: %d warm samples lit, %d with its lamps off\n", on, off);
    EXPECT_GT(on, off + 500) << "the station's lamps light its drive";
}
