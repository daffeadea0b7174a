// The ground of USA-WEST from the chase camera, as a player drives through its country: the red
// earth and flower beds at home, the dry earth round the roundabout and its flowered island, sand
// with drifted verges in the east, a snowy track up to the quarry and the meadows of the north.

#include <cmath>
#include <cstdio>

#include "LevelScenarioFixture.h"
#include "LevelShots.h"
#include "engine/math/Random.h"
#include "game/control/CamSmoothFollow.h"
#include "game/core/Settings.h"
#include "game/truck/Vehicle.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/VelkorObjectGame.h"

namespace {

class PaintedGroundScreenshot : public LevelPictureScenario {};

// The mean colour of the ground either side of the truck, in the lower part of the picture.
engine::Color GroundColour(const engine::Texture2D& shot) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 330; y < 430; y += 4)
        for (int x = 20; x < 1260; x += 4) {
            if (x > 380 && x < 900) continue;  // the truck and the road ahead
            const engine::Color c = shot.GetPixel(x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    return engine::Color(float(r / n), float(g / n), float(b / n));
}

// Flower beds the level's camera drew in its last picture.
int FlowerBedsInSight() {
    int seen = 0;
    const engine::Camera* camera = LevelCamera();
    auto* map = game::GameMapManager::Existing();
    if (!camera || !map) return 0;
    for (game::VelkorObjectGame* part : map->GetComponentsInChildren<game::VelkorObjectGame>(false))
        if (engine::Transform* beds = part->transform()->Find("contenedor/models/LOD0/flores_LOD0"))
            if (auto* renderer = beds->GetComponent<engine::Renderer>())
                seen += renderer->IsVisibleFrom(camera) ? 1 : 0;
    return seen;
}

TEST_F(PaintedGroundScreenshot, TheChaseCameraSeesEachGroundOfTheMapWithItsVergesAndFlowerBeds) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    player->profile->time = 11.0f;
    // Flower beds are there with the grass setting (the lowest presets leave them out).
    game::Settings::Existing()->graphics.grass = true;
    engine::Random::InitState(7);  // a dry day
    ASSERT_TRUE(StartLevel());
    auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(level && level->currentVehicle);
    Seconds(2.0f);

    struct Place {
        const char* file;
        engine::Vector3 at;                    // map coordinates
        float heading;                         // degrees
        bool flowers;                          // beds in sight
        bool (*ground)(const engine::Color&);  // null: a town, no open ground beside the road
    };
    const Place places[] = {
        // On the yard, just short of the flower beds in front of the house, in red earth.
        {"paint_home.png", engine::Vector3(612, 0.4f, 297), 180, true,
         [](const engine::Color& c) { return c.r > c.g * 1.2f; }},
        // Into the roundabout of Cedar Falls with its island of flowers.
        {"paint_roundabout.png", engine::Vector3(1441.75f, 0.4f, 322), 0, true, nullptr},
        // Sand in the east, its verges drifted over.
        {"paint_sand.png", engine::Vector3(2521.75f, 0.4f, 760), 0, false,
         [](const engine::Color& c) { return c.r > c.b * 1.15f && c.r > 0.45f; }},
        // The snowy track up to the quarry.
        {"paint_snow.png", engine::Vector3(2565, 0.4f, 2160), 90, false,
         [](const engine::Color& c) { return c.b >= c.r * 0.95f && c.g > 0.5f; }},
        // The meadows south of Pine Hollow, gravel verges.
        {"paint_meadow.png", engine::Vector3(361.75f, 0.4f, 1620), 0, false,
         [](const engine::Color& c) { return c.g > c.r && c.g > c.b * 1.2f; }},
    };
    auto* recenter = game::RecenterWorldManager::Existing();
    for (const Place& place : places) {
        SCOPED_TRACE(place.file);
        // Twice: the parts far from where the truck was stream in only once it is there.
        for (int pass = 0; pass < 2; ++pass) {
            const engine::Vector3 world = recenter->mapContainer->TransformPoint(place.at);
            level->currentVehicle->Teleport(world, engine::Vector3(0, place.heading, 0));
            Seconds(1.0f);
        }
        if (auto* follow = game::CamSmoothFollow::Existing()) follow->Snap();
        Seconds(3.0f);
        // What the camera draws is known while it is on.
        if (engine::Camera* camera = LevelCamera()) camera->SetEnabled(true);
        Frames(2);
        const int beds = FlowerBedsInSight();
        auto shot = Shoot(place.file);
        ASSERT_TRUE(shot);
        if (place.flowers) EXPECT_GE(beds, 1) << "flower beds in sight";
        if (!place.ground) continue;
        const engine::Color ground = GroundColour(*shot);
        EXPECT_TRUE(place.ground(ground)) << ground.r << " " << ground.g << " " << ground.b;
    }
}

}  // namespace
