#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "MapPreview.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/world/AStarNode.h"
#include "game/world/GameMapManager.h"
#include "game/world/LaneTemplates.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/RoadGraph.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::LogLevel;
using engine::Vector3;

namespace {

// Hand-placed nodes and surfaces: the rules of one node and one connector.
class LaneGraphTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A node at `at` with its box and its connector `reach` ahead along +Z.
    WaypointGame* Node(const Vector3& at, engine::Transform* parent = nullptr, float reach = 10.0f) {
        engine::GameObject* go = engine::GameObject::Create("node", parent);
        go->transform()->SetPosition(at);
        go->SetTag(WaypointGame::kTag);
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* node = go->AddComponent<WaypointGame>();
        engine::GameObject* connector = engine::GameObject::Create("connector", go->transform());
        connector->transform()->SetLocalPosition(Vector3(0, 0, reach));
        connector->AddComponent<WaypointConnectorGame>();
        engine::GameObject* centre = engine::GameObject::Create("centre", go->transform());
        centre->AddComponent<WaypointCurveCenter>()->radius = 12.5f;
        node->hasBakedHeight = true;
        return node;
    }
    static void Connect(const std::vector<WaypointGame*>& nodes) {
        engine::Physics::SyncTransforms();
        for (WaypointGame* node : nodes) node->Init();
        engine::Physics::SyncTransforms();
        for (WaypointGame* node : nodes) node->wpConnectorGame->ConectarWaypoint();
    }
    // A flat surface collider named `name` with its top at `top`, below `parent`.
    static void Surface(engine::Transform* parent, const char* name, float top) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(Vector3(0, top - 0.5f, 0));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
    }
};

TEST_F(LaneGraphTest, InitNamesSizesAndFindsItsConnectorAndCurveRadius) {
    WaypointGame* node = Node(Vector3(3, 0, 4));
    node->connectedWaypoints.emplace_back(node);  // stale
    node->Init();
    EXPECT_EQ(node->gameObject()->name(), "Waypoint");
    EXPECT_GE(engine::Layers::NameToLayer("Waypoint"), 0);
    EXPECT_EQ(node->gameObject()->layer(), engine::Layers::NameToLayer("Waypoint"));
    EXPECT_TRUE(node->connectedWaypoints.empty());
    ASSERT_TRUE(node->wpConnectorGame);
    EXPECT_EQ(node->wpConnectorGame->transform()->parent(), node->transform());
    EXPECT_FLOAT_EQ(node->curveRadius, 12.5f);
    EXPECT_EQ(node->GetComponent<engine::BoxCollider>()->size(), Vector3(2, 2, 2));
}

TEST_F(LaneGraphTest, EachConnectorAddsANodeItMeetsOnceInTheOrderFound) {
    // Two lanes merge into c: each adds it once; a lane branching at b adds both nodes standing
    // there; the node c stands in two tagged boxes and is added once.
    WaypointGame* a = Node(Vector3(0, 0, 0));
    WaypointGame* side = Node(Vector3(3.5f, 0, 0));
    WaypointGame* c = Node(Vector3(0, 0, 10));
    auto* second = c->gameObject()->AddComponent<engine::BoxCollider>();
    second->SetIsTrigger(true);
    second->SetCenter(Vector3(0, 0, 0.4f));
    side->GetComponentInChildren<WaypointConnectorGame>()->transform()->SetPosition(Vector3(0, 0, 10));
    WaypointGame* far = Node(Vector3(0, 0, 30));
    WaypointGame* alsoFar = Node(Vector3(0.2f, 0, 30));
    c->GetComponentInChildren<WaypointConnectorGame>()->transform()->SetPosition(Vector3(0, 0, 30));
    Connect({a, side, c, far, alsoFar});
    ASSERT_EQ(a->connectedWaypoints.size(), 1u);
    EXPECT_EQ(a->connectedWaypoints[0].get(), c);
    ASSERT_EQ(side->connectedWaypoints.size(), 1u);
    EXPECT_EQ(side->connectedWaypoints[0].get(), c);
    ASSERT_EQ(c->connectedWaypoints.size(), 2u);
    std::set<WaypointGame*> next{c->connectedWaypoints[0].get(), c->connectedWaypoints[1].get()};
    EXPECT_EQ(next, (std::set<WaypointGame*>{far, alsoFar}));
    // Adding a known node again changes nothing.
    a->AgregarConexionWaypoint(c);
    EXPECT_EQ(a->connectedWaypoints.size(), 1u);
    a->wpConnectorGame->Desconectar();
    EXPECT_TRUE(a->connectedWaypoints.empty());
}

