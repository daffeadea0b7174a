// The coupled rig at night seen from behind: the truck's and the trailer's lamps lit with the low beam,
// the brake held and the hazards on. The picture is written under screenshots/.

#include <cstdio>

#include "TrailerScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "game/app/DriveTestScene.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/VehicleLights.h"
#include "game/world/DayCycle.h"
#include "tests/OffscreenShots.h"

// Builds the drive-test scene with a coupled trailer, turns it to night, switches the lamps on and
// counts coloured pixels in a picture taken from behind. Coupling comes first, then darkness,
// engine and lamps, and the camera last, placed from the trailer's final position. The cockpit's
// blink flag times the shot, because the hazards are lit only half of the time.
class LampsNightScreenshot : public OffscreenSuite<TrailerScenario> {
  protected:
    // Night over the drive-test level: a faint moon and a dark sky.
    static void MakeNight() {
        game::DayCycle::Instance()->currentTime = 23.0f;
        // A scene without a sun is accepted; then only the ambient and fog colours darken it.
        if (engine::Light* sun = engine::RenderSettings::sun()) {
            sun->SetIntensity(0.04f);
            sun->SetColor({0.55f, 0.62f, 0.85f});
        }
        engine::RenderSettings::SetAmbientSkyColor({0.03f, 0.04f, 0.07f});
        engine::RenderSettings::SetAmbientEquatorColor({0.02f, 0.02f, 0.03f});
        engine::RenderSettings::SetAmbientGroundColor({0.01f, 0.01f, 0.01f});
        engine::RenderSettings::SetFogColor({0.02f, 0.02f, 0.04f});
    }
};

TEST_F(LampsNightScreenshot, TheRigsLampsAtNightFromBehind) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), kTractor);
    vehicle = engine::FindObjectOfType<game::Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    AttachScript();
    const engine::Vector3 pin = TriggerAtSpawn(*vehicle, 0.0f, 0.0f);
    // The trailer is placed by its origin, which lies the kingpin's height below the pin, so that
    // height is subtracted to bring its kingpin to the truck's coupling point.
    ASSERT_NE(LoadTrailer(kCurtain, pin - engine::Vector3(0, game::TrailerTemplates::kKingpinHeight, 0), 0.0f,
                          24000),
              nullptr);
    engine::Camera* game = engine::Camera::main();
    ASSERT_NE(game, nullptr);
    // The game's own camera is switched off so that the picture comes from the rear camera made
    // below.
    game->SetEnabled(false);
    Seconds(3.0f);
    ASSERT_EQ(trailer->status, game::ConnectionStatus::Connected);
    MakeNight();
    ASSERT_TRUE(StartEngine());
    auto* lights = vehicle->GetComponent<game::VehicleLights>();
    ASSERT_NE(lights, nullptr);
    lights->SliderLightSwitch(game::LightStatus::Lo);
    lights->TurnLightChangeState(game::LightStatus::Beacon);
    input->held.brakeInput = 1.0f;
    auto* cab = vehicle->GetComponent<game::Cockpit>();
    ASSERT_TRUE(RunUntil([&] { return cab->blink2On; }, 2.0f));
    Frames(1);
    auto* trailerLamps = trailer->GetComponent<game::TrailerLights>();
    ASSERT_NE(trailerLamps, nullptr);
    // Checks the lamp's state before any drawing, so a failure here points to the lamp logic and
    // not to the picture.
    ASSERT_TRUE(trailerLamps->IsOn(game::TrailerLights::kBrake));

    // A camera a few metres behind and above the trailer's tail.
    engine::GameObject* eye = engine::GameObject::Create("NightEye");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetFarClipPlane(400.0f);
    camera->SetDepth(50.0f);
    camera->SetBackgroundColor({0.02f, 0.02f, 0.04f});
    const engine::Vector3 at = trailer->transform()->position();
    const engine::Vector3 back = trailer->transform()->forward() * -1.0f;
    eye->transform()->SetPosition(at + back * 20.0f + engine::Vector3(2.5f, 3.0f, 0.0f));
    eye->transform()->LookAt(at + engine::Vector3(0, 1.0f, 0));
    // The hazards stay in their lit half while the frames are drawn.
    ASSERT_TRUE(RunUntil([&] { return !cab->blink2On; }, 2.0f));
    // Waiting for dark and then for lit catches the start of a lit half, leaving nearly all of it
    // for the frame and the capture. Waiting for lit alone could end just before the lamps go out.
    ASSERT_TRUE(RunUntil([&] { return cab->blink2On; }, 2.0f));
    Frames(1);
    auto shot = CaptureShot("lamps_night_rear.png");
    ASSERT_TRUE(shot);
    int red = 0, amber = 0, dark = 0;
    for (int x = 0; x < shot->width(); x += 2)
        for (int y = 0; y < shot->height(); y += 2) {
            const engine::Color c = shot->GetPixel(x, y);
            red += c.r > 0.55f && c.g < 0.3f && c.b < 0.3f;
            // Green separates the two colours: red needs less than 0.3 and amber more than 0.3, so
            // no pixel counts as both.
            amber += c.r > 0.7f && c.g > 0.3f && c.g < 0.75f && c.b < 0.3f;
            dark += c.r + c.g + c.b < 0.3f;
        }
    std::printf("lit red %d, amber %d, dark %d\n", red, amber, dark);
    EXPECT_GT(red, 20) << "the brake and tail lamps glow";
    EXPECT_GT(amber, 4) << "the hazards glow";
    // Every second column and row is sampled, a quarter of the picture, so an eighth of all pixels
    // means half of the samples. At 1280 x 720 that is over 115,200 dark ones among 230,400.
    EXPECT_GT(dark, shot->width() * shot->height() / 8) << "it is night";
}
