// The shipped USA-WEST as the world builder paints it: every part's ground as its record says,
// verges plain or drifted over, and flower beds that follow the grass setting.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MapPreview.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Settings.h"
#include "game/world/GroundMaterials.h"
#include "game/world/VelkorPainter.h"

using namespace game;
using engine::Vector3;

namespace {

// Both tests reach the world builder through the static GameMapManager::Existing(), so the runtime
// is reset before and after each one and neither sees the other's builder.
class MapPaintingTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    // Unregistering the part templates waits for the end of the test. Reset does not do it,
    // because Reset also runs between the two builds of the flower bed test.
    void TearDown() override {
        MapPartTemplates::Unregister();
        Reset();
    }
    // Static and free of per-test state, so a test can call it again before a second build. The
    // default folders are added last, once the loader has been reset, so they are in place for the
    // next load.
    static void Reset() {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
    }

    // The built part standing where a record put it.
    template <class Part>
    static std::map<std::pair<int, int>, Part*> ByPlace(engine::Transform& map) {
        // Keyed by whole units of x and z, with height left out: a part at x 99.6, z -20.4 is
        // filed under {100, -20}. If two parts of one type round to the same pair, the later one
        // visited replaces the earlier.
        std::map<std::pair<int, int>, Part*> parts;
        for (Part* part : map.GetComponentsInChildren<Part>(true)) {
            const Vector3 at = part->transform()->position();
            parts[{int(std::lround(at.x)), int(std::lround(at.z))}] = part;
        }
        return parts;
    }
    // Must round exactly as ByPlace does, or a record would miss its own part. Rounding absorbs
    // small float differences between the saved and the built position; halves go away from zero,
    // so 2.5 gives 3 and -2.5 gives -3.
    static std::pair<int, int> Place(const Vector3& at) {
        return {int(std::lround(at.x)), int(std::lround(at.z))};
    }

    // Compares names without their level ending, so terreno_LOD0 and terreno_LOD1 both answer to
    // "terreno". Callers dereference the results, which relies on each marker sitting on the same
    // object as a renderer.
    static std::vector<engine::Renderer*> Levels(VelkorObjectGame& part, const std::string& id) {
        std::vector<engine::Renderer*> found;
        for (Pintable* marker : part.GetComponentsInChildren<Pintable>(true))
            if (VelkorObjectGame::MarkerKey(marker->gameObject()->name()) == id)
                found.push_back(marker->GetComponent<engine::Renderer>());
        return found;
    }

    // Counts parts, not bed objects, and looks at one exact path, so a part with beds at several
    // detail levels still adds one.
    static int FlowerBeds(engine::Transform& map) {
        int beds = 0;
        for (VelkorObjectGame* part : map.GetComponentsInChildren<VelkorObjectGame>(true))
            if (part->transform()->Find("contenedor/models/LOD0/flores_LOD0")) ++beds;
        return beds;
    }
};