TEST_F(LaneGraphTest, AConnectorMeetingNothingWarnsAndOtherTagsAreIgnoredQuietly) {
    engine::LogCapture log;
    WaypointGame* lonely = Node(Vector3(0, 0, 0));
    WaypointGame* beforeAWall = Node(Vector3(50, 0, 0));
    auto* wall = engine::GameObject::Create("wall");
    wall->transform()->SetPosition(Vector3(50, 0, 10));
    wall->AddComponent<engine::BoxCollider>();
    Connect({lonely, beforeAWall});
    EXPECT_TRUE(lonely->connectedWaypoints.empty());
    EXPECT_TRUE(beforeAWall->connectedWaypoints.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "No se encontraron waypoints en (0.00, 0.00, 10.00)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No se encontraron waypoints"), 1);
}

TEST_F(LaneGraphTest, JumpFollowsTheFirstSuccessorAndStopsWhereTheChainEnds) {
    WaypointGame* first = Node(Vector3(0, 0, 0));
    WaypointGame* second = Node(Vector3(0, 0, 10));
    WaypointGame* third = Node(Vector3(0, 0, 20));
    Connect({first, second, third});
    EXPECT_EQ(first->JumpAndGetWaypointNumber(0), nullptr);
    EXPECT_EQ(first->JumpAndGetWaypointNumber(-1), nullptr);
    EXPECT_EQ(first->JumpAndGetWaypointNumber(1), second);
    EXPECT_EQ(first->JumpAndGetWaypointNumber(2), third);
    EXPECT_EQ(first->JumpAndGetWaypointNumber(5), third);
    second->connectedWaypoints.front() = nullptr;
    EXPECT_EQ(first->JumpAndGetWaypointNumber(3), second);
}

TEST_F(LaneGraphTest, TheHeightComesFromTheNodesOwnRoadOrCityOnly) {
    // Road part A below, bridge part B above it, a city C beside; each node looks down from 200 m.
    engine::Transform* below = engine::GameObject::Create("road")->transform();
    engine::Transform* bridge = engine::GameObject::Create("bridge")->transform();
    engine::Transform* city = engine::GameObject::Create("city")->transform();
    below->gameObject()->AddComponent<RutaGame>();
    bridge->gameObject()->AddComponent<RutaGame>();
    city->gameObject()->AddComponent<CiudadGame>();
    Surface(below, "ruta_LOD0", 0.0f);
    Surface(bridge, "ruta_puente_LOD0", 6.0f);
    Surface(bridge, "guardrail", 7.0f);  // not a surface name: passed over
    struct Case {
        const char* what;
        engine::Transform* parent;
        float start, baked;
        float want;
    };
    for (const Case& c : {Case{"bridge node snaps to its own deck", bridge, 3.0f, 0, 6.0f},
                          Case{"road node under the bridge snaps to its road", below, 3.0f, 0, 0.0f},
                          Case{"a baked node keeps its height", bridge, 3.0f, 1, 3.0f},
                          Case{"a city node over another part's road stays", city, 3.0f, 0, 3.0f}}) {
        SCOPED_TRACE(c.what);
        WaypointGame* node = Node(Vector3(1, c.start, 2), c.parent);
        node->hasBakedHeight = c.baked > 0;
        node->height = -1;
        engine::Physics::SyncTransforms();
        node->Init();
        EXPECT_NEAR(node->transform()->position().y, c.want, 1e-3f);
        EXPECT_NEAR(node->transform()->position().x, 1, 1e-4f);
        EXPECT_NEAR(node->transform()->position().z, 2, 1e-4f);
        if (c.want != c.start)
            EXPECT_NEAR(node->height, c.want, 1e-3f);
        else
            EXPECT_EQ(node->height, -1.0f) << "no hit qualified";
    }
}

