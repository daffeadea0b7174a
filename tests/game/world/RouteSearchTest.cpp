/*
 * Checks route finding over directed road links, from the bare search and its queue up to the
 * shipped map. The first fixture lays nodes by hand, numbers them in the order they are made, and
 * records which search raised the static found and not-found events. Those events matter because a
 * failed search and a search from a node to itself both return an empty route. Further tests let
 * the road graph join nodes and follow lanes, and the last fixture builds a whole world and probes
 * its roads with rays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapPreview.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/world/AStar.h"
#include "game/world/AStarNode.h"
#include "game/world/GameMapManager.h"
#include "game/world/PriorityQueue.h"
#include "game/world/RoadGraph.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::Vector3;

namespace {

// A hand-laid road graph: nodes at positions, directed edges by index.
class RouteSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The event is shared by all searches, so the sender is recorded along with the route. The
        // lambdas capture this, which is why TearDown must unhook them.
        found = AStar::onPathFound += [this](AStar* search, const AStar::Route& route) {
            foundBy.push_back(search);
            lastRoute = route;
        };
        notFound = AStar::onPathNotFound += [this](AStar* search) { notFoundBy.push_back(search); };
    }
    void TearDown() override {
        AStar::onPathFound -= found;
        AStar::onPathNotFound -= notFound;
        engine::Runtime::Reset();
    }

    // The new node's index is the number of nodes so far, and its name carries the same number:
    // the fifth one is "node4". The position is set after the parent, as a world position.
    AStarNode* Node(const Vector3& at, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create("node" + std::to_string(nodes.size()), parent);
        go->transform()->SetPosition(at);
        nodes.push_back(go->AddComponent<AStarNode>());
        return nodes.back();
    }
    // Lays one direction only; a road driven both ways takes two calls. Both nodes must exist
    // already, as the indices are not checked.
    void Link(int from, int to) { nodes[from]->connections.emplace_back(nodes[to]); }
    // Turns a route into node numbers so that it can be compared with a plain list. A route node
    // the fixture did not make adds no number, so the list comes out shorter and the comparison
    // fails.
    std::vector<int> Indices(const AStar::Route& route) const {
        std::vector<int> out;
        for (AStarNode* n : route)
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i] == n) out.push_back(int(i));
        return out;
    }

    std::vector<AStarNode*> nodes;
    std::vector<AStar*> foundBy, notFoundBy;
    AStar::Route lastRoute;
    engine::EventHandle found, notFound;
};

TEST_F(RouteSearchTest, TheCheapestRouteWinsOverTheOneWithFewerNodes) {
    // 0 -> 4 -> 3 has fewer nodes but runs far out of the way; 0 -> 1 -> 2 -> 3 is shorter.
    Node({0, 0, 0});
    Node({100, 0, 0});
    Node({200, 0, 0});
    Node({300, 0, 0});
    Node({150, 0, 400});
    // The detour is linked first, so taking connections merely in their order would pick it. It
    // measures about 427 + 427 = 854 m against 3 x 100 = 300 m.
    Link(0, 4);
    Link(4, 3);
    Link(0, 1);
    Link(1, 2);
    Link(2, 3);
    AStar search;
    const AStar::Route route = search.SearchAStar(nodes[0], nodes[3]);
    EXPECT_EQ(Indices(route), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(search.pathLength, 300.0f);
    ASSERT_EQ(foundBy.size(), 1u);
    EXPECT_EQ(foundBy[0], &search);
    EXPECT_EQ(Indices(lastRoute), Indices(route));
    EXPECT_TRUE(notFoundBy.empty());
}

TEST_F(RouteSearchTest, AGoalCutOffFromTheStartIsReportedNotFound) {
    Node({0, 0, 0});
    Node({50, 0, 0});
    Node({100, 0, 0});
    Link(0, 1);
    Link(2, 1);  // one way: 1 does not lead on to 2
    AStar search;
    // A leftover value, so that the 0 expected below can only come from the search having reset
    // it.
    search.pathLength = 7;
    EXPECT_TRUE(search.SearchAStar(nodes[0], nodes[2]).empty());
    EXPECT_EQ(search.pathLength, 0.0f);
    ASSERT_EQ(notFoundBy.size(), 1u);
    EXPECT_EQ(notFoundBy[0], &search);
    EXPECT_TRUE(foundBy.empty()) << "an empty found route would read as arrival";
}

TEST_F(RouteSearchTest, ASearchFromANodeToItselfIsAnEmptyFoundRoute) {
    Node({0, 0, 0});
    AStar search;
    EXPECT_TRUE(search.SearchAStar(nodes[0], nodes[0]).empty());
    // The empty route alone would not tell this from a failure; the found event does.
    EXPECT_EQ(foundBy.size(), 1u);
    EXPECT_TRUE(notFoundBy.empty());
}

TEST_F(RouteSearchTest, OnEqualCostsThePredecessorFoundFirstStays) {
    // Two routes of the same length around a square; 0's first connection is 1.
    Node({0, 0, 0});
    // Both ways measure 100 + 100 = 200, and nodes 1 and 2 are equally far from the goal, so
    // neither cost nor distance can decide between them.
    Node({0, 0, 100});
    Node({100, 0, 0});
    Node({100, 0, 100});
    Link(0, 1);
    Link(0, 2);
    Link(1, 3);
    Link(2, 3);
    AStar search;
    EXPECT_EQ(Indices(search.SearchAStar(nodes[0], nodes[3])), (std::vector<int>{0, 1, 3}));
    // Listed the other way round, the other side wins.
    nodes[0]->connections = {nodes[2], nodes[1]};
    // The same search object runs again over the same nodes, so nothing kept from the first run
    // may sway the second.
    EXPECT_EQ(Indices(search.SearchAStar(nodes[0], nodes[3])), (std::vector<int>{0, 2, 3}));
}

TEST_F(RouteSearchTest, ALaterCheaperPredecessorReplacesTheFirst) {
    // Node 1 lies towards the goal and is taken first, queueing 3 over a long edge; node 2, taken
    // next, reaches 3 more cheaply, and the route goes through 2.
    Node({0, 0, 0});
    // Counting the straight line to the goal, node 1 stands at 50 + 50 = 100 and node 2 at 30 +
    // 104.4 = 134.4, so 1 is taken first although 2 is nearer the start. Node 3 costs 50 + 70.7 =
    // 120.7 through node 1 but only 30 + 20 = 50 through node 2.
    Node({50, 0, 0});
    Node({0, 0, 30});
    Node({0, 0, 50});
    Node({100, 0, 0});
    for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}}) Link(a, b);
    std::vector<AStarNode*> taken;
    auto handle = AStar::onNodeAnalizing += [&](AStar*, AStarNode* node) { taken.push_back(node); };
    AStar search;
    EXPECT_EQ(Indices(search.SearchAStar(nodes[0], nodes[4])), (std::vector<int>{0, 2, 3, 4}));
    // The handler holds a reference to the local list and must be gone before the test returns.
    // The check above does not leave the test when it fails, so this line is always reached.
    AStar::onNodeAnalizing -= handle;
    EXPECT_NEAR(search.pathLength, 30 + 20 + 111.803f, 0.01f);
    // Node 3 is listed once, although two predecessors reach it and its cost drops in between.
    EXPECT_EQ(Indices(taken), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(PriorityQueueTest, EqualPrioritiesComeOutInTheOrderQueued) {
    PriorityQueue<std::string> queue;
    // Lower numbers come out first. The entries are queued interleaved, so neither plain queue
    // order nor an unstable sort by priority would reliably give the expected list.
    queue.Enqueue("b1", 2);
    queue.Enqueue("a1", 1);
    queue.Enqueue("b2", 2);
    queue.Enqueue("a2", 1);
    queue.Enqueue("c", 0.5);
    queue.Enqueue("b3", 2);
    std::vector<std::string> order;
    while (queue.Count() > 0) order.push_back(queue.Dequeue());
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a1", "a2", "b1", "b2", "b3"}));
}

TEST_F(RouteSearchTest, TheEndsOfNeighbouringPartsBecomeOneNode) {
    engine::GameObject* root = engine::GameObject::Create("MapManager");
    auto* partA = engine::GameObject::Create("partA", root->transform());
    auto* partB = engine::GameObject::Create("partB", root->transform());
    // Part A: 0 - 1 (end); part B: 2 (end, 0.2 m off) - 3; a lone end 4 meets nobody.
    Node({0, 0, 0}, partA->transform());
    Node({60, 0, 0}, partA->transform());
    Node({60.2f, 0, 0}, partB->transform());
    Node({120, 0, 0}, partB->transform());
    Node({500, 0, 0}, partB->transform());
    // Only ends are candidates for joining: nodes 1 and 2 lie 0.2 m apart and become one, while 4
    // is an end with no neighbour and keeps its name.
    for (int i : {1, 2, 4}) nodes[i]->isEnd = true;
    for (auto [a, b] : {std::pair{0, 1}, {1, 0}, {2, 3}, {3, 2}}) Link(a, b);
    RoadGraph graph;
    graph.Build(*root->transform(), {});
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(graph.mergedNodes(), 1);
    // Five nodes less the one merged away. Node 1 is the one that stays and takes over the link to
    // 3; node 2 is not touched again below.
    ASSERT_EQ(graph.nodes().size(), 4u);
    EXPECT_EQ(nodes[1]->gameObject()->name(), "MergedNode");
    EXPECT_FALSE(nodes[1]->canBeChoosenByCheckpoint);
    EXPECT_EQ(nodes[4]->gameObject()->name(), "node4");
    EXPECT_EQ(nodes[0]->gameObject()->tag(), AStarNode::kLayerAndTag);
    AStar search;
    const AStar::Route there = search.SearchAStar(nodes[0], nodes[3]);
    // The route is 0, 1, 3: a single node stands at the seam, so no hop between two coinciding
    // ends appears.
    ASSERT_EQ(there.size(), 3u);
    EXPECT_EQ(there[1], nodes[1]);
    EXPECT_EQ(search.SearchAStar(nodes[3], nodes[0]).size(), 3u) << "the way back leads through it too";
    // The graph finds nodes relative to the map, also after the world shifts.
    root->transform()->SetPosition({-1000, 0, 0});
    // Node 3 now stands at x = -880. The point asked for is 2 m off in x and 3 m in z, about 3.6 m
    // in all: inside a radius of 10, outside a radius of 1.
    EXPECT_EQ(graph.NearestNode({-1000 + 118, 0, 3}, 10, false), nodes[3]);
    EXPECT_EQ(graph.NearestNode({-1000 + 118, 0, 3}, 1, false), nullptr);
}

// The shipped map: every place a driver is sent to is reached from the home over the road nodes,
// and the lane route from the home leads, node after node, to a far town.
class ShippedRouteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        // The asset folders are added after the loader's reset and before a test builds the map
        // from them.
        engine::AssetCatalog::AddDefaultFolders();
    }
    void TearDown() override {
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
};

TEST_F(ShippedRouteTest, OnUsaWestStationsWorkshopsAndYardsAreReachedFromHome) {
    // Everything below reads the built map, so the test stops here when nothing was placed.
    ASSERT_GT(test::MapPreview::Build(test::MapPreview::ReadWorld("USA-WEST")), 0);
    GameMapManager* map = GameMapManager::Instance();
    const RoadGraph& graph = map->roadGraph;
    EXPECT_GT(graph.mergedNodes(), 50);
    ASSERT_TRUE(map->truckHome);
    AStarNode* home = graph.NearestNode(map->truckHome->position(), 200, true);
    ASSERT_NE(home, nullptr);
    std::vector<engine::Transform*> places;
    for (const auto& station : map->gasStations) places.push_back(station->transform());
    for (const auto& workshop : map->talleres) places.push_back(workshop->transform());
    // The farthest place is looked up from places.front() below, which needs a list that is not
    // empty.
    ASSERT_GE(places.size(), 2u);
    AStar search;
    for (engine::Transform* place : places) {
        AStarNode* goal = graph.NearestNode(place->position(), 50, true);
        ASSERT_NE(goal, nullptr) << place->gameObject()->name();
        const AStar::Route route = search.SearchAStar(home, goal);
        // A place whose nearest node is the home node itself would also give an empty route, and
        // counts as a failure here.
        ASSERT_FALSE(route.empty()) << place->gameObject()->name();
        // A chain of hops cannot be shorter than the straight line between its ends; the 1 m
        // allows for rounding.
        EXPECT_GT(search.pathLength,
                  Vector3::Distance(home->transform()->position(), goal->transform()->position()) - 1);
        for (std::size_t i = 1; i < route.size(); ++i)
            EXPECT_LT(
                Vector3::Distance(route[i - 1]->transform()->position(), route[i]->transform()->position()),
                80)
                << "a route hop that jumps off the road";
    }
    // The drive to the farthest of them keeps to the right-hand lane, on the road all the way.
    engine::Transform* far = places.front();
    for (engine::Transform* place : places)
        if (Vector3::Distance(place->position(), map->truckHome->position()) >
            Vector3::Distance(far->position(), map->truckHome->position()))
            far = place;
    const std::vector<RoutePoint> drive = graph.DriveRoute(map->truckHome->position(), far->position());
    // Stops the test before drive.back() could be called on an empty route.
    ASSERT_GT(drive.size(), 10u);
    EXPECT_LT(Vector3::Distance(drive.back().position, far->position()), 200);
    int onRoad = 0;
    for (const RoutePoint& point : drive) {
        bool road = false;
        // The ray runs from 50 m above the point to 50 m below it and collects every hit, so a
        // bridge or roof over the lane does not hide the road. One road surface among the hits is
        // enough.
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(point.position + Vector3(0, 50, 0), Vector3(0, -1, 0), 100)) {
            const std::string name = hit.collider ? hit.collider->gameObject()->name() : "";
            road |= name == "asfalto" || name == "camino_tierra";
        }
        onRoad += road ? 1 : 0;
    }
    // More than nine tenths must lie on a road surface, in whole numbers: of 25 points, 225 / 10
    // gives 22, so at least 23.
    EXPECT_GT(onRoad, int(drive.size()) * 9 / 10) << onRoad << " of " << drive.size();
}

TEST_F(RouteSearchTest, ALaneRouteStartsWhereALaneLeadsToTheGoal) {
    // A driveway lane (0 -> 1) that ends beside the road, and the road's lane 2 -> 3 -> 4.
    engine::GameObject* root = engine::GameObject::Create("MapManager");
    std::vector<engine::Ref<WaypointGame>> lanes;
    for (const Vector3& at :
         {Vector3(0, 0, -6), Vector3(0, 0, -3), Vector3(-15, 0, 0), Vector3(20, 0, 0), Vector3(400, 0, 0)}) {
        auto* go = engine::GameObject::Create("lane", root->transform());
        go->transform()->SetPosition(at);
        lanes.emplace_back(go->AddComponent<WaypointGame>());
    }
    // The driveway is not linked to the road, so it is a dead end.
    lanes[0]->connectedWaypoints.push_back(lanes[1]);
    lanes[2]->connectedWaypoints.push_back(lanes[3]);
    lanes[3]->connectedWaypoints.push_back(lanes[4]);
    RoadGraph graph;
    graph.Build(*root->transform(), lanes);
    // The driveway's first point is the nearest, only 1 m away, but leads nowhere. The route has
    // to begin at lane 2 instead, about 16.6 m off, and ends at lane 4, 10 m past the goal.
    const std::vector<RoutePoint> route = graph.LaneRoute({0, 0, -7}, {390, 0, 0});
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].node.get(), lanes[2]->transform());
    EXPECT_EQ(route[2].node.get(), lanes[4]->transform());
    EXPECT_EQ(route[1].position, Vector3(20, 0, 0));
    // Heading west, no lane runs that way.
    EXPECT_TRUE(graph.LaneRoute({0, 0, -7}, {390, 0, 0}, Vector3(-1, 0, 0)).empty());
}

}  // namespace
