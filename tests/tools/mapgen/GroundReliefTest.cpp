#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "HeightField.h"
#include "HillRoad.h"
#include "MapFiles.h"
#include "MapGenerator.h"
#include "engine/math/Quaternion.h"
#include "game/world/GroundHeights.h"
#include "game/world/MapPartCatalog.h"

using namespace mapgen;
using engine::Vector3;
using game::MapPartCatalog;

namespace {

const std::vector<Cargo>& Cargos() {
    static const std::vector<Cargo> cargos = MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
    return cargos;
}

MapDescription UsaWest() {
    MapDescription description;
    std::string error;
    EXPECT_TRUE(MapFiles::ReadDescription(std::string(HV_SOURCE_ASSETS) + "/mapsrc/USA-WEST.json", description, error))
        << error;
    return description;
}

// The ground as the level builds it from the written tiles: flat where a tile has no heights.
class WrittenGround {
  public:
    explicit WrittenGround(const game::SaveEscenario& world) {
        for (const game::SaveTerreno& tile : world.terrenos) {
            if (tile.gamePrefab != "terreno_llano" && !tile.gamePrefab.starts_with("terreno_colinas")) continue;
            const Key key{int(std::floor(tile.pos.x / MapPartCatalog::kTerrainTile)),
                          int(std::floor(tile.pos.z / MapPartCatalog::kTerrainTile))};
            centres_[key] = tile.pos;
            if (!tile.heights.empty())
                tiles_[key] = std::make_shared<game::GroundHeights>(tile.heights, MapPartCatalog::kTerrainTile);
        }
    }
    float At(float x, float z) const {
        const Key key{int(std::floor((x + MapPartCatalog::kCell / 2) / MapPartCatalog::kTerrainTile)),
                      int(std::floor((z + MapPartCatalog::kCell / 2) / MapPartCatalog::kTerrainTile))};
        const auto tile = tiles_.find(key);
        if (tile == tiles_.end()) return -0.06f;
        const Vector3& centre = centres_.at(key);
        return centre.y + tile->second->At(x - centre.x, z - centre.z);
    }
    bool AnyShaped() const { return !tiles_.empty(); }

  private:
    using Key = std::pair<int, int>;
    std::map<Key, Vector3> centres_;
    std::map<Key, std::shared_ptr<game::GroundHeights>> tiles_;
};

// A part standing on the ground: its footprint and its surface (a grade climbs from its south end
// to its north end in its own frame).
struct Grounded {
    std::string id;
    const game::MapPartShape* shape;
    Vector3 pos;
    float yaw;
    bool banked;