TEST_F(LaneGraphTest, ConnectorsGoWhenTheWorldIsCreated) {
    WaypointGame* node = Node(Vector3(0, 0, 0));
    WaypointGame* disabled = Node(Vector3(9, 0, 0));
    disabled->GetComponentInChildren<WaypointConnectorGame>()->SetEnabled(false);
    GameMapManager::onWorldCreated.Invoke();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(node->GetComponentInChildren<WaypointConnectorGame>(true), nullptr);
    // A disabled connector does not listen.
    EXPECT_NE(disabled->GetComponentInChildren<WaypointConnectorGame>(true), nullptr);
}

// Each template alone, its lanes joined by the real sweep: every way on goes to a node standing
// exactly where the connector ends (never a neighbouring lane's node), and the only lanes without
// a way on inside a lone template are those that leave it at an edge (their sweep meets the road's
// own surface there, so they stay quiet).
TEST(LaneTemplatesTest, EachTemplatesSweepsMeetExactlyTheNextNodes) {
    engine::Runtime::Reset();
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        if (shape.roads.empty()) continue;
        SCOPED_TRACE(shape.key);
        engine::GameObject* part = MapPartTemplates::Build(shape.key);
        ASSERT_NE(part, nullptr);
        part->transform()->SetPosition(Vector3(500, 0, 500));
        part->transform()->SetEulerAngles(Vector3(0, 90, 0));
        std::vector<WaypointGame*> nodes = part->GetComponentsInChildren<WaypointGame>(true);
        ASSERT_GT(nodes.size(), 4u);
        engine::Physics::SyncTransforms();
        for (WaypointGame* node : nodes) node->Init();
        engine::Physics::SyncTransforms();
        int leaving = 0;
        for (WaypointGame* node : nodes) {
            ASSERT_TRUE(node->wpConnectorGame);
            node->wpConnectorGame->ConectarWaypoint();
            const Vector3 end = node->wpConnectorGame->transform()->position();
            for (const auto& next : node->connectedWaypoints) {
                EXPECT_LT(Vector3::Distance(next->transform()->position(), end), 0.05f)
                    << "a neighbour's node met at " << end.x << ", " << end.z;
                EXPECT_NE(next.get(), node);
            }
            if (!node->connectedWaypoints.empty()) continue;
            const Vector3 local = part->transform()->InverseTransformPoint(end);
            const bool atEdge =
                std::fabs(local.x) > shape.sizeX / 2 - 0.1f || std::fabs(local.z) > shape.sizeZ / 2 - 0.1f;
            EXPECT_TRUE(atEdge) << "a lane ends inside the part at " << local.x << ", " << local.z;
            ++leaving;
        }
        int lanesAtEnds = 0;
        for (const RoadEnd& end : shape.ends)
            lanesAtEnds += int(MapPartCatalog::LaneOffsets(end.roadClass).size());
        EXPECT_EQ(leaving, lanesAtEnds) << "one lane leaves per lane of each end";
        engine::Object::DestroyImmediate(part);
    }
    engine::Runtime::Reset();
}

// A junction's turn is an arc traffic can take at its speed without sliding wide into the other lane.
TEST(LaneTemplatesTest, EveryTurnsSpeedSuitsItsArc) {
    engine::Runtime::Reset();
    int turns = 0;
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        if (shape.roads.empty()) continue;
        SCOPED_TRACE(shape.key);
        engine::GameObject* part = MapPartTemplates::Build(shape.key);
        ASSERT_NE(part, nullptr);
        for (WaypointGame* node : part->GetComponentsInChildren<WaypointGame>(true)) {
            if (node->direccionDeGiro == OpcionDeGiro::None || !node->isCurve || !node->wpCurveCenter)
                continue;
            ++turns;
            Vector3 r = node->transform()->position() - node->wpCurveCenter->position();
            r.y = 0;
            const float speed = float(node->velocidad) / 3.6f;  // m/s
            EXPECT_LE(speed * speed / r.magnitude(), 2.6f)
                << "a turn of radius " << r.magnitude() << " m at " << node->velocidad << " km/h";
            EXPECT_GE(node->velocidad, 10);
        }
        engine::Object::DestroyImmediate(part);
    }
    EXPECT_GT(turns, 0);
    engine::Runtime::Reset();
}

