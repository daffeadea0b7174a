// The full-screen map as the player opens it on USA-WEST, at home and beside several towns: it
// opens on the truck, in the middle of the screen; its title has a band of its own that covers no
// map; the town names stand beside the roads, never over them.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "LevelShots.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/RoadMapPainter.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/AStarNode.h"
#include "game/world/RoadGraph.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Box = game::RoadMapPainter::Box;

// A UI object's rectangle on the screen.
Box OnScreen(const engine::Component& c) {
    const auto* rect = static_cast<const engine::RectTransform*>(c.transform());
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector3& p : rect->GetWorldCorners()) {
        box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// The centre of the pixels of the truck's marker in the map's picture; none when it is not drawn.
std::optional<Vector2> MarkerCentre(const engine::Texture2D& picture) {
    const engine::Color truck(0.95f, 0.30f, 0.12f);
    double x = 0, y = 0;
    int n = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const engine::Color c = picture.GetPixel(px, py);
            if (std::abs(c.r - truck.r) < 0.06f && std::abs(c.g - truck.g) < 0.06f &&
                std::abs(c.b - truck.b) < 0.06f)
                x += px + 0.5, y += py + 0.5, ++n;
        }
    if (n < 20) return std::nullopt;
    return Vector2(float(x / n), float(y / n));
}

}  // namespace

class MapViewerScreenshot : public LevelPictureScenario {};

TEST_F(MapViewerScreenshot, TheMapOpensOnTheTruckWithItsTitleInABandAndTownNamesBesideTheRoads) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel());
    game::Vehicle* truck = game::LevelManager::Existing()->currentVehicle.get();
    game::CanvasManager* hud = game::CanvasManager::Existing();
    const game::GameMapManager* world = game::GameMapManager::Existing();
    ASSERT_TRUE(truck && hud && world && hud->panelMap);
    const game::RoadGraph& roads = world->roadGraph;

    // At home first, then on the road a little way out of several towns.
    std::vector<std::string> places{"home"};
    for (const auto& [name, anchor] : world->regions)
        if (anchor && places.size() < 5) places.push_back(name);
    int namesSeen = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i]);
        if (i > 0) {
            const engine::Transform* anchor = world->regions.at(places[i]).get();
            const game::AStarNode* road =
                roads.NearestNode(anchor->position() + Vector3(140, 0, 70), 200, true);
            ASSERT_TRUE(road);
            truck->Teleport(road->transform()->position() + Vector3(0, 0.6f, 0), Vector3(0, 90, 0));
            Seconds(1.0f);
        }
        hud->ShowPanelMap(true);
        game::MapViewer* map = game::MapViewer::Existing();
        ASSERT_TRUE(map && map->isOpen && map->painter() && map->picture());
        const game::RoadMapPainter& painter = *map->painter();
        const Vector2 middle(float(painter.width()) / 2, float(painter.height()) / 2);

        // The truck's marker in the middle of the picture, and the picture in the middle of the panel.
        const Vector2 truckAt = painter.ToPixel(map->view(), truck->transform()->position());
        EXPECT_NEAR(truckAt.x, middle.x, 1.0f);
        EXPECT_NEAR(truckAt.y, middle.y, 1.0f);
        const std::optional<Vector2> marker = MarkerCentre(*painter.texture());
        ASSERT_TRUE(marker) << "the truck's marker is drawn";
        EXPECT_NEAR(marker->x, middle.x, 3.0f);
        EXPECT_NEAR(marker->y, middle.y, 3.0f);
        const Box panel = OnScreen(*hud->panelMap->transform()), picture = OnScreen(*map->picture());
        EXPECT_NEAR((picture.x0 + picture.x1) / 2, (panel.x0 + panel.x1) / 2, 1.0f);
        EXPECT_NEAR((picture.y0 + picture.y1) / 2, (panel.y0 + panel.y1) / 2, 1.0f);

        // The title over no map: its band lies above the picture.
        int titles = 0;
        for (const engine::Text* text : hud->panelMap->GetComponentsInChildren<engine::Text>(true)) {
            if (text->transform()->parent() != hud->panelMap->transform()) continue;
            ++titles;
            const Box title = OnScreen(*text);
            EXPECT_FALSE(title.Overlaps(picture)) << "\"" << text->text() << "\" is written over the map";
            EXPECT_GE(title.y0, picture.y1 - 0.5f);
        }
        EXPECT_EQ(titles, 1);

        // Each town name drawn clear of every road.
        const auto& boxes = painter.labelBoxes();
        const float mpp = map->view().metresPerPixel;
        for (std::size_t l = 0; l < boxes.size(); ++l) {
            const Box& name = boxes[l];
            if (name.x1 <= name.x0) continue;
            ++namesSeen;
            for (const auto& node : roads.nodes()) {
                if (!node) continue;
                const Vector2 a = painter.ToPixel(map->view(), node->transform()->position());
                const float clear = game::RoadMapPainter::RoadHalfWidth(mpp, node->laneOffset > 3.0f);
                for (const auto& next : node->connections) {
                    if (!next) continue;
                    const Vector2 b = painter.ToPixel(map->view(), next->transform()->position());
                    ASSERT_GT(game::RoadMapPainter::Distance(a, b, name), clear)
                        << "name " << l << " at " << name.x0 << "," << name.y0 << " lies on a road";
                }
            }
        }
        if (engine::Graphics::hasGpu()) {
            char file[64];
            std::snprintf(file, sizeof file, "map_viewer_place_%zu.png", i);
            ASSERT_TRUE(Shoot(file, nullptr, /*world=*/false));
        }
        hud->ShowPanelMap(false);
        EXPECT_FALSE(map->isOpen);
    }
    EXPECT_GE(namesSeen, int(places.size()) - 1) << "the towns' names show beside them";
}