    float Surface(float x, float z) const {
        float rise = 0;
        if (shape->roads.size() == 1 && shape->roads.front().points.size() >= 2)
            rise = shape->roads.front().points.back().y - shape->roads.front().points.front().y;
        const Vector3 local = engine::Quaternion::Euler(0, -yaw, 0) * Vector3(x - pos.x, 0, z - pos.z);
        return pos.y + rise * std::clamp(local.z / shape->sizeZ + 0.5f, 0.0f, 1.0f);
    }
    bool Across() const { return std::lround(yaw / 90.0f) % 2 != 0; }
    float HalfX() const { return (Across() ? shape->sizeZ : shape->sizeX) / 2; }
    float HalfZ() const { return (Across() ? shape->sizeX : shape->sizeZ) / 2; }
    // The points of its footprint's edge, every 10 m.
    void EachEdgePoint(const std::function<void(float, float)>& visit) const {
        for (float t = -1; t <= 1.001f; t += 10.0f / std::max(HalfX(), HalfZ())) {
            const float tx = std::min(t, 1.0f);
            visit(pos.x + tx * HalfX(), pos.z - HalfZ()), visit(pos.x + tx * HalfX(), pos.z + HalfZ());
            visit(pos.x - HalfX(), pos.z + tx * HalfZ()), visit(pos.x + HalfX(), pos.z + tx * HalfZ());
        }
    }
};

std::vector<Grounded> PartsOf(const game::SaveEscenario& world) {
    std::vector<Grounded> parts;
    auto add = [&](const std::string& id, const std::string& key, const Vector3& pos, const Vector3& euler) {
        const game::MapPartShape* shape = MapPartCatalog::Find(key);
        if (!shape) return;
        const bool banked = std::any_of(world.terrenos.begin(), world.terrenos.end(), [&](const auto& t) {
            return t.gamePrefab == MapPartCatalog::kBankPrefix + key && t.pos == pos;
        });
        parts.push_back({id, shape, pos, euler.y, banked});
    };
    for (const auto& r : world.rutas) add(r.id, r.gamePrefab, r.pos, r.eulerRot);
    for (const auto& b : world.edificios) add(b.id, b.gamePrefab, b.pos, b.eulerRot);
    for (const auto& y : world.logisticas) add(y.id, y.gamePrefab, y.pos, y.eulerRot);
    for (const auto& c : world.ciudades) add(c.id, c.gamePrefab, c.pos, c.eulerRot);
    return parts;
}

struct MapCase {
    const char* name;
    std::function<MapDescription()> describe;
};

class GroundReliefTest : public ::testing::TestWithParam<MapCase> {};

// The ground meets every road, site and town along its edge, a few cm under its surface, the climb
// of a grade included; a part it cannot meet (another part beside it at another height) stands on
// a bank, and only such a part. The free ground between them keeps under the steepest slope.
TEST_P(GroundReliefTest, TheGroundMeetsEachPartsEdgeOrItsBankAndKeepsUnderTheSteepestSlope) {
    const GeneratedMap map = MapGenerator::Generate(GetParam().describe(), Cargos());
    ASSERT_TRUE(map.errors.empty());
    const WrittenGround ground(map.world);
    const std::vector<Grounded> parts = PartsOf(map.world);
    for (const Grounded& part : parts) {
        float worst = 0;
        part.EachEdgePoint([&](float x, float z) {
            worst = std::max(worst, std::fabs(ground.At(x, z) - (part.Surface(x, z) - HeightField::kUnder)));
        });
        if (part.banked) {
            EXPECT_GT(worst, HeightField::kMeets) << part.id << " on a bank the ground could have met";
        } else {
            EXPECT_LT(worst, HeightField::kMeets + 0.01f) << part.id << " at " << part.pos.x << ", " << part.pos.z;
        }
    }

    float east = 0, north = 0;
    for (const Grounded& part : parts) east = std::max(east, part.pos.x), north = std::max(north, part.pos.z);
    constexpr float kStep = 10.0f;  // m
    float steepest = 0, lowest = 1e9f, highest = -1e9f;
    // The samples no part covers, nor the bank round a banked one (out to the next corners).
    const int across = int(east / kStep) + 2, rows = int(north / kStep) + 2;
    std::vector<char> covered(std::size_t(across) * std::size_t(rows), 0);
    for (const Grounded& p : parts) {
        const float out = 0.01f + (p.banked ? game::GroundHeights::kStep : 0.0f);
        for (int j = std::max(0, int(std::ceil((p.pos.z - p.HalfZ() - out) / kStep)));
             j < rows && float(j) * kStep <= p.pos.z + p.HalfZ() + out; ++j)
            for (int i = std::max(0, int(std::ceil((p.pos.x - p.HalfX() - out) / kStep)));
                 i < across && float(i) * kStep <= p.pos.x + p.HalfX() + out; ++i)
                covered[std::size_t(j) * std::size_t(across) + std::size_t(i)] = 1;
    }
    auto free = [&](float x, float z) {
        const int i = int(std::lround(x / kStep)), j = int(std::lround(z / kStep));
        return i >= across || j >= rows || !covered[std::size_t(j) * std::size_t(across) + std::size_t(i)];
    };
    for (float z = 0; z < north; z += kStep)
        for (float x = 0; x < east; x += kStep) {
            if (!free(x, z)) continue;
            const float here = ground.At(x, z);
            lowest = std::min(lowest, here), highest = std::max(highest, here);
            for (auto [nx, nz] : {std::pair{x + kStep, z}, std::pair{x, z + kStep}})
                if (free(nx, nz)) steepest = std::max(steepest, std::fabs(ground.At(nx, nz) - here) / kStep);
        }
    EXPECT_LE(steepest, HeightField::kMaxSlope);
    EXPECT_GT(highest - lowest, 8.0f) << "hills, not a plain";
}

INSTANTIATE_TEST_SUITE_P(Maps, GroundReliefTest,
                         ::testing::Values(MapCase{"UsaWest", UsaWest}, MapCase{"HillRoad", test::HillRoad},
                                           MapCase{"PassRoad", test::PassRoad}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same description gives the same ground; another seed other hills.
TEST(GroundReliefTest, TheGroundIsTheDescriptionsOwn) {
    MapDescription description = test::HillRoad();
    const GeneratedMap first = MapGenerator::Generate(description, Cargos());
    const GeneratedMap again = MapGenerator::Generate(description, Cargos());
    ASSERT_EQ(first.world.terrenos.size(), again.world.terrenos.size());
    for (std::size_t i = 0; i < first.world.terrenos.size(); ++i)
        EXPECT_EQ(first.world.terrenos[i].heights, again.world.terrenos[i].heights) << first.world.terrenos[i].id;
    description.seed += 1;
    const GeneratedMap other = MapGenerator::Generate(description, Cargos());
    int differ = 0;
    for (std::size_t i = 0; i < first.world.terrenos.size() && i < other.world.terrenos.size(); ++i)
        differ += first.world.terrenos[i].heights != other.world.terrenos[i].heights;
    EXPECT_GT(differ, 0);
}

// Held corners stay exactly where their part puts them; the free ground leaves a road's height
// smoothly and reaches its own hills within the falloff.
TEST(GroundReliefTest, AHeightFieldMeetsWhatItHoldsAndFallsAwaySmoothly) {
    HeightField field(6, 6);
    // A road 12 m up along the row of cells z = 10 (z from 570 to 630 m).
    field.Hold(-30, 570, 1410, 630, [](float, float) { return 12.0f; });
    field.Shape(3, [](int, int) { return 0.0f; });  // no hills of its own: the land lies at the roads' height, spread
    for (float x = 0; x < 1400; x += 30) EXPECT_NEAR(field.At(x, 600), 12.0f - HeightField::kUnder, 0.001f);
    EXPECT_LE(field.SteepestFreeSlope(), HeightField::kMaxSlope);
    // Beside the road the ground leaves its height gradually.
    float last = field.At(700, 630);
    for (float z = 660; z <= 630 + HeightField::kFalloff + 60; z += 30) {
        const float here = field.At(700, z);
        EXPECT_LE(here, last + 0.001f) << z;
        last = here;
    }
    EXPECT_LT(field.At(700, 1400), 12.0f);
}

// Hills far higher than any map asks for are eased to the steepest slope the ground allows, and
// the road they crowd keeps its height.
TEST(GroundReliefTest, CrowdingHillsAreEasedToTheSteepestSlope) {
    HeightField field(6, 6);
    field.Hold(-30, 570, 1410, 630, [](float, float) { return 5.0f; });
    field.Shape(5, [](int, int) { return 400.0f; });
    EXPECT_LE(field.SteepestFreeSlope(), HeightField::kMaxSlope);
    for (float x = 0; x < 1400; x += 30) EXPECT_NEAR(field.At(x, 600), 5.0f - HeightField::kUnder, 0.001f);
}

}  // namespace