// The shipped map built by the level's builder: the lanes of all its parts are one graph.
class ShippedLaneGraphTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        log = new engine::LogCapture;
        built = test::MapPreview::Build(test::MapPreview::ReadWorld("USA-WEST"));
        engine::PlayerLoop::RunFrame(0.02f);
    }
    static void TearDownTestSuite() {
        delete log;
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    static GameMapManager& Map() { return *GameMapManager::Instance(); }
    static engine::GameObject* PartOf(const WaypointGame& node) {
        auto* part = node.GetComponentInParent<VelkorObjectGame>(true);
        return part ? part->gameObject() : nullptr;
    }

    static inline engine::LogCapture* log = nullptr;
    static inline int built = 0;
};

TEST_F(ShippedLaneGraphTest, EveryNodeLeadsOnAndTheBuildLeavesNoConnectorNorBox) {
    ASSERT_GT(built, 0);
    const auto& nodes = Map().waypoints;
    ASSERT_GT(nodes.size(), 500u);
    EXPECT_EQ(Map().GetComponentsInChildren<WaypointGame>(true).size(), nodes.size());
    // The validator refuses open road ends and every lot has its way out: nothing truly ends.
    for (const auto& node : nodes) {
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->connectedWaypoints.empty())
            << PartOf(*node)->name() << " at " << node->transform()->position().x << ", "
            << node->transform()->position().z;
        for (const auto& next : node->connectedWaypoints)
            EXPECT_LT(Vector3::Distance(next->transform()->position(), node->transform()->position()), 40.0f);
    }
    EXPECT_EQ(log->Count(LogLevel::Warning, "No se encontraron waypoints"), 0);
    EXPECT_TRUE(Map().GetComponentsInChildren<WaypointConnectorGame>(true).empty());
    for (const auto& node : nodes)
        for (auto* box : node->GetComponentsInChildren<engine::BoxCollider>(true))
            EXPECT_FALSE(box->enabled());
}

// From the lanes that come in over each arm's edge, the lanes inside a junction piece lead out over
// every other arm's edge.
TEST_F(ShippedLaneGraphTest, EveryJunctionLeadsFromEachArmToEveryOtherArm) {
    ASSERT_GT(built, 0);
    std::map<std::string, int> pieces;
    for (RutaGame* road : Map().GetComponentsInChildren<RutaGame>(true)) {
        const std::string key = road->gameObject()->name();
        if (key != "ruta_t" && key != "ruta_cruce" && key != "ruta_rotonda" && key != "autopista_salida" &&
            key != "autopista_transicion")
            continue;
        ++pieces[key];
        const MapPartShape* shape = MapPartCatalog::Find(key);
        std::vector<WaypointGame*> lanes = road->GetWaypoints();
        std::set<WaypointGame*> own(lanes.begin(), lanes.end());
        std::map<int, std::set<int>> reachedByArm;
        auto armAt = [&](const Vector3& world) {
            const Vector3 local = road->transform()->InverseTransformPoint(world);
            for (std::size_t i = 0; i < shape->ends.size(); ++i)
                if (Vector3::Distance(local, shape->ends[i].position) < 9.0f) return int(i);
            return -1;
        };
        for (WaypointGame* entry : lanes) {
            const int from = armAt(entry->transform()->position());
            if (from < 0) continue;
            std::vector<WaypointGame*> open{entry};
            std::set<WaypointGame*> seen;
            while (!open.empty()) {
                WaypointGame* node = open.back();
                open.pop_back();
                if (!seen.insert(node).second) continue;
                for (const auto& next : node->connectedWaypoints) {
                    if (own.contains(next.get()))
                        open.push_back(next.get());
                    else if (armAt(next->transform()->position()) != from)
                        reachedByArm[from].insert(armAt(next->transform()->position()));
                }
            }
        }
        for (int arm = 0; arm < int(shape->ends.size()); ++arm) {
            std::set<int> want;
            for (int i = 0; i < int(shape->ends.size()); ++i)
                if (i != arm) want.insert(i);
            EXPECT_EQ(reachedByArm[arm], want) << key << " arm " << arm;
        }
    }
    EXPECT_GT(pieces["ruta_t"], 10);
    EXPECT_GT(pieces["ruta_rotonda"], 0);
    EXPECT_GT(pieces["autopista_salida"], 0);
    EXPECT_GT(pieces["autopista_transicion"], 0);
}

