#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "HillRoad.h"
#include "MapFiles.h"
#include "MapGenerator.h"
#include "MapValidator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "game/world/AStarNode.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/RoadGraph.h"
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
    // The ground rises with the climb: the raised pieces stand on it, a bank only under a piece
    // beside another at another height (the yard at the top beside the bend at the foot) and
    // never under one at the ground's height.
    int banks = 0, raised = 0;
    for (const game::SaveRuta& ruta : map.world.rutas) {
        const bool banked = std::any_of(map.world.terrenos.begin(), map.world.terrenos.end(), [&](const auto& t) {
            return t.gamePrefab == game::MapPartCatalog::kBankPrefix + ruta.gamePrefab && t.pos == ruta.pos &&
                   t.eulerRot == ruta.eulerRot;
        });
        if (ruta.pos.y <= 0) EXPECT_FALSE(banked) << ruta.id;
        banks += banked, raised += ruta.pos.y > 0;
    }
    EXPECT_LT(banks, raised);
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

// Builds a description's map by the level's builder and checks its lanes: every node leads on, in
// steps of under 40 m, and climbs no steeper than its road. `piecesWithLanes` names the parts with
// lane nodes.
void BuildAndCheckLanes(const MapDescription& description, std::set<std::string>& piecesWithLanes) {
    game::test::MapPreview::Fresh();
    const GeneratedMap map = MapGenerator::Generate(description, Cargos());
    ASSERT_TRUE(map.errors.empty()) << Joined(map.errors);
    ASSERT_GT(game::test::MapPreview::Build(map.world), 0);
    engine::PlayerLoop::RunFrame(0.02f);
    const auto& nodes = game::GameMapManager::Instance()->waypoints;
    ASSERT_GT(nodes.size(), 100u);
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
            EXPECT_LE(std::fabs(d.y), game::MapPartCatalog::kMaxGrade * std::sqrt(d.x * d.x + d.z * d.z) + 0.05f)
                << part->gameObject()->name() << " at " << at.x << ", " << at.z;
        }
    }
}

