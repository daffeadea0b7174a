// The navigator as the player uses it on USA-WEST: the key turned, the truck on the road, the GPS
// routes to the job's loading yard; the cab's GPS screen and the full-screen map show the route.

#include <cstdio>

#include "LevelShots.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CameraManager.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/RoadMapPainter.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"
#include "game/world/RecenterWorldManager.h"

namespace {

// Share of the picture's pixels near the route's colour.
float RouteShare(const engine::Texture2D& shot) {
    const engine::Color route = game::RoadMapPainter::RouteColour();
    int n = 0, all = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2, ++all) {
            const engine::Color c = shot.GetPixel(x, y);
            n += std::abs(c.r - route.r) < 0.12f && std::abs(c.g - route.g) < 0.12f &&
                 std::abs(c.b - route.b) < 0.12f;
        }
    return float(n) / float(all);
}

}  // namespace

class NavigationScreenshot : public LevelPictureScenario {};

TEST_F(NavigationScreenshot, TheGpsRoutesToTheLoadingYardOnTheCabScreenAndTheMap) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    ASSERT_TRUE(StartLevel());
    game::LevelManager* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    ASSERT_TRUE(truck);
    game::GPS* gps = game::GPS::OfLevelTruck();
    ASSERT_TRUE(gps);
    EXPECT_FALSE(gps->isOn);
    truck->engine.isContactOn = true;  // the key turned: the navigator comes on
    Seconds(0.2f);
    EXPECT_TRUE(gps->isOn);
    // Out of the yard onto the road, as the player drives: the truck stands on a road node.
    const game::RoadGraph& graph = game::GameMapManager::Instance()->roadGraph;
    game::AStarNode* road = graph.NearestNode(truck->transform()->position(), 200, true);
    ASSERT_TRUE(road);
    engine::Vector3 along(0, 0, 1);
    if (!road->connections.empty() && road->connections.front())
        along = road->connections.front()->transform()->position() - road->transform()->position();
    const float yaw = std::atan2(along.x, along.z) * 57.29578f;
    truck->Teleport(road->transform()->position() + engine::Vector3(0, 0.6f, 0), engine::Vector3(0, yaw, 0));
    Seconds(1.0f);
    ASSERT_TRUE(gps->currentNode) << "the truck met a road node";
    gps->OnClickGoToJob();
    ASSERT_FALSE(gps->completePath.empty()) << gps->statusText;
    EXPECT_TRUE(gps->statusText.ends_with(" km") || gps->statusText.ends_with(" m")) << gps->statusText;
    std::printf("GPS: %s over %zu nodes\n", gps->statusText.c_str(), gps->completePath.size());
    Seconds(0.5f);

    // The cab's GPS screen from the driver's seat, and the screen's own picture.
    game::CameraManager::Instance()->SetCam(game::CameraManager::kCockpit);
    Seconds(0.5f);
    auto* screen = truck->GetComponent<game::GpsScreen>();
    ASSERT_TRUE(screen && screen->painter());
    screen->Redraw();
    EXPECT_GT(screen->painter()->Share(game::RoadMapPainter::RouteColour()), 0.005f)
        << "the route is on the screen";
    SaveShot(*screen->painter()->texture(), "gps_screen_picture.png");
    auto cab = Shoot("gps_cab_seat.png");
    ASSERT_TRUE(cab);
    EXPECT_GT(RouteShare(*cab), 0.0005f) << "the route shows on the cab's screen";

    // The full-screen map: the whole route from the truck to the yard.
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_TRUE(hud);
    hud->ShowPanelMap(true);
    game::MapViewer* map = game::MapViewer::Existing();
    ASSERT_TRUE(map && map->isOpen);
    // Zooming stops at the lowest view; the map opens over the whole route again.
    for (int i = 0; i < 20; ++i) map->ZoomIn();
    EXPECT_EQ(map->height, map->zoomInMax);
    hud->ShowPanelMap(false);
    hud->ShowPanelMap(true);
    EXPECT_GT(map->height, map->zoomInMax);
    auto shot = Shoot("map_viewer_route.png", nullptr, /*world=*/false);
    ASSERT_TRUE(shot);
    EXPECT_GT(RouteShare(*shot), 0.002f) << "the route shows on the map";

    // A mouse drag pans (the map follows the pointer), the wheel zooms out; opening again centres
    // on the truck whatever the last pan.
    const engine::Vector3 opened = map->camera;
    const float openedHeight = map->height;
    auto mouse = std::make_shared<engine::ScriptedInput>();
    const int64_t now = engine::Time::frameCount();
    mouse->AtFrame(now + 1).MouseMove({640, 360}).MouseButton(0, true);
    mouse->AtFrame(now + 2).MouseMove({740, 300});
    mouse->AtFrame(now + 3).MouseButton(0, false);
    mouse->AtFrame(now + 4).Scroll({0, -1});
    engine::Input::AddBackend(mouse);
    Frames(6);
    engine::Input::RemoveBackend(mouse);
    EXPECT_LT(map->camera.x, opened.x - 10) << "dragged right: the view moves west";
    EXPECT_GT(map->camera.z, opened.z + 5) << "dragged down: the view moves north";
    EXPECT_GT(map->height, openedHeight) << "the wheel turned back zooms out";
    hud->ShowPanelMap(false);
    EXPECT_FALSE(map->isOpen);
    hud->ShowPanelMap(true);
    EXPECT_NEAR(map->camera.x, opened.x, 1.0f);
    EXPECT_NEAR(map->camera.z, opened.z, 1.0f);
    hud->ShowPanelMap(false);
}