TEST_F(ShippedLaneGraphTest, LaneRoutesFromHomeReachEveryStationOnTheRightHandSide) {
    ASSERT_GT(built, 0);
    const RoadGraph& graph = Map().roadGraph;
    std::vector<engine::Transform*> places;
    for (const auto& station : Map().gasStations) places.push_back(station->transform());
    for (const auto& workshop : Map().talleres) places.push_back(workshop->transform());
    ASSERT_GE(places.size(), 2u);
    int checked = 0, onTheRight = 0;
    for (engine::Transform* place : places) {
        SCOPED_TRACE(place->gameObject()->name());
        const std::vector<RoutePoint> route = graph.LaneRoute(Map().truckHome->position(), place->position());
        ASSERT_GT(route.size(), 5u);
        EXPECT_LT(Vector3::Distance(route.front().position, Map().truckHome->position()), 40.0f);
        EXPECT_LT(Vector3::Distance(route.back().position, place->position()), 40.0f);
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            auto* node = route[i].node->GetComponent<WaypointGame>();
            auto* road = node->GetComponentInParent<RutaGame>(true);
            // Junctions cross; a straight or curved road keeps its centreline on the left.
            if (!road || node->isCurve) continue;
            const std::string& key = road->gameObject()->name();
            if (!key.ends_with("_recta") && !key.ends_with("_puente")) continue;
            const Vector3 along = route[i + 1].position - route[i].position;
            const Vector3 toCentre = road->transform()->position() - route[i].position;
            const Vector3 roadAxis = road->transform()->forward();
            // Distance from the centreline, signed positive when the lane is right of the travel.
            const Vector3 across = toCentre - roadAxis * Vector3::Dot(toCentre, roadAxis);
            const float rightOfTravel = -Vector3::Dot(across, Vector3(along.z, 0, -along.x).normalized());
            ++checked;
            onTheRight += rightOfTravel > 1.0f ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(onTheRight, checked);
}

// How far a point lies from the nearest lane a driver can take: segments, arcs along their curve.
// With a `heading`, only the stretches of lane that run within `minDot` of it count.
float DistanceToLanes(const Vector3& p, const std::vector<engine::Ref<WaypointGame>>& nodes,
                      const Vector3& heading = Vector3::zero(), float minDot = -2) {
    const Vector3 way = Vector3(heading.x, 0, heading.z).normalized();
    float best = 1e9f;
    for (const auto& node : nodes) {
        const Vector3 a = node->transform()->position();
        if (std::fabs(a.x - p.x) > 60 || std::fabs(a.z - p.z) > 60) continue;
        for (const auto& next : node->connectedWaypoints) {
            const Vector3 b = next->transform()->position();
            std::vector<Vector3> line{a};
            if (node->isCurve && node->wpCurveCenter) {
                const Vector3 c = node->wpCurveCenter->position();
                const float r = std::hypot(a.x - c.x, a.z - c.z), start = std::atan2(a.x - c.x, a.z - c.z);
                float sweep = std::atan2(b.x - c.x, b.z - c.z) - start;
                while (sweep > 3.14159f) sweep -= 6.28318f;
                while (sweep < -3.14159f) sweep += 6.28318f;
                for (int k = 1; k < 24; ++k)
                    line.push_back(Vector3(c.x + r * std::sin(start + sweep * float(k) / 24), a.y,
                                           c.z + r * std::cos(start + sweep * float(k) / 24)));
            }
            line.push_back(b);
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const Vector3 ab = line[i + 1] - line[i];
                if (way.sqrMagnitude() > 0 && Vector3::Dot(Vector3(ab.x, 0, ab.z).normalized(), way) < minDot)
                    continue;
                const float t = std::clamp(Vector3::Dot(p - line[i], ab) / std::max(ab.sqrMagnitude(), 1e-6f),
                                           0.0f, 1.0f);
                const Vector3 q = line[i] + ab * t;
                best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
            }
        }
    }
    return best;
}

