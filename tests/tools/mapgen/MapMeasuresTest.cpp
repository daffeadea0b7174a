#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MapGenerator.h"
#include "MapMeasures.h"

using namespace mapgen;

namespace {

const std::vector<Cargo>& Cargos() {
    static const std::vector<Cargo> cargos = MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
    return cargos;
}

// Two yards joined by a road east, a sweeping bend north and on north; the home off a T.
MapDescription BendBetweenYards() {
    MapDescription d;
    d.name = "Bend";
    d.seed = 3;
    d.widthCells = 8;
    d.heightCells = 8;
    d.jobCount = 2;
    d.roads = {{"twolane", {{1, 1}, {4, 1}, {4, 4}}}};
    d.specials = {{"ruta_curva_amplia", 4, 1, ""}};
    d.sites = {{"casa_jugador", "casa_jugador", 2, 0, "N", ""},
               {"logistica_chica", "logistica_oeste", 0, 1, "E", "West"},
               {"logistica_chica", "logistica_norte", 4, 5, "S", "North"}};
    return d;
}

// The drive follows the road round the bend, not the line between the yards, and the road's
// length is its pieces' centrelines: two straights, the T with its branch, the bend's arc.
TEST(MapMeasuresTest, KmOfRoadAndOfEachJobFollowTheCentrelinesRoundTheBends) {
    const GeneratedMap map = MapGenerator::Generate(BendBetweenYards(), Cargos());
    ASSERT_TRUE(map.errors.empty());
    const MapMeasures measures(map.world);
    const float arc = 90 * float(std::numbers::pi) / 2;  // m
    EXPECT_NEAR(measures.RoadKm(), (60 + 90 + arc + 120) / 1000, 0.002f);
    ASSERT_FALSE(map.jobs.availableJobs.empty());
    for (float km : measures.JobKm(map.jobs.availableJobs)) EXPECT_NEAR(km, (120 + arc + 120) / 1000, 0.002f);
    // No road between a yard and a point in the fields: the nearest node, then nothing farther.
    game::SaveEscenario nothing;
    EXPECT_LT(MapMeasures(nothing).DrivingKm({0, 0, 0}, {100, 0, 0}), 0);
    EXPECT_FLOAT_EQ(MapMeasures::Median({4, 1, 3}), 3);
    EXPECT_FLOAT_EQ(MapMeasures::Median({4, 1, 3, 2}), 2.5f);
}

}  // namespace