// On the way to the first job's yard east along the interstate, the route goes round the
// roundabout the way its ring runs and takes the on-ramp of the eastbound carriageway: the cab's
// screen shows both as the truck comes to them.
TEST_F(NavigationScreenshot, TheRouteGoesRoundTheRoundaboutItsWayAndUpTheRampOntoTheHighway) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const game::SaveEscenario world = ReadWorld("USA-WEST");
    engine::Vector3 roundabout, interchange;
    for (const game::SaveRuta& ruta : world.rutas)
        if (ruta.gamePrefab == "ruta_rotonda") roundabout = ruta.pos;
    // The interchange nearest the roundabout, the one the way east meets: the map has others.
    float nearest = 1e9f;
    for (const game::SaveRuta& ruta : world.rutas)
        if (ruta.gamePrefab == "autopista_enlace" && engine::Vector3::Distance(ruta.pos, roundabout) < nearest) {
            nearest = engine::Vector3::Distance(ruta.pos, roundabout);
            interchange = ruta.pos;
        }
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    ASSERT_TRUE(StartLevel());
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    game::GPS* gps = game::GPS::OfLevelTruck();
    ASSERT_TRUE(truck && gps);
    truck->engine.isContactOn = true;
    const auto* recenter = game::RecenterWorldManager::Existing();
    auto world_ = [&](const engine::Vector3& map) {
        return recenter ? map - recenter->virtualTruckPosition : map;
    };
    auto mapOf = [&](const engine::Vector3& at) { return recenter ? at + recenter->virtualTruckPosition : at; };
    auto shootScreen = [&](const char* file) {
        game::CameraManager::Instance()->SetCam(game::CameraManager::kCockpit);
        Seconds(0.5f);
        auto* screen = truck->GetComponent<game::GpsScreen>();
        ASSERT_TRUE(screen && screen->painter());
        screen->Redraw();
        EXPECT_GT(screen->painter()->Share(game::RoadMapPainter::RouteColour()), 0.005f) << file;
        SaveShot(*screen->painter()->texture(), file);
    };

    // In the northbound lane of the road south of the roundabout.
    truck->Teleport(world_(roundabout + engine::Vector3(1.75f, 0.6f, -26)), engine::Vector3(0, 0, 0));
    Seconds(1.0f);
    ASSERT_TRUE(gps->currentNode);
    gps->OnClickGoToJob();
    ASSERT_FALSE(gps->completePath.empty()) << gps->statusText;
    // Round the ring anticlockwise (seen from above), then a ramp of the interchange.
    int roundTheRing = 0, onARamp = 0;
    for (std::size_t i = 0; i + 1 < gps->completePath.size(); ++i) {
        const engine::Vector3 a = mapOf(gps->completePath[i]->transform()->position()) - roundabout;
        const engine::Vector3 b = mapOf(gps->completePath[i + 1]->transform()->position()) - roundabout;
        if (std::fabs(a.magnitude() - 16) < 0.5f && std::fabs(b.magnitude() - 16) < 0.5f) {
            ++roundTheRing;
            EXPECT_GT(a.x * b.z - a.z * b.x, 0) << "clockwise round the ring";
        }
        const game::AStarNode* node = gps->completePath[i].get();
        const engine::Vector3 there = mapOf(node->transform()->position());
        onARamp += !node->onHighway && !node->canBeChoosenByCheckpoint && !node->isEnd &&
                   std::fabs(there.x - interchange.x) < 90 && std::fabs(there.z - interchange.z) < 150;
    }
    EXPECT_GT(roundTheRing, 3) << "the route goes round the roundabout";
    EXPECT_GT(onARamp, 5) << "the route takes a ramp";
    Seconds(0.5f);
    shootScreen("gps_screen_roundabout.png");

    // At the interchange's junction south of the highway, heading north to the ramp.
    truck->Teleport(world_(interchange + engine::Vector3(1.75f, 0.6f, -128)), engine::Vector3(0, 0, 0));
    Seconds(1.0f);
    EXPECT_FALSE(gps->completePath.empty());
    shootScreen("gps_screen_ramp.png");
}