// Where a route can start and end: home, the stations, the workshops and the job sites.
std::vector<engine::Transform*> Places(GameMapManager& map) {
    std::vector<engine::Transform*> places{map.truckHome.get()};
    for (const auto& station : map.gasStations) places.push_back(station->transform());
    for (const auto& workshop : map.talleres) places.push_back(workshop->transform());
    for (LogisticaGame* site : map.GetComponentsInChildren<LogisticaGame>(true))
        places.push_back(site->transform());
    return places;
}

// The journeys the route tests drive: from home to every place and back, and between every two
// places of one town (a place's town is the nearest city). Every ordered pair of the whole map
// would take minutes.
std::vector<std::pair<engine::Transform*, engine::Transform*>> Journeys(GameMapManager& map) {
    const std::vector<engine::Transform*> places = Places(map);
    auto townOf = [&](engine::Transform* place) {
        std::size_t town = 0;
        float best = 1e30f;
        for (std::size_t i = 0; i < map.ciudadesTransforms.size(); ++i) {
            const float d = (map.ciudadesTransforms[i]->position() - place->position()).sqrMagnitude();
            if (d < best) best = d, town = i;
        }
        return town;
    };
    engine::Transform* home = map.truckHome.get();
    std::vector<std::pair<engine::Transform*, engine::Transform*>> journeys;
    for (engine::Transform* from : places)
        for (engine::Transform* to : places) {
            if (from == to) continue;
            if (from == home || to == home || townOf(from) == townOf(to)) journeys.emplace_back(from, to);
        }
    return journeys;
}

std::string RoadOf(const RoutePoint& point) {
    const auto* road = point.node ? point.node->GetComponentInParent<RutaGame>(true) : nullptr;
    return road ? road->gameObject()->name() : "";
}

// The navigator's route on every journey never runs against the lanes beside it, and
// along every stretch longer than a junction's hop a lane runs its way: round a roundabout the
// way its ring goes, onto and off the highway by the ramps of the carriageway it takes.
TEST_F(ShippedLaneGraphTest, EveryRouteBetweenThePlacesKeepsToTheLanesTheirWay) {
    ASSERT_GT(built, 0);
    const RoadGraph& graph = Map().roadGraph;
    ASSERT_GT(Places(Map()).size(), 6u);
    constexpr float kReach = 4.0f;  // m from a route's node to the lanes of its road
    std::map<std::string, int> through;
    int against = 0, astray = 0, segments = 0;
    for (const auto& [from, to] : Journeys(Map())) {
        const std::vector<RoutePoint> route = graph.RoadRoute(from->position(), to->position());
        ASSERT_GT(route.size(), 2u) << from->gameObject()->name() << " to " << to->gameObject()->name();
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const Vector3 a = route[i].position, b = route[i + 1].position, middle = (a + b) * 0.5f;
            const Vector3 along = b - a;
            // Inside a yard or on a forecourt the lot's own lanes lead to its bays and pumps.
            if (Vector3(along.x, 0, along.z).magnitude() < 0.5f || RoadOf(route[i]).empty()) continue;
            ++segments;
            ++through[RoadOf(route[i])];
            const bool runsAgainst = DistanceToLanes(middle, Map().waypoints, along, 0.5f) > kReach &&
                                     DistanceToLanes(middle, Map().waypoints, -along, 0.5f) < kReach;
            const bool followed = Vector3(along.x, 0, along.z).magnitude() < 6.0f ||
                                  DistanceToLanes(middle, Map().waypoints, along, 0.5f) < kReach;
            against += runsAgainst ? 1 : 0;
            astray += followed ? 0 : 1;
            EXPECT_FALSE(runsAgainst || !followed)
                << from->gameObject()->name() << " to " << to->gameObject()->name() << " on "
                << RoadOf(route[i]) << " at " << middle.x << ", " << middle.z;
        }
    }
    EXPECT_EQ(against, 0);
    EXPECT_EQ(astray, 0);
    EXPECT_GT(segments, 500);
    EXPECT_GT(through["ruta_rotonda"], 5) << "the routes go round the roundabout";
    EXPECT_GT(through["autopista_enlace"], 5) << "the routes take the interchange";
}