// The hill road built by the level's builder: the lanes of every new piece are one graph with the
// pieces around them, and they climb with their road.
TEST(ClimbingRoadsTest, TheLanesOfEveryNewPieceJoinTheirNeighboursAndClimbWithTheRoad) {
    std::set<std::string> piecesWithLanes;
    BuildAndCheckLanes(test::HillRoad(), piecesWithLanes);
    if (HasFatalFailure()) return;
    const auto& nodes = game::GameMapManager::Instance()->waypoints;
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

namespace {

// The interchange and the mountain pass: laid where their roads meet, at the heights their climbs
// add up to, and sound to the validator; broken, the validator names the joint, the climb or the
// turn.
TEST(ClimbingRoadsTest, AnInterchangeAndAPassOfHairpinsAndGradesAreLaidAndChecked) {
    const GeneratedMap map = MapGenerator::Generate(test::PassRoad(), Cargos());
    ASSERT_TRUE(map.errors.empty()) << Joined(map.errors);
    ASSERT_TRUE(Validate(map).empty()) << Joined(Validate(map));
    const game::SaveRuta* interchange = Piece(map, "autopista_enlace");
    ASSERT_NE(interchange, nullptr);
    EXPECT_LT((interchange->pos - Vector3(600, 0, 600)).magnitude(), 0.01f);
    // Nothing else stands in its 5 × 3 cells.
    for (const game::SaveRuta& ruta : map.world.rutas)
        if (&ruta != interchange)
            EXPECT_FALSE(std::fabs(ruta.pos.x - 600) < 150 && std::fabs(ruta.pos.z - 600) < 90) << ruta.id;
    // The pass: the hairpins at the top of each pair of 7 % grades, the yard down the far side.
    std::vector<float> hairpins;
    for (const game::SaveRuta& ruta : map.world.rutas)
        if (ruta.gamePrefab == "ruta_horquilla") hairpins.push_back(ruta.pos.y);
    std::sort(hairpins.begin(), hairpins.end());
    ASSERT_EQ(hairpins.size(), 2u);
    EXPECT_NEAR(hairpins[0], 8.4f, 0.01f);
    EXPECT_NEAR(hairpins[1], 16.8f, 0.01f);
    for (const game::SaveCheckpoint& checkpoint : map.world.checkpoints)
        EXPECT_NEAR(checkpoint.pos.y, checkpoint.companyName == "Pass Yard" ? 8.4f : 0.0f, 0.01f)
            << checkpoint.companyName;

    auto broken = [&](auto breakIt) {
        GeneratedMap copy = map;
        for (game::SaveRuta& ruta : copy.world.rutas)
            if (ruta.gamePrefab == "autopista_enlace") breakIt(ruta);
        return Validate(copy);
    };
    struct Case {
        const char* rule;
        void (*breakIt)(game::SaveRuta&);
    };
    const Case cases[] = {
        {"height step: rutas[", [](game::SaveRuta& r) { r.pos.y += 1; }},
        // Its ends a cell off the roads that meet it.
        {"open road end: rutas[", [](game::SaveRuta& r) { r.pos.x += 60; }},
        // Tilted 2°: the two-lane road's climb to the bridge goes over 7 %.
        {"too steep: rutas[", [](game::SaveRuta& r) { r.eulerRot.z = 2; }},
        // Shrunk to 40 %, its ramps turn on 12 m.
        {"turns on a 12 m radius", [](game::SaveRuta& r) { r.scale = Vector3(0.4f, 1, 0.4f); }},
    };
    for (const Case& c : cases) {
        const auto problems = broken(c.breakIt);
        EXPECT_TRUE(Says(problems, c.rule)) << c.rule << " not among:\n" << Joined(problems);
    }
    // Its climbs and turns, as the catalogue draws them.
    const game::MapPartShape* shape = game::MapPartCatalog::Find("autopista_enlace");
    ASSERT_NE(shape, nullptr);
    float deck = 0, tightest = 1e9f;
    for (const game::RoadPath& path : shape->roads)
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            deck = std::max(deck, path.points[i].y);
            if (const auto centre = path.CentreOf(i))
                tightest = std::min(tightest, (path.points[i] - *centre).magnitude());
        }
    EXPECT_GT(deck, 5.0f) << "m: a truck passes under the bridge";
    EXPECT_GE(tightest, game::MapPartCatalog::MinRadius(game::RoadClass::TwoLane));
}

// Built by the level's builder: the lanes of the interchange lead from each carriageway onto its
// ramp, across the junctions and back onto the highway, one graph with the pieces around it.
TEST(ClimbingRoadsTest, TheInterchangesAndThePasssLanesJoinTheirNeighboursAndLeadEveryWay) {
    std::set<std::string> piecesWithLanes;
    BuildAndCheckLanes(test::PassRoad(), piecesWithLanes);
    if (HasFatalFailure()) return;
    const auto& nodes = game::GameMapManager::Instance()->waypoints;
    for (const char* key : {"autopista_enlace", "ruta_horquilla", "ruta_pendiente_7"})
        EXPECT_TRUE(piecesWithLanes.count(key)) << key;
    // From the lanes entering each edge of the interchange, the lanes lead out of every other edge
    // (the highway's back out of its own by the other carriageway).
    auto ofInterchange = [](const game::WaypointGame* node) {
        return node->GetComponentInParent<game::VelkorObjectGame>(true)->gameObject()->name() == "autopista_enlace";
    };
    auto edge = [](const Vector3& p) { return p.z > 685 ? 'N' : p.z < 515 ? 'S' : p.x > 745 ? 'E' : 'W'; };
    std::map<char, std::set<char>> leaves;
    std::set<const game::WaypointGame*> entries;
    for (const auto& node : nodes) {
        if (ofInterchange(node.get())) continue;
        for (const auto& next : node->connectedWaypoints) {
            if (!ofInterchange(next.get())) continue;
            entries.insert(node.get());
            const char from = edge(node->transform()->position());
            std::set<game::WaypointGame*> seen{next.get()};
            std::vector<game::WaypointGame*> open{next.get()};
            while (!open.empty()) {
                game::WaypointGame* at = open.back();
                open.pop_back();
                for (const auto& on : at->connectedWaypoints) {
                    if (!ofInterchange(on.get()))
                        leaves[from].insert(edge(on->transform()->position()));
                    else if (seen.insert(on.get()).second)
                        open.push_back(on.get());
                }
            }
        }
    }
    EXPECT_EQ(entries.size(), 6u) << "two lanes of each carriageway and the road's at each side";
    // The navigator's road nodes keep to their roads as the lanes do: no link drops from the
    // bridge onto the highway under it.
    int roadLinks = 0;
    for (const auto& node : game::GameMapManager::Instance()->roadGraph.nodes())
        for (const auto& next : node->connections) {
            const Vector3 d = next->transform()->position() - node->transform()->position();
            ++roadLinks;
            EXPECT_LE(std::fabs(d.y), game::MapPartCatalog::kMaxGrade * std::hypot(d.x, d.z) + 0.05f)
                << "from " << node->transform()->position().x << ", " << node->transform()->position().y << ", "
                << node->transform()->position().z << " up or down " << d.y << " m";
        }
    EXPECT_GT(roadLinks, 50);
    for (const char from : std::string("NESW")) {
        std::set<char> out = leaves[from];
        const bool road = from == 'E' || from == 'W';
        if (road) out.insert(from);
        EXPECT_EQ(out.size(), 4u) << "from the " << from << " edge the lanes lead out "
                                  << std::string(leaves[from].begin(), leaves[from].end());
        if (!road) EXPECT_TRUE(leaves[from].count(from)) << "no way back from " << from;
    }
    // The navigator's lane routes from the home: by a ramp on to the station south of the
    // interchange and the yard north of it, and over the pass to the yard beyond it.
    const game::GameMapManager& built = *game::GameMapManager::Instance();
    ASSERT_TRUE(built.truckHome);
    const Vector3 home = built.truckHome->position();
    struct Goal {
        const char* name;
        Vector3 at;
        bool byRamp;
    };
    for (const Goal& goal : {Goal{"station", Vector3(600, 0, 0), true}, Goal{"north yard", Vector3(600, 0, 1200), true},
                             Goal{"pass yard", Vector3(1140, 8.4f, 780), false}}) {
        SCOPED_TRACE(goal.name);
        const std::vector<game::RoutePoint> route = built.roadGraph.LaneRoute(home, goal.at);
        ASSERT_GT(route.size(), 5u);
        EXPECT_LT(Vector3::Distance(route.front().position, home), 40.0f);
        EXPECT_LT(Vector3::Distance(route.back().position, goal.at), 45.0f);
        bool ramp = false;
        for (const game::RoutePoint& point : route) {
            auto* node = point.node ? point.node->GetComponent<game::WaypointGame>() : nullptr;
            ramp = ramp || (node && ofInterchange(node) && std::fabs(point.position.x - 600) > 20 &&
                            std::fabs(point.position.z - 600) > 20);
        }
        EXPECT_EQ(ramp, goal.byRamp);
    }
    game::MapPartTemplates::Unregister();
    engine::Runtime::Reset();
    engine::AssetLoader::Reset();
}

}  // namespace
