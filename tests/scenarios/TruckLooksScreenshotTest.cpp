// The truck's looks as the player sees them on the test ground: exhaust smoke under load, rain on the
// windscreen with the wipers, a skin on the cab, worn tyres and dust on the dirt road. Each picture is
// written to screenshots/ and compared with the same view without the look, which must differ.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TruckScenarioFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "game/app/DriveTestScene.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/presentation/Drop.h"
#include "game/presentation/SkinPictureReader.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/world/WeatherManager.h"
#include "tests/OffscreenShots.h"

namespace {

constexpr const char* kTractor = "Kordane_K420";

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Mean brightness difference of two pictures over a part of them (pixels, rows from the top),
// every other pixel.
float Difference(const engine::Texture2D& a, const engine::Texture2D& b, int x0 = 0, int y0 = 0,
                 int x1 = 1280, int y1 = 720) {
    float sum = 0.0f;
    int count = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++count) {
            const int row = a.height() - 1 - y;
            sum += std::fabs(Luma(a.GetPixel(x, row)) - Luma(b.GetPixel(x, row)));
        }
    return count ? sum / static_cast<float>(count) : 0.0f;
}

}  // namespace

class TruckLooksScreenshot : public OffscreenSuite<TruckScenario> {
  protected:
    void TearDown() override {
        game::SkinPictureReader::SetSkinsFolderForTests({});
        TruckScenario::TearDown();
    }

    // The drive-test scene with its truck under a script, the level cameras still and the HUD off.
    game::Vehicle* Scene() {
        game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), kTractor);
        vehicle = engine::FindObjectOfType<game::Vehicle>();
        if (!vehicle) return nullptr;
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.throttleType = game::InputType::Analog;
        input->held.brakeType = game::InputType::Analog;
        input->held.gearboxMode = game::GearboxMode::Auto;
        vehicle->SetInputSource(input);
        if (auto* chase = game::CamSmoothFollow::Existing()) chase->SetEnabled(false);
        if (auto* cameras = game::CameraManager::Existing()) cameras->SetEnabled(false);
        for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
            canvas->gameObject()->SetActive(false);
        Seconds(3.0f);
        return vehicle;
    }

    // A view from `offset` in the truck's own frame toward `target` in the same frame.
    std::shared_ptr<engine::Texture2D> Shot(const engine::Vector3& offset, const engine::Vector3& target,
                                            float fov) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return nullptr;
        const engine::Transform* t = vehicle->transform();
        camera->transform()->SetPosition(t->TransformPoint(offset));
        camera->transform()->LookAt(t->TransformPoint(target));
        camera->SetFieldOfView(fov);
        Frames(2);
        return engine::Graphics::CaptureScreen();
    }

    static void Save(const engine::Texture2D& shot, const char* name) { SaveShot(shot, name); }

    // The test ground's open air with a truck at (x, z) under a script: sky, sun and a camera.
    game::Vehicle* OpenAir(float x, float z) {
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
        engine::RenderSettings::SetAmbientSkyColor({0.52f, 0.60f, 0.72f});
        engine::RenderSettings::SetAmbientEquatorColor({0.45f, 0.47f, 0.47f});
        engine::RenderSettings::SetAmbientGroundColor({0.25f, 0.24f, 0.22f});
        auto sky = engine::Material::Create("Skybox", "Sky");
        sky->SetColor("_SkyColor", {0.28f, 0.50f, 0.84f});
        sky->SetColor("_HorizonColor", {0.74f, 0.80f, 0.86f});
        engine::RenderSettings::SetSkybox(sky);
        auto* sun =
            engine::GameObject::Create("Sun")->AddComponent<engine::Light>(engine::LightType::Directional);
        sun->transform()->SetEulerAngles({42, 35, 0});
        sun->SetIntensity(1.1f);
        engine::RenderSettings::SetSun(sun);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>()->SetFarClipPlane(1500.0f);
        return Spawn(kTractor, x, z);
    }

    game::VehicleVisuals* Visuals() { return vehicle->GetComponent<game::VehicleVisuals>(); }
};

