/*
 * Builds a described road map as a level and takes pictures of it from fixed viewpoints. The
 * fixture generates the map, has the builder raise it and sets daylight; each test then walks a
 * table of views, and every view gets its own camera and capture on that one built map. A picture
 * passes on its variety of colours alone, not against a stored image, so wrong geometry that is
 * still colourful goes through. Without a GPU context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <set>

#include "HillRoad.h"
#include "MapGenerator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "tests/OffscreenShots.h"
// The level's builder as the world tests use it.
#include "../../game/world/MapPreview.h"

using engine::Color;
using engine::Vector3;
using game::test::MapPreview;

namespace {

constexpr float kCell = 60;

// Clearly different colours in the lower half of a picture (coarse buckets): built ground, not a void.
int Colours(const engine::Texture2D& shot) {
    // Each channel falls into one of 8 steps, 0 to 7; the factor 7.99 keeps a full 1.0 in step 7
    // instead of spilling into the next channel's digit. Colour (1, 0.5, 0) gives 7 * 64 + 3 * 8 +
    // 0 = 472.
    std::set<int> buckets;
    for (int y = 0; y < shot.height() / 2; y += 3)
        for (int x = 0; x < shot.width(); x += 3) {
            const Color c = shot.GetPixel(x, y);
            buckets.insert(int(c.r * 7.99f) * 64 + int(c.g * 7.99f) * 8 + int(c.b * 7.99f));
        }
    return int(buckets.size());
}

// The description is a template argument, so each road map gets a fixture type of its own with the
// same set-up.
template <mapgen::MapDescription (*Description)()>
class RoadsShotSuite : public OffscreenSuite<> {
  protected:
    void SetUp() override {
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << this->reason_;
        MapPreview::Fresh();
        const auto cargos = mapgen::MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
        const mapgen::GeneratedMap map = mapgen::MapGenerator::Generate(Description(), cargos);
        ASSERT_TRUE(map.errors.empty());
        ASSERT_GT(MapPreview::Build(map.world), 0);
        MapPreview::Daylight();
    }
    // GoogleTest runs this after a skipped or failed SetUp too, so it must cope with a level that
    // was never built.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
};

struct View {
    const char* file;
    Vector3 eye, target;
};

void Shoot(const View& view) {
    SCOPED_TRACE(view.file);
    engine::Camera* camera = MapPreview::Eye(view.eye, view.target);
    engine::PlayerLoop::RunFrame(0.05f);
    engine::PlayerLoop::RunFrame(0.05f);
    auto shot = CaptureShot(view.file);
    ASSERT_TRUE(shot);
    EXPECT_GT(Colours(*shot), 25);
    engine::Object::DestroyImmediate(camera->gameObject());
}

using ClimbingRoadsScreenshotTest = RoadsShotSuite<mapgen::test::HillRoad>;
using PassRoadScreenshotTest = RoadsShotSuite<mapgen::test::PassRoad>;

// The interchange from above, the view from its ramp off towards the bridge, and the pass's
// hairpins from the valley.
TEST_F(PassRoadScreenshotTest, TheInterchangeFromAboveAndThePassesHairpins) {
    const View views[] = {
        {"interchange_from_above.png", Vector3(10 * kCell, 190, 7 * kCell), Vector3(10 * kCell, 0, 10 * kCell)},
        {"interchange_ramp_off.png", Vector3(10 * kCell + 12.75f, 2.2f, 8.2f * kCell),
         Vector3(10.6f * kCell, 2.0f, 9.6f * kCell)},
        {"pass_hairpins.png", Vector3(15 * kCell, 60, 8 * kCell), Vector3(18 * kCell, 10, 12 * kCell)},
    };
    for (const View& view : views) Shoot(view);
}

// Up the grades from the bend to the hairpin, and the hairpin from above.
TEST_F(ClimbingRoadsScreenshotTest, TheGradesClimbToTheHairpinAndTheBendsSweep) {
    // In metres the first eye stands at (601.75, 2.2, 170) and looks along +z, slightly upwards,
    // to z = 480.
    const View views[] = {
        {"hill_road_up_the_grades.png", Vector3(10 * kCell + 1.75f, 2.2f, 3 * kCell - 10),
         Vector3(10 * kCell + 1.75f, 8.0f, 8 * kCell)},
        {"hill_road_hairpin.png", Vector3(10.5f * kCell, 70, 6 * kCell), Vector3(10.5f * kCell, 7.2f, 8 * kCell)},
        {"hill_road_highway_bend.png", Vector3(4 * kCell - 30, 40, 7 * kCell), Vector3(5.5f * kCell, 1.8f, 10.5f * kCell)},
    };
    for (const View& view : views) Shoot(view);
}

}  // namespace
