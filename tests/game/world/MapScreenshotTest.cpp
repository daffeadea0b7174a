#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "MapPreview.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture2D.h"
#include "tests/OffscreenShots.h"

using namespace game;
using engine::Color;
using engine::Vector3;
using game::test::MapPreview;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kCell = 60;

std::shared_ptr<engine::Texture2D> Shoot(const std::string& file) {
    engine::PlayerLoop::RunFrame(0.05f);
    const auto start = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(0.05f);
    std::printf("%s: a frame in %.2f s\n", file.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return CaptureShot(file);
}

// How many clearly different colours a region shows (coarse buckets): a grey box scene shows few.
int Colours(const engine::Texture2D& shot, int y0, int y1) {
    std::set<int> buckets;
    for (int y = y0; y < y1; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const Color c = shot.GetPixel(x, y);
            buckets.insert(int(c.r * 7.99f) * 64 + int(c.g * 7.99f) * 8 + int(c.b * 7.99f));
        }
    return int(buckets.size());
}

int Count(const engine::Texture2D& shot, bool (*test)(const Color&)) {
    int n = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) n += test(shot.GetPixel(x, y)) ? 1 : 0;
    return n;
}

bool Greenish(const Color& c) {
    return c.g > c.b * 1.1f && c.g >= c.r * 0.9f;
}
bool Greyish(const Color& c) {
    return std::fabs(c.r - c.g) < 0.04f && std::fabs(c.g - c.b) < 0.05f && c.r > 0.12f && c.r < 0.5f;
}