TEST_F(TruckLooksScreenshot, ExhaustSmokeUnderLoad) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NE(Scene(), nullptr);
    ASSERT_TRUE(StartEngine());
    input->held.throttleInput = 1.0f;
    Seconds(2.0f);
    game::VehicleVisuals* visuals = Visuals();
    engine::ParticleSystem* smoke = visuals->exhaustSmoke.at(0).particleSystem.get();
    EXPECT_GT(smoke->particleCount(), 20);
    input->held.throttleInput = 0.0f;
    const engine::Vector3 eye(-7.0f, 5.0f, -9.0f), stack(0.8f, 6.0f, -1.5f);
    auto loaded = Shot(eye, stack, 45.0f);
    ASSERT_TRUE(loaded);
    Save(*loaded, "truck_exhaust_smoke.png");
    smoke->Clear();
    smoke->emission().SetEnabled(false);
    visuals->isExhaustSmokeEnabledInProfile = false;
    auto clean = Shot(eye, stack, 45.0f);
    ASSERT_TRUE(clean);
    // Above the stack, in the middle of the picture.
    const float smokeShows = Difference(*loaded, *clean, 440, 0, 840, 420);
    std::printf("exhaust smoke changes the sky above the stack by %.4f\n", smokeShows);
    // Without smoke the two pictures are the same (0); a plume over the stack changes about 1 % of
    // the sky, a little less or more with the compiler's rounding of the particles.
    EXPECT_GT(smokeShows, 0.005f) << "the smoke should show";
}

TEST_F(TruckLooksScreenshot, RainOnTheWindscreenWithTheWipers) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NE(Scene(), nullptr);
    const engine::Vector3 eye(-1.6f, 3.1f, 6.4f), glass(0.0f, 2.9f, 1.4f);
    auto dry = Shot(eye, glass, 40.0f);
    ASSERT_TRUE(dry);
    game::WeatherManager::Instance()->rainAmount = game::WeatherManager::Instance()->finalRainAmount = 1.0f;
    vehicle->engine.isContactOn = true;
    game::VehicleVisuals* visuals = Visuals();
    visuals->wipers.mode = game::WipersMode::LowSpeed;
    Seconds(4.0f);
    ASSERT_TRUE(RunUntil(
        [&] {
            return visuals->wipers.position > 45.0f && visuals->wipers.status == game::WipersStatus::Down;
        },
        4.0f));
    auto wet = Shot(eye, glass, 40.0f);
    ASSERT_TRUE(wet);
    Save(*wet, "truck_rain_wipers.png");
    EXPECT_GT(visuals->windshield.accumRainOnWindshield, 30.0f);
    std::printf("rain changes the windscreen by %.4f\n", Difference(*wet, *dry));
    // A dry glass against itself differs by 0; the drops and the raised arms change about 0.35 %.
    EXPECT_GT(Difference(*wet, *dry), 0.0025f) << "water, drops and the raised arm should show";
}

TEST_F(TruckLooksScreenshot, ASkinOnTheCab) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const char* tmp = std::getenv("HV_TEST_TMP");
    const auto folder = std::filesystem::path(tmp ? tmp : "/tmp") / "looks-shot-skins" / "cab";
    std::filesystem::create_directories(folder);
    game::SkinPictureReader::SetSkinsFolderForTests(folder.string());
    // A player's picture: a sunset of bands with a bold chevron.
    auto picture = engine::Texture2D::Create(256, 256, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float v = y / 255.0f;
            engine::Color c(0.95f, 0.35f + 0.5f * v, 0.1f + 0.2f * v, 1);
            if (std::abs((x - 128) - (y - 128) / 2) < 14 || std::abs((x - 128) + (y - 128) / 2) < 14)
                c = engine::Color(0.1f, 0.1f, 0.35f, 1);
            picture->SetPixel(x, y, c);
        }
    const std::string path = (folder / "sunset.png").string();
    engine::Files::WriteAllBytes(path, picture->EncodeToPNG());
    ASSERT_NE(Scene(), nullptr);
    const engine::Vector3 eye(-7.5f, 3.4f, 6.5f), cab(0.0f, 2.4f, 0.3f);
    auto stock = Shot(eye, cab, 40.0f);
    ASSERT_TRUE(stock);
    Visuals()->LoadJPGSkin(path, game::SkinType::Body);
    ASSERT_TRUE(Visuals()->skins.isBodyModded);
    auto skinned = Shot(eye, cab, 40.0f);
    ASSERT_TRUE(skinned);
    Save(*skinned, "truck_cab_skin.png");
    std::printf("the skin changes the cab by %.4f\n", Difference(*skinned, *stock));
    EXPECT_GT(Difference(*skinned, *stock), 0.01f);
}

