#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "HillRoad.h"
#include "MapFiles.h"
#include "MapGenerator.h"
#include "MapValidator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/WaypointGame.h"
// The level's builder as the world tests use it.
#include "../../game/world/MapPreview.h"

using namespace mapgen;
using engine::Vector3;

namespace {

const std::vector<Cargo>& Cargos() {
    static const std::vector<Cargo> cargos = MapGenerator::ReadCargos(std::string(HV_SOURCE_ASSETS) + "/data");
    return cargos;
}

std::vector<std::string> Validate(const GeneratedMap& map) {
    return MapValidator::Validate(map.world, map.jobs, MapFiles::CargoNames(Cargos()));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

bool Says(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

const game::SaveRuta* Piece(const GeneratedMap& map, const std::string& key) {
    for (const game::SaveRuta& ruta : map.world.rutas)
        if (ruta.gamePrefab == key) return &ruta;
    return nullptr;
}

TEST(ClimbingRoadsTest, GradesBendsAndAHairpinAreLaidAndEachPieceStandsWhereTheLastLeftOff) {
    const GeneratedMap map = MapGenerator::Generate(test::HillRoad(), Cargos());
    ASSERT_TRUE(map.errors.empty()) << Joined(map.errors);
    EXPECT_TRUE(Validate(map).empty()) << Joined(Validate(map));
    // Where each piece stands and how high, m: the heights add up the climbs before it.
    struct Case {
        const char* key;
        Vector3 pos;
        float yaw;
    };
    const Case cases[] = {
        {"ruta_curva_amplia", {570, 0, 150}, 180},  // cells 9..10 by 2..3, the bend's corner north-west
        {"ruta_pendiente_5", {600, 0, 240}, 0},
        {"ruta_pendiente_7", {600, 3, 300}, 0},   // after 3 m of the 5 % grade
        {"ruta_horquilla", {630, 7.2f, 480}, 0},  // after 4.2 m more
        {"ruta_pendiente_3", {660, 5.4f, 360}, 0},
        {"autopista_pendiente_3", {240, 0, 360}, 0},
        {"autopista_curva_amplia", {300, 1.8f, 600}, 0},
        {"camino_tierra_pendiente_7", {420, 0, 60}, 180},  // climbing south to the quarry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const game::SaveRuta* ruta = Piece(map, c.key);
        ASSERT_NE(ruta, nullptr);
        EXPECT_LT((ruta->pos - c.pos).magnitude(), 0.01f) << ruta->pos.x << ", " << ruta->pos.y << ", " << ruta->pos.z;
        EXPECT_FLOAT_EQ(ruta->eulerRot.y, c.yaw);
    }
    // A raised piece stands on its bank, a piece at the ground's height on the terrain alone.
    for (const game::SaveRuta& ruta : map.world.rutas) {
        const bool banked = std::any_of(map.world.terrenos.begin(), map.world.terrenos.end(), [&](const auto& t) {
            return t.gamePrefab == game::MapPartCatalog::kBankPrefix + ruta.gamePrefab && t.pos == ruta.pos &&
                   t.eulerRot == ruta.eulerRot;
        });
        EXPECT_EQ(banked, ruta.pos.y > 0) << ruta.id;
    }
    // No plain piece under the wide ones.
    for (const game::SaveRuta& ruta : map.world.rutas)
        EXPECT_FALSE(ruta.pos.x == 630 && ruta.pos.z == 480 && ruta.gamePrefab != "ruta_horquilla") << ruta.id;
    // The sites, their bays and the jobs go up with the road they stand on.
    for (const game::SaveCheckpoint& checkpoint : map.world.checkpoints)
        EXPECT_NEAR(checkpoint.pos.y, checkpoint.companyName == "High Yard" ? 5.4f : 4.2f, 0.01f)
            << checkpoint.companyName;
    for (const game::SaveEdificio& building : map.world.edificios)
        if (building.id == "estacion_servicio_chica_1") EXPECT_NEAR(building.pos.y, 1.8f, 0.01f);
    ASSERT_FALSE(map.jobs.availableJobs.empty());
    for (const game::MapJob& job : map.jobs.availableJobs) EXPECT_GT(job.fromCheckpointPos.y, 4.0f);
}

// The validator on the climbing pieces: joins in height as well as on the ground, grades and radii.
TEST(ClimbingRoadsTest, TheValidatorNamesStepsTooSteepClimbsAndTooTightTurns) {
    const GeneratedMap sound = MapGenerator::Generate(test::HillRoad(), Cargos());
    ASSERT_TRUE(Validate(sound).empty()) << Joined(Validate(sound));
    auto find = [](GeneratedMap& m, const std::string& key) -> game::SaveRuta& {
        return *std::find_if(m.world.rutas.begin(), m.world.rutas.end(),
                             [&](const game::SaveRuta& r) { return r.gamePrefab == key; });
    };
    struct Case {
        const char* rule;
        void (*breakIt)(GeneratedMap&, decltype(find)&);
    };
    const Case cases[] = {
        // The hairpin a metre too high for the grades that lead to it.
        {"height step: rutas[", [](GeneratedMap& m, auto& f) { f(m, "ruta_horquilla").pos.y += 1; }},
        // A grade turned round: it falls where the road should climb on.
        {"height step:", [](GeneratedMap& m, auto& f) { f(m, "ruta_pendiente_7").eulerRot.y = 180; }},
        // A plain straight tilted 6°: about 10.5 %.
        {"too steep: rutas[", [](GeneratedMap& m, auto& f) { f(m, "ruta_recta").eulerRot.x = 6; }},
        {"climbs 10.5 %", [](GeneratedMap& m, auto& f) { f(m, "ruta_recta").eulerRot.x = 6; }},
        // The hairpin shrunk to 80 %: its apex turns on 12 m.
        {"too tight: rutas[",
         [](GeneratedMap& m, auto& f) { f(m, "ruta_horquilla").scale = Vector3(0.8f, 1, 0.8f); }},
        {"on a 12 m radius where its road takes at least 15 m",
         [](GeneratedMap& m, auto& f) { f(m, "ruta_horquilla").scale = Vector3(0.8f, 1, 0.8f); }},
    };
    for (const Case& c : cases) {
        GeneratedMap broken = sound;
        c.breakIt(broken, find);
        const auto problems = Validate(broken);
        EXPECT_TRUE(Says(problems, c.rule)) << c.rule << " not among:\n" << Joined(problems);
    }
    // Every new piece meets its neighbours within the tolerance; its own grade and turns pass.
    for (const game::MapPartShape& shape : game::MapPartCatalog::All()) {
        for (const game::RoadPath& path : shape.roads)
            for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
                const Vector3 d = path.points[i + 1] - path.points[i];
                EXPECT_LE(std::fabs(d.y) / std::sqrt(d.x * d.x + d.z * d.z), game::MapPartCatalog::kMaxGrade + 1e-4f)
                    << shape.key;
            }
        if (shape.category == game::MapPartCategory::Road && shape.key.find("_pendiente_") != std::string::npos) {
            const game::RoadPath& path = shape.roads.front();
            const float grade = (path.points.back().y - path.points.front().y) / shape.sizeZ;
            EXPECT_GE(grade, game::MapPartCatalog::kMinGrade - 1e-4f) << shape.key;
        }
    }
}

TEST(ClimbingRoadsTest, ADescriptionWhoseClimbsDoNotComeOutEvenOrWhosePieceDoesNotFitSaysWhere) {
    // A loop up one side and flat back: the heights cannot meet.
    MapDescription loop = test::HillRoad();
    loop.roads.push_back({"twolane", {{6, 2}, {6, 7}, {10, 7}}});
    const GeneratedMap uneven = MapGenerator::Generate(loop, Cargos());
    EXPECT_TRUE(Says(uneven.errors, "the road's heights do not meet at cell (")) << Joined(uneven.errors);
    EXPECT_TRUE(Says(uneven.errors, "m step")) << Joined(uneven.errors);

    // The dirt road turned to fall towards the quarry: the quarry would stand in the ground.
    MapDescription falling = test::HillRoad();
    for (SpecialPiece& piece : falling.specials)
        if (piece.templateKey == "camino_tierra_pendiente_7") piece.rises = "N";
    const GeneratedMap under = MapGenerator::Generate(falling, Cargos());
    EXPECT_TRUE(Says(under.errors, "the road runs 4.2 m under the ground at cell (7, 1)")) << Joined(under.errors);

    MapDescription misplaced = test::HillRoad();
    misplaced.specials.push_back({"ruta_curva_amplia", 2, 2, ""});  // on a straight
    misplaced.specials.push_back({"ruta_pendiente_5", 3, 2, "Q"});
    const GeneratedMap map = MapGenerator::Generate(misplaced, Cargos());
    EXPECT_TRUE(Says(map.errors, "'ruta_curva_amplia' at cell (2, 2) does not fit the roads laid there"))
        << Joined(map.errors);
    EXPECT_TRUE(Says(map.errors, "'ruta_pendiente_5' at cell (3, 2) rises towards no side ('Q')"))
        << Joined(map.errors);
}

// The hill road built by the level's builder: the lanes of every new piece are one graph with the
// pieces around them, and they climb with their road.
TEST(ClimbingRoadsTest, TheLanesOfEveryNewPieceJoinTheirNeighboursAndClimbWithTheRoad) {
    game::test::MapPreview::Fresh();
    const GeneratedMap map = MapGenerator::Generate(test::HillRoad(), Cargos());
    ASSERT_TRUE(map.errors.empty()) << Joined(map.errors);
    ASSERT_GT(game::test::MapPreview::Build(map.world), 0);
    engine::PlayerLoop::RunFrame(0.02f);
    const auto& nodes = game::GameMapManager::Instance()->waypoints;
    ASSERT_GT(nodes.size(), 100u);
    std::set<std::string> piecesWithLanes;
    for (const auto& node : nodes) {
        ASSERT_TRUE(node);
        const Vector3 at = node->transform()->position();
        auto* part = node->GetComponentInParent<game::VelkorObjectGame>(true);
        ASSERT_NE(part, nullptr);
        piecesWithLanes.insert(part->gameObject()->name());
        EXPECT_FALSE(node->connectedWaypoints.empty()) << part->gameObject()->name() << " at " << at.x << ", " << at.z;
        for (const auto& next : node->connectedWaypoints) {
            const Vector3 d = next->transform()->position() - at;
            EXPECT_LT(d.magnitude(), 40.0f);
            // A lane climbs no steeper than its road.
            EXPECT_LE(std::fabs(d.y), game::MapPartCatalog::kMaxGrade * std::sqrt(d.x * d.x + d.z * d.z) + 0.05f)
                << part->gameObject()->name() << " at " << at.x << ", " << at.z;
        }
    }
    for (const char* key : {"ruta_curva_amplia", "ruta_pendiente_5", "ruta_pendiente_7", "ruta_horquilla",
                            "ruta_pendiente_3", "autopista_pendiente_3", "autopista_curva_amplia",
                            "camino_tierra_pendiente_7"})
        EXPECT_TRUE(piecesWithLanes.count(key)) << key;
    // The hairpin's lanes run at its height.
    for (const auto& node : nodes)
        if (node->GetComponentInParent<game::VelkorObjectGame>(true)->gameObject()->name() == "ruta_horquilla")
            EXPECT_NEAR(node->transform()->position().y, 7.2f, 0.05f);
    game::MapPartTemplates::Unregister();
    engine::Runtime::Reset();
    engine::AssetLoader::Reset();
}

}  // namespace