TEST_F(MapPaintingTest, EveryPartOfUsaWestShowsTheGroundItsRecordNamesOnEveryLevel) {
    const SaveEscenario world = test::MapPreview::ReadWorld("USA-WEST");
    ASSERT_FALSE(world.terrenos.empty());
    test::MapPreview::Build(world);
    auto* builder = GameMapManager::Existing();
    ASSERT_TRUE(builder && builder->escenarioLoaded);
    const auto& grounds = GroundMaterials::Terrains();
    std::set<int> used;
    // A failed ASSERT in here leaves the lambda alone, so one missing part is reported and the
    // loops below still go on to the other records.
    auto check = [&](VelkorObjectGame* part, const std::vector<SavePintable>& pintables,
                     const std::string& what) {
        ASSERT_NE(part, nullptr) << what;
        for (const SavePintable& pintable : pintables) {
            if (pintable.id != "terreno") continue;
            used.insert(pintable.uvIndexPos);
            const auto levels = Levels(*part, "terreno");
            ASSERT_FALSE(levels.empty()) << what;
            // Materials are compared by pointer: a record with index 3 expects the very instance
            // grounds[3] on each level, so an equal-looking copy would fail. The index is used
            // unchecked and must lie within the table.
            for (engine::Renderer* level : levels)
                EXPECT_EQ(level->sharedMaterial(), grounds[size_t(pintable.uvIndexPos)])
                    << what << " " << level->gameObject()->name();
        }
    };
    // One map per part type, so a road and a ground tile centred on the same spot do not displace
    // each other.
    auto tiles = ByPlace<TerrenoGame>(*builder->transform());
    // operator[] inserts a null for a place where nothing was built, and the first ASSERT in check
    // then reports it with the record's id.
    for (const SaveTerreno& tile : world.terrenos) check(tiles[Place(tile.pos)], tile.pintables, tile.id);
    auto buildings = ByPlace<EdificioGame>(*builder->transform());
    for (const SaveEdificio& building : world.edificios)
        check(buildings[Place(building.pos)], building.pintables, building.id);
    auto roads = ByPlace<RutaGame>(*builder->transform());
    int drifted = 0, plain = 0;
    for (const SaveRuta& ruta : world.rutas) {
        RutaGame* road = roads[Place(ruta.pos)];
        check(road, ruta.pintables, ruta.id);
        for (const SavePintable& pintable : ruta.pintables) {
            if (pintable.id != "banquina") continue;
            // For the verge, index 0 means the plain gravel material and any other index means the
            // verge wears its own road's ground. Just the first level of each list is compared.
            const auto verges = Levels(*road, "banquina");
            const auto ground = Levels(*road, "terreno");
            if (verges.empty() || ground.empty()) continue;  // bridges and dirt tracks have no gravel verge
            (pintable.uvIndexPos ? drifted : plain)++;
            EXPECT_EQ(verges.front()->sharedMaterial(),
                      pintable.uvIndexPos ? ground.front()->sharedMaterial() : GroundMaterials::Banquina())
                << ruta.id;
        }
    }
    EXPECT_GE(used.size(), 5u) << "the map crosses most grounds";
    // Both counts must be above zero, or the comparison above could pass having seen one kind of
    // verge alone.
    EXPECT_GT(drifted, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(MapPaintingTest, TheFlowerBedsOfUsaWestFollowTheGrassSetting) {
    const SaveEscenario world = test::MapPreview::ReadWorld("USA-WEST");
    for (bool grass : {true, false}) {
        SCOPED_TRACE(grass);
        // SetUp runs once per test but the loop builds twice, so the first world has to go here.
        // The settings object is made after this reset, which would remove it, and before the
        // build that reads it.
        Reset();
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        settings->graphics.grass = grass;
        test::MapPreview::Build(world);
        auto* builder = GameMapManager::Existing();
        ASSERT_TRUE(builder && builder->escenarioLoaded);
        engine::Transform& map = *builder->transform();
        if (!grass) {
            EXPECT_EQ(FlowerBeds(map), 0);
            continue;
        }
        int roads = 0, buildings = 0;
        for (VelkorObjectGame* part : map.GetComponentsInChildren<VelkorObjectGame>(true)) {
            engine::Transform* beds = part->transform()->Find("contenedor/models/LOD0/flores_LOD0");
            if (!beds) continue;
            // Parts that are neither road nor building go uncounted, yet the renderers of their
            // beds are still checked below.
            roads += dynamic_cast<RutaGame*>(part) ? 1 : 0;
            buildings += dynamic_cast<EdificioGame*>(part) ? 1 : 0;
            for (engine::Renderer* renderer : beds->GetComponentsInChildren<engine::Renderer>(false)) {
                // The two shader values are read from the renderer's own property block, so a
                // block must exist before the reads below mean anything.
                ASSERT_TRUE(renderer->HasPropertyBlock()) << part->gameObject()->name();
                EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_AmbientMultiplier"),
                                builder->grassAmbientMul);
                EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Alpha"), builder->grassAlpha);
            }
        }
        EXPECT_GT(roads, 0) << "the roundabout and the junctions into towns";
        EXPECT_GT(buildings, 0) << "stations, workshops and the home";
    }
}

}  // namespace
