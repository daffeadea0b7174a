#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/LaneJoiner.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::LogLevel;
using engine::Vector3;

namespace {

using Nodes = std::vector<engine::Ref<WaypointGame>>;

// Every node's successors, in order.
std::vector<std::vector<WaypointGame*>> Successors(const Nodes& nodes) {
    std::vector<std::vector<WaypointGame*>> all;
    for (const auto& node : nodes) {
        all.emplace_back();
        for (const auto& next : node->connectedWaypoints) all.back().push_back(next.get());
    }
    return all;
}

void InitAll(const Nodes& nodes) {
    engine::Physics::SyncTransforms();
    for (const auto& node : nodes) node->Init();
    engine::Physics::SyncTransforms();
}

// The graph the physics sweep of every connector gives, then the joiner's on the same nodes.
struct Both {
    std::vector<std::vector<WaypointGame*>> swept, joined;
    LaneJoiner::Result result;
};

Both JoinBothWays(const Nodes& nodes) {
    Both both;
    InitAll(nodes);
    for (const auto& node : nodes) node->wpConnectorGame->ConectarWaypoint();
    both.swept = Successors(nodes);
    for (const auto& node : nodes) node->DesconectarWaypoints();
    both.result = LaneJoiner::Join(nodes);
    both.joined = Successors(nodes);
    return both;
}

class LaneJoinerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A node at `at` with its box and its connector at `end`.
    WaypointGame* Node(const Vector3& at, const Vector3& end) {
        engine::GameObject* go = engine::GameObject::Create("node");
        go->transform()->SetPosition(at);
        go->SetTag(WaypointGame::kTag);
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* node = go->AddComponent<WaypointGame>();
        node->hasBakedHeight = true;
        engine::GameObject* connector = engine::GameObject::Create("connector", go->transform());
        connector->transform()->SetPosition(end);
        connector->AddComponent<WaypointConnectorGame>();
        nodes.emplace_back(node);
        return node;
    }

    Nodes nodes;
};

// Each road template twice, the second beyond the first's edge, both turned by an angle that is no
// multiple of a right angle: the joiner finds every node's successors in the order the sweep does,
// and asks the physics little beyond where the sweep meets nothing.
TEST_F(LaneJoinerTest, EveryTemplateAndItsNeighbourJoinAsTheSweepJoinsThem) {
    int pieces = 0;
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        if (shape.roads.empty()) continue;
        SCOPED_TRACE(shape.key);
        Nodes all;
        std::vector<engine::GameObject*> parts;
        for (int copy = 0; copy < 2; ++copy) {
            engine::GameObject* part = MapPartTemplates::Build(shape.key);
            ASSERT_NE(part, nullptr);
            const float yaw = 37.0f;
            const float rad = yaw * 3.1415927f / 180.0f;
            const float step = float(copy) * shape.sizeX;
            part->transform()->SetPosition(Vector3(300 + step * std::cos(rad), 2, 300 - step * std::sin(rad)));
            part->transform()->SetEulerAngles(Vector3(0, yaw, 0));
            for (WaypointGame* node : part->GetComponentsInChildren<WaypointGame>(true)) all.emplace_back(node);
            parts.push_back(part);
        }
        const Both both = JoinBothWays(all);
        EXPECT_EQ(both.joined, both.swept);
        // Only the dead ends and the few boxes that just touch (a hairpin's tight turns) are asked.
        EXPECT_GE(both.result.asked, both.result.deadEnds);
        EXPECT_LE(both.result.asked - both.result.deadEnds, int(all.size()) / 8) << "asked the physics";
        EXPECT_LT(both.result.deadEnds, int(all.size()));
        for (engine::GameObject* part : parts) engine::Object::DestroyImmediate(part);
        ++pieces;
    }
    EXPECT_GT(pieces, 10);
}

// The cases the grid leaves to the physics, and the order of a branch's successors.
TEST_F(LaneJoinerTest, UnsureBoxesAndDeadEndsAreLeftToThePhysicsAndBranchesKeepTheSweepsOrder) {
    struct Case {
        const char* what;
        Vector3 other;  // m, where the second node stands; the first node's connector is at (0, 0, 10)
        bool sphere;    // the second node's collider is a sphere
        bool branch;    // a third node stands at the connector beside the second
        int asked;      // connectors the physics answered (the later nodes' own dead ends among them)
    };
    for (const Case& c : {Case{"two nodes at the branch", Vector3(0.3f, 0, 10), false, true, 2},
                          Case{"a box only just touching", Vector3(0, 0, 11.5f), false, false, 2},
                          Case{"a box met only along the sweep", Vector3(0, 0, 11.54f), false, false, 2},
                          Case{"a collider that is no box", Vector3(0, 0, 10.2f), true, false, 2},
                          Case{"nothing in reach", Vector3(20, 0, 10), false, false, 2}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        nodes.clear();
        engine::LogCapture log;
        Node(Vector3(0, 0, 0), Vector3(0, 0, 10));
        WaypointGame* older = Node(c.other, c.other + Vector3(0, 0, 30));
        if (c.sphere) {
            engine::Object::DestroyImmediate(older->GetComponent<engine::BoxCollider>());
            older->gameObject()->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        }
        // The branch's younger node stands first along the lane's side: the order is the colliders' age.
        WaypointGame* younger = c.branch ? Node(Vector3(-0.3f, 0, 10), Vector3(-0.3f, 0, 40)) : nullptr;
        const Both both = JoinBothWays(nodes);
        EXPECT_EQ(both.joined, both.swept);
        EXPECT_EQ(both.result.asked, c.asked);
        if (c.branch) {
            ASSERT_EQ(both.joined[0].size(), 2u);
            EXPECT_EQ(both.joined[0][0], older);
            EXPECT_EQ(both.joined[0][1], younger);
        }
    }
}

// A dead end warns once, as the sweep always did, and counts as one.
TEST_F(LaneJoinerTest, ADeadEndWarnsOnceAndIsCounted) {
    engine::LogCapture log;
    Node(Vector3(0, 0, 0), Vector3(0, 0, 10));
    Node(Vector3(0, 0, 10), Vector3(0, 0, 20));
    InitAll(nodes);
    const LaneJoiner::Result result = LaneJoiner::Join(nodes);
    EXPECT_EQ(result.joins, 1);
    EXPECT_EQ(result.deadEnds, 1);
    EXPECT_EQ(result.asked, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No se encontraron waypoints en (0.00, 0.00, 20.00)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No se encontraron waypoints"), 1);
}

}  // namespace