class MapScreenshotTest : public OffscreenSuite<::testing::Test, kWidth, kHeight> {
  protected:
    void SetUp() override {
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        MapPreview::Fresh();
        world_ = MapPreview::ReadWorld("USA-WEST");
        ASSERT_FALSE(world_.rutas.empty()) << "the build writes USA-WEST_Data";
        placed_ = MapPreview::Build(world_);
        MapPreview::Daylight();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    SaveEscenario world_;
    int placed_ = 0;
};

TEST_F(MapScreenshotTest, TopDownTheWholeMapShowsRoadsTownsAndCountry) {
    EXPECT_EQ(placed_, world_.PartCount());
    // 12 km square: its middle, from high enough to see it all.
    engine::Camera* camera = MapPreview::Eye(Vector3(6000, 9000, 6000), Vector3(6000, 0, 6000.01f));
    camera->transform()->LookAt(Vector3(6000, 0, 6000), Vector3(0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetFarClipPlane(10000);
    camera->SetOrthographicSize(6050);
    engine::RenderSettings::SetFog(false);
    // The overview is a still of the whole map at full detail: from this height every site and
    // tree group would show its coarse mesh.
    engine::QualitySettings::SetLodBias(100);
    auto shot = Shoot("world_usa_west_top.png");
    engine::QualitySettings::SetLodBias(1);
    ASSERT_TRUE(shot);
    EXPECT_GT(Count(*shot, Greenish), 10000);  // the country
    EXPECT_GT(Count(*shot, Greyish), 300);     // the roads
    // Grounds, towns, roads and the soft shading of rolling hills (no longer stamped round bumps).
    EXPECT_GT(Colours(*shot, 0, kHeight), 50);
}

TEST_F(MapScreenshotTest, FromRoadLevelTheStreetsStationsTollAndYardLookBuilt) {
    struct View {
        const char* file;
        Vector3 eye, target;
    };
    // Cells of the shipped description: Redrock's main street, the highway station at (12, 19),
    // the toll plaza at (16, 18) and the interstate depot at (36, 19).
    const View views[] = {
        {"world_city_street.png", Vector3(6 * kCell - 75, 2.0f, 6 * kCell - 1.75f),
         Vector3(6 * kCell + 40, 3.0f, 6 * kCell + 6)},
        {"world_gas_station.png", Vector3(12 * kCell - 16, 2.5f, 19 * kCell - 30),
         Vector3(12 * kCell + 4, 2.0f, 19 * kCell + 4)},
        {"world_highway_toll.png", Vector3(16 * kCell - 95, 2.2f, 18 * kCell + 7.4f),
         Vector3(16 * kCell, 3.0f, 18 * kCell + 2)},
        {"world_logistics_yard.png", Vector3(36 * kCell - 16, 3.5f, 19 * kCell - 27),
         Vector3(36 * kCell + 4, 4.0f, 19 * kCell + 20)},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.file);
        engine::Camera* camera = MapPreview::Eye(view.eye, view.target);
        auto shot = Shoot(view.file);
        ASSERT_TRUE(shot);
        // Sky above, a built and planted scene below; not a few flat boxes.
        const Color top = shot->GetPixel(kWidth / 2, kHeight - 4);
        EXPECT_GT(top.b, top.r) << "sky at the top";
        EXPECT_GT(Colours(*shot, 0, kHeight / 2), 40);
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

// The grown map from the road and the air: up the pass's 7 % grades to the hairpin, down the
// downtown quarter's street of Coyote Springs, onto the interstate's middle interchange and over
// the hills round the pass.
TEST_F(MapScreenshotTest, ThePassTheDowntownStreetAndTheInterchangeLookBuilt) {
    struct View {
        const char* file;
        Vector3 eye, target;
    };
    const View views[] = {
        {"world_pass_grade_to_hairpin.png", Vector3(60 * kCell + 1.75f, 4.0f, 170 * kCell - 30),
         Vector3(60 * kCell + 22, 9.0f, 173 * kCell + 5)},
        {"world_downtown_street.png", Vector3(100 * kCell - 75, 2.0f, 6 * kCell - 1.75f),
         Vector3(100 * kCell + 40, 4.0f, 6 * kCell + 6)},
        {"world_interchange_from_above.png", Vector3(100 * kCell, 190, 100 * kCell - 190),
         Vector3(100 * kCell, 0, 100 * kCell)},
        // The hill country round the pass, the ground rising from the roads.
        {"world_pass_country_from_above.png", Vector3(48 * kCell, 120, 160 * kCell),
         Vector3(60 * kCell, 10, 172 * kCell)},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.file);
        engine::Camera* camera = MapPreview::Eye(view.eye, view.target);
        auto shot = Shoot(view.file);
        ASSERT_TRUE(shot);
        EXPECT_GT(Colours(*shot, 0, kHeight), 40);
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

// The second quarters of the first map's six towns, down the side street to the crossing and from
// above: built streets and houses where the towns were one block before.
TEST_F(MapScreenshotTest, TheFirstTownsSecondQuartersLookBuiltFromTheStreetAndFromAbove) {
    struct Quarter {
        const char* town;
        int x, z;      // centre cell
        float street;  // the side street's way from the crossing: +1 east, -1 west
    };
    const Quarter quarters[] = {{"redrock", 6, 9, -1},      {"cedar_falls", 24, 9, 1}, {"mesa_blanca", 42, 9, -1},
                                {"pine_hollow", 6, 33, -1}, {"silver_gulch", 24, 27, 1}, {"dustwater", 42, 27, 1}};
    for (const Quarter& quarter : quarters) {
        const Vector3 centre(quarter.x * kCell, 0, quarter.z * kCell);
        const std::string street = std::string("world_quarter_") + quarter.town + "_street.png";
        const std::string above = std::string("world_quarter_") + quarter.town + "_above.png";
        SCOPED_TRACE(quarter.town);
        // Along the side street in its right-hand lane, the crossing ahead.
        const float w = quarter.street;
        engine::Camera* camera =
            MapPreview::Eye(centre + Vector3(w * 75, 2.0f, w * 1.75f), centre + Vector3(-w * 40, 3.0f, -w * 6));
        auto shot = Shoot(street);
        ASSERT_TRUE(shot);
        const Color top = shot->GetPixel(kWidth / 2, kHeight - 4);
        EXPECT_GT(top.b, top.r) << "sky at the top";
        EXPECT_GT(Colours(*shot, 0, kHeight / 2), 40) << "houses along the street";
        engine::Object::DestroyImmediate(camera->gameObject());
        // From above the quarter's streets cross among its blocks: asphalt, and more than grass.
        camera = MapPreview::Eye(centre + Vector3(0, 140, -140), centre);
        shot = Shoot(above);
        ASSERT_TRUE(shot);
        EXPECT_GT(Colours(*shot, 0, kHeight), 40);
        EXPECT_GT(Count(*shot, Greyish), kWidth * kHeight / 16 / 40) << "streets in sight";
        EXPECT_LT(Count(*shot, Greenish), kWidth * kHeight / 16 * 3 / 4) << "not open country";
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

// Pixels bright and close to white or yellow in the middle of the picture: sign letters.
int Letters(const engine::Texture2D& shot) {
    int n = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 2)
        for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 2) {
            const Color c = shot.GetPixel(x, y);
            n += c.r > 0.7f && c.g > 0.65f ? 1 : 0;
        }
    return n;
}

TEST_F(MapScreenshotTest, RoadSignsReadTheTownsNamesAndTheExitsNumbers) {
    // In front of the first town sign and the first exit gantry of the shipped map.
    const SaveCartel* town = nullptr;
    const SaveCartel* gantry = nullptr;
    for (const SaveCartel& sign : world_.carteles) {
        if (!town && sign.gamePrefab == "cartel_ruta_dos") town = &sign;
        if (!gantry && sign.gamePrefab == "cartel_autopista") gantry = &sign;
    }
    ASSERT_NE(town, nullptr);
    ASSERT_NE(gantry, nullptr);
    EXPECT_FALSE(world_.regiones.empty());
    struct View {
        const char* file;
        const SaveCartel* sign;
        float back, height, aim;
    };
    const View views[] = {{"world_sign_town.png", town, 7.0f, 2.0f, 2.0f},
                          {"world_sign_exit.png", gantry, 16.0f, 3.0f, 6.0f}};
    for (const View& view : views) {
        SCOPED_TRACE(view.file);
        // Signs face -Z of their own frame.
        const Vector3 front = engine::Quaternion::Euler(view.sign->eulerRot) * Vector3(0, 0, -1);
        const Vector3 aim = view.sign->pos + Vector3(0, view.aim, 0);
        engine::Camera* camera =
            MapPreview::Eye(view.sign->pos + front * view.back + Vector3(0, view.height, 0), aim, 45);
        auto shot = Shoot(view.file);
        ASSERT_TRUE(shot);
        EXPECT_GT(Letters(*shot), 150) << "no letters on the sign";
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(MapScreenshotTest, AtNightTheLampsOfALitStreetLightTheRoad) {
    // The street lights as the light controller switches them at dusk, the sun down.
    engine::RenderSettings::sun()->SetIntensity(0.05f);
    engine::RenderSettings::SetAmbientSkyColor({0.05f, 0.06f, 0.1f});
    engine::RenderSettings::SetAmbientEquatorColor({0.04f, 0.04f, 0.05f});
    engine::RenderSettings::SetAmbientGroundColor({0.02f, 0.02f, 0.02f});
    engine::RenderSettings::SetFogColor({0.05f, 0.06f, 0.09f});
    // Towards the lit crossing in the middle of Redrock.
    engine::Camera* camera = MapPreview::Eye(Vector3(6 * kCell - 32, 3.0f, 6 * kCell - 1.75f),
                                             Vector3(6 * kCell + 10, 0.0f, 6 * kCell));
    if (auto sky = engine::RenderSettings::skybox()) sky->SetFloat("_Exposure", 0.15f);
    MapPreview::StreetLights(false);
    Shoot("world_city_night_unlit.png");  // the ambient light follows the sky over a frame or two
    auto dark = Shoot("world_city_night_unlit.png");
    EXPECT_GT(MapPreview::StreetLights(true), 0);
    auto lit = Shoot("world_city_night.png");
    ASSERT_TRUE(dark && lit);
    float before = 0, after = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            before += dark->GetPixel(x, y).grayscale();
            after += lit->GetPixel(x, y).grayscale();
        }
    EXPECT_GT(after, before * 1.15f) << "the street is no brighter with its lamps on";
    engine::Object::DestroyImmediate(camera->gameObject());
}

}  // namespace