TEST_F(TruckLooksScreenshot, WornTyres) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NE(Scene(), nullptr);
    // Low, ahead of the front wheel: the tread shows.
    const engine::Vector3 eye(-1.9f, 0.55f, 2.3f), wheel(-1.0f, 0.45f, 0.0f);
    auto fresh = Shot(eye, wheel, 35.0f);
    ASSERT_TRUE(fresh);
    // Front tyre bald, the rear ones half worn.
    vehicle->chasis.axles[0].leftWheel.WearTyre(95.0f);
    for (size_t i = 1; i < vehicle->chasis.axles.size(); ++i)
        vehicle->chasis.axles[i].leftWheel.WearTyre(60.0f);
    Frames(1);
    Visuals()->StartSetWheelsUVMeshes();
    Frames(6);
    auto worn = Shot(eye, wheel, 35.0f);
    ASSERT_TRUE(worn);
    Save(*worn, "truck_worn_tyres.png");
    Save(*fresh, "truck_new_tyres.png");
    std::printf("wear changes the tyre by %.4f\n", Difference(*worn, *fresh));
    EXPECT_GT(Difference(*worn, *fresh), 0.002f);
}

TEST_F(TruckLooksScreenshot, DustOnADirtRoad) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ASSERT_NE(Scene(), nullptr);
    // Onto the dirt road; the test has no bootstrap manager to wake the truck after the move.
    vehicle->Teleport(engine::Vector3(-90.0f, 0.05f, 40.0f), engine::Vector3::zero());
    vehicle->ActivateAutoPhysicsChecker(false);
    vehicle->ActivatePhysicAndWheels(true);
    Seconds(1.0f);
    ASSERT_TRUE(StartEngine());
    input->Press(Request::GearUp);
    Frames(2);
    input->held.throttleInput = 0.8f;
    const bool reached = RunUntil([&] { return Speed() >= 25.0f; }, 30.0f);
    const engine::Vector3 at = vehicle->transform()->position();
    ASSERT_TRUE(reached) << "at " << Speed() << " km/h, (" << at.x << ", " << at.z << ") kinematic "
                         << vehicle->rb->isKinematic() << " rpm " << vehicle->engine.engineRPM << " gear "
                         << vehicle->gearBox.currentGear << " on " << vehicle->engine.isOn;
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 0.4f;
    Seconds(1.5f);
    game::VehicleVisuals* visuals = Visuals();
    int dust = 0;
    for (const game::Dust& d : visuals->rimDust.dust)
        dust += d.particleSystem ? d.particleSystem->particleCount() : 0;
    EXPECT_GT(dust, 30) << "the wheels on the dirt road raise dust";
    const engine::Vector3 eye(-9.0f, 3.5f, -16.0f), rear(0.0f, 1.0f, -5.0f);
    auto dusty = Shot(eye, rear, 50.0f);
    ASSERT_TRUE(dusty);
    Save(*dusty, "truck_dust_dirt_road.png");
    for (game::Dust& d : visuals->rimDust.dust) d.particleSystem->Clear();
    visuals->isRimDustEnabledInProfile = false;
    auto clear = Shot(eye, rear, 50.0f);
    ASSERT_TRUE(clear);
    std::printf("dust changes the picture by %.4f\n", Difference(*dusty, *clear));
    EXPECT_GT(Difference(*dusty, *clear), 0.004f);
}
