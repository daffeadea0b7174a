/*
 * Builds the USA-WEST map, draws the lanes around three junctions as coloured lines, captures each
 * junction from above and counts the coloured pixels. One offscreen graphics context serves the
 * whole suite, while the world is built anew for each test. For each junction the lines must exist
 * before the frames run, and the frames must run before the capture. The colours set in DrawLane
 * and the thresholds in the pixel count depend on each other, so change them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapPreview.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::Color;
using engine::Vector3;
using game::test::MapPreview;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Lanes drawn from dark at their start to bright at their end, so the direction shows; turning
// lanes in their own colours.
void DrawLane(WaypointGame& node, WaypointGame& next) {
    const Vector3 a = node.transform()->position(), b = next.transform()->position();
    std::vector<Vector3> points{a + Vector3(0, 0.4f, 0)};
    if (node.isCurve && node.wpCurveCenter) {
        const Vector3 centre = node.wpCurveCenter->position();
        const Vector3 ra = a - centre, rb = b - centre;
        // Taking x before z measures angles from +Z towards +X, which is why the points below use
        // sin for x and cos for z.
        const float start = std::atan2(ra.x, ra.z), radius = std::sqrt(ra.x * ra.x + ra.z * ra.z);
        // The raw difference can be a full turn off, so it is wrapped to half a turn either way:
        // from 3.0 to -3.0 rad gives -6.0, which becomes about 0.28. A lane's arc must therefore
        // stay within half a turn.
        float sweep = std::atan2(rb.x, rb.z) - start;
        while (sweep > 3.14159f) sweep -= 6.28318f;
        while (sweep < -3.14159f) sweep += 6.28318f;
        // Seven inner points, since the nodes themselves supply both ends; a quarter turn advances
        // 11.25 degrees per step.
        for (int k = 1; k < 8; ++k) {
            const float angle = start + sweep * float(k) / 8;
            points.push_back(Vector3(centre.x + radius * std::sin(angle), a.y + 0.4f,
                                     centre.z + radius * std::cos(angle)));
        }
    }
    points.push_back(b + Vector3(0, 0.4f, 0));
    auto* line = engine::GameObject::Create("lane")->AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetPositions(points);
    line->SetStartWidth(0.35f);
    line->SetEndWidth(0.35f);
    const Color bright = node.direccionDeGiro == OpcionDeGiro::Left    ? Color(1.0f, 0.25f, 0.2f)
                         : node.direccionDeGiro == OpcionDeGiro::Right ? Color(0.2f, 0.9f, 1.0f)
                                                                       : Color(1.0f, 0.9f, 0.1f);
    // A yellow lane starts at (0.3, 0.27, 0.03), below the yellow threshold, so only its brighter
    // stretch is meant to count.
    line->SetStartColor(Color(bright.r * 0.3f, bright.g * 0.3f, bright.b * 0.3f));
    line->SetEndColor(bright);
}

class LaneGraphScreenshotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!engine::Graphics::OpenOffscreen(kWidth, kHeight, &reason_) && reason_.empty())
            reason_ = "unknown";
    }
    static void TearDownTestSuite() { engine::Graphics::Shutdown(); }
    void SetUp() override {
        // A skip or a failed ASSERT here stops the test body, which needs the built map, but
        // GoogleTest still runs TearDown.
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_GT(MapPreview::Build(MapPreview::ReadWorld("USA-WEST")), 0);
        MapPreview::Daylight();
        // Fog would blend into the line colours and shift them away from the thresholds.
        engine::RenderSettings::SetFog(false);
    }
    void TearDown() override {
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    static inline std::string reason_;
};

TEST_F(LaneGraphScreenshotTest, AJunctionShowsItsTurningLanesJoinedToTheRoadsAround) {
    GameMapManager* map = GameMapManager::Instance();
    for (const char* key : {"ruta_t", "ruta_rotonda", "autopista_salida"}) {
        SCOPED_TRACE(key);
        RutaGame* junction = nullptr;
        for (RutaGame* road : map->GetComponentsInChildren<RutaGame>(true))
            if (!junction && road->gameObject()->name() == key) junction = road;
        // A missing junction ends the whole test, so the remaining keys are not tried.
        ASSERT_NE(junction, nullptr);
        const Vector3 centre = junction->transform()->position();
        int lanes = 0, turns = 0;
        for (const auto& node : map->waypoints) {
            const Vector3 at = node->transform()->position();
            // Only the start node is tested, so a lane may run out of this 150 by 90 box, but one
            // coming in from outside is not drawn.
            if (std::fabs(at.x - centre.x) > 75 || std::fabs(at.z - centre.z) > 45) continue;
            for (const auto& next : node->connectedWaypoints) {
                DrawLane(*node, *next);
                ++lanes;
            }
            // Counts nodes, whereas lanes counts connections: a turning node with two successors
            // adds 1 here and 2 there.
            turns += node->direccionDeGiro != OpcionDeGiro::None ? 1 : 0;
        }
        EXPECT_GE(turns, 4);
        // The tiny Z offset keeps the view from being exactly vertical, where world up gives no
        // defined roll.
        engine::Camera* camera = MapPreview::Eye(centre + Vector3(0, 150, -0.01f), centre, 34);
        engine::PlayerLoop::RunFrame(0.05f);
        engine::PlayerLoop::RunFrame(0.05f);
        auto shot = engine::Graphics::CaptureScreen();
        ASSERT_TRUE(shot);
        engine::Files::CreateDirectory("screenshots");
        engine::Files::WriteAllBytes(std::string("screenshots/lanes_") + key + ".png", shot->EncodeToPNG());
        int yellow = 0, red = 0, cyan = 0;
        // Every second pixel both ways gives 640 x 360 samples, so a count of 100 stands for
        // roughly 400 pixels.
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const Color c = shot->GetPixel(x, y);
                // The three conditions exclude one another: green separates yellow from red, and
                // red separates both from cyan.
                yellow += c.r > 0.7f && c.g > 0.6f && c.b < 0.3f ? 1 : 0;
                red += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f ? 1 : 0;
                cyan += c.r < 0.4f && c.g > 0.6f && c.b > 0.7f ? 1 : 0;
            }
        EXPECT_GT(lanes, 20);
        EXPECT_GT(yellow, 100) << "the lanes along the roads";
        EXPECT_GT(cyan, 10) << "the right turns";
        if (std::string(key) != "ruta_rotonda") EXPECT_GT(red, 10) << "the left turns";
        // The next pass makes its own camera, so this one must not remain; the drawn lanes stay in
        // the scene.
        engine::Object::DestroyImmediate(camera->gameObject());
    }
}

}  // namespace