// The drive a player is shown runs on the lanes, their way, through every junction it takes.
TEST_F(ShippedLaneGraphTest, TheDriveRouteRunsOnTheLanesThroughTheJunctions) {
    ASSERT_GT(built, 0);
    const RoadGraph& graph = Map().roadGraph;
    std::map<std::string, int> inJunctions;
    int points = 0;
    for (const auto& [from, to] : Journeys(Map())) {
        SCOPED_TRACE(from->gameObject()->name() + " to " + to->gameObject()->name());
        const std::vector<RoutePoint> drive = graph.DriveRoute(from->position(), to->position());
        ASSERT_GT(drive.size(), 2u);
        for (std::size_t i = 0; i < drive.size(); ++i) {
            const RoutePoint& point = drive[i];
            ++points;
            EXPECT_LT(DistanceToLanes(point.position, Map().waypoints), 0.2f)
                << RoadOf(point) << " " << point.position.x << ", " << point.position.z;
            // Towards the next point a lane under it leads that way.
            if (i + 1 < drive.size()) {
                const Vector3 along = drive[i + 1].position - point.position;
                if (Vector3(along.x, 0, along.z).magnitude() > 1.0f) {
                    EXPECT_LT(DistanceToLanes(point.position, Map().waypoints, along, 0.0f), 0.3f)
                        << RoadOf(point) << " " << point.position.x << ", " << point.position.z;
                }
            }
            // The road node the point stands for, the navigator's own.
            ASSERT_TRUE(point.node);
            ASSERT_NE(point.node->GetComponent<AStarNode>(), nullptr);
            ++inJunctions[RoadOf(point)];
        }
    }
    EXPECT_GT(points, 300);
    for (const char* junction : {"ruta_t", "ruta_rotonda", "autopista_salida", "autopista_enlace"})
        EXPECT_GT(inJunctions[junction], 3) << "the routes pass " << junction;
}

TEST_F(ShippedLaneGraphTest, TheGraphCheckFindsOnlyLotsLimitedToOneVehicleClass) {
    ASSERT_GT(built, 0);
    GameMapManager& map = Map();
    map.CheckNoConnectedWPs();
    EXPECT_EQ(map.wps.size(), map.waypoints.size());
    EXPECT_TRUE(map.noConnectedWps.empty());
    EXPECT_TRUE(map.goWithNoConnectedWps.empty());
    EXPECT_TRUE(map.partsWithNoConnectedWps.empty());
    // Yards are for trucks, the station slots and the big station's car park for cars: the nodes
    // leading into them, and the yards' and the car park's own lanes, are what the check lists.
    ASSERT_FALSE(map.wpsConnectedWithOnlyLimitedVehicleTypes.empty());
    auto inCarPark = [](const WaypointGame& node) {
        return node.transform()->parent()->gameObject()->name() == LaneTemplates::kCarParkGroup;
    };
    for (const auto& node : map.wpsConnectedWithOnlyLimitedVehicleTypes)
        for (const auto& next : node->connectedWaypoints)
            EXPECT_TRUE(next->onlyForTrucks || (next->onlyForCars && (next->isParking || inCarPark(*next))));
    std::set<std::string> names(map.partsConnectedWithOnlyLimitedVehicleTypes.begin(),
                                map.partsConnectedWithOnlyLimitedVehicleTypes.end());
    EXPECT_EQ(names.size(), map.partsConnectedWithOnlyLimitedVehicleTypes.size());
    // Each listed node is a lot's own, or the last node of a road before a lot's drive.
    auto inALot = [](const WaypointGame& node) {
        return node.GetComponentInParent<LogisticaGame>(true) ||
               (node.GetComponentInParent<EdificioGame>(true) &&
                PartOf(node)->name().starts_with("estacion_servicio"));
    };
    for (const auto& node : map.wpsConnectedWithOnlyLimitedVehicleTypes) {
        if (inALot(*node)) continue;
        EXPECT_TRUE(node->GetComponentInParent<RutaGame>(true)) << PartOf(*node)->name();
        for (const auto& next : node->connectedWaypoints) EXPECT_TRUE(inALot(*next)) << PartOf(*node)->name();
    }
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const std::string& name) { return name.starts_with("estacion_servicio"); }));
}

}  // namespace
