#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/MapPartCatalog.h"
#include "game/world/RoadNodePlan.h"

using namespace game;
using engine::Vector3;

namespace {

struct Plan {
    explicit Plan(const char* key) : plan(RoadNodePlan::Of(*MapPartCatalog::Find(key))) {}
    // The node standing on `at`, local; fails the test when none does.
    std::size_t At(const Vector3& at) const {
        for (std::size_t i = 0; i < plan.nodes.size(); ++i)
            if (Vector3::Distance(plan.nodes[i].position, at) < 0.2f) return i;
        ADD_FAILURE() << "no node at " << at.x << ", " << at.y << ", " << at.z;
        return 0;
    }
    bool Links(const Vector3& from, const Vector3& to) const { return plan.Links(At(from), At(to)); }
    RoadNodePlan plan;
};

constexpr float kLane = RoadNodePlan::kCarriageway;

// A roundabout goes round one way, anticlockwise seen from above; its arms both ways.
TEST(RoadNodePlanTest, TheRingLeadsOnlyAnticlockwiseAndTheArmsBothWays) {
    const Plan ring("ruta_rotonda");
    int round = 0;
    for (std::size_t a = 0; a < ring.plan.nodes.size(); ++a)
        for (std::size_t b : ring.plan.links[a]) {
            const Vector3 p = ring.plan.nodes[a].position, q = ring.plan.nodes[b].position;
            if (std::fabs(p.magnitude() - 16) > 0.1f || std::fabs(q.magnitude() - 16) > 0.1f) continue;
            ++round;
            EXPECT_GT(p.x * q.z - p.z * q.x, 0) << "clockwise from " << p.x << ", " << p.z;
            EXPECT_TRUE(ring.plan.nodes[a].oneWay);
        }
    EXPECT_EQ(round, 24);
    EXPECT_TRUE(ring.Links({0, 0, 16}, {0, 0, 23}));
    EXPECT_TRUE(ring.Links({0, 0, 23}, {0, 0, 16}));
}

// Each carriageway is its own way, and a ramp joins only its own carriageway, its own way, never
// the bridge over the highway.
TEST(RoadNodePlanTest, TheInterchangesRampsLeaveAndJoinTheirOwnCarriagewayTheirWay) {
    const Plan interchange("autopista_enlace");
    const RoadNodePlan& plan = interchange.plan;
    EXPECT_TRUE(interchange.Links({kLane, 0, -45}, {kLane, 0, 0}));
    EXPECT_FALSE(interchange.Links({kLane, 0, 0}, {kLane, 0, -45}));
    EXPECT_TRUE(interchange.Links({-kLane, 0, 0}, {-kLane, 0, -45}));
    // Off the northbound carriageway onto its ramp, onto it again past the bridge.
    EXPECT_TRUE(interchange.Links({kLane, 0, -88}, {11, 0, -88}));
    EXPECT_FALSE(interchange.Links({11, 0, -88}, {kLane, 0, -88}));
    EXPECT_TRUE(interchange.Links({11, 0, 88}, {kLane, 0, 88}));
    EXPECT_FALSE(interchange.Links({kLane, 0, 88}, {11, 0, 88}));
    // The southbound carriageway's ramps.
    EXPECT_TRUE(interchange.Links({-kLane, 0, 88}, {-11, 0, 88}));
    EXPECT_TRUE(interchange.Links({-11, 0, -88}, {-kLane, 0, -88}));
    for (std::size_t a = 0; a < plan.nodes.size(); ++a) {
        const RoadNodePlan::Node& node = plan.nodes[a];
        for (std::size_t b : plan.links[a]) {
            const RoadNodePlan::Node& next = plan.nodes[b];
            // No way across the median, nor between a carriageway and the road over it.
            if (node.onHighway && next.onHighway) {
                EXPECT_GT(node.position.x * next.position.x, 0);
            }
            const float run = std::hypot(next.position.x - node.position.x, next.position.z - node.position.z);
            EXPECT_LE(std::fabs(next.position.y - node.position.y), 0.1f * run + 0.3f)
                << node.position.x << ", " << node.position.z;
        }
    }
}

// An at-grade slip road serves both carriageways, both ways; where the highway narrows to a two-lane
// road each carriageway leads its way only.
TEST(RoadNodePlanTest, ASlipRoadServesBothCarriagewaysAndTheNarrowingLeadsEachItsWay) {
    const Plan exit("autopista_salida");
    const float tip = MapPartCatalog::HalfRoadWidth(RoadClass::Highway);
    for (const float side : {kLane, -kLane}) {
        EXPECT_TRUE(exit.Links({side, 0, 0}, {tip, 0, 0})) << side;
        EXPECT_TRUE(exit.Links({tip, 0, 0}, {side, 0, 0})) << side;
    }
    const Plan narrowing("autopista_transicion");
    EXPECT_TRUE(narrowing.Links({kLane, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(narrowing.Links({0, 0, 0}, {-kLane, 0, 0}));
    EXPECT_FALSE(narrowing.Links({0, 0, 0}, {kLane, 0, 0}));
    EXPECT_FALSE(narrowing.Links({-kLane, 0, 0}, {0, 0, 0}));
    // A two-lane road is driven both ways, its nodes may start or end a route.
    const Plan straight("ruta_recta");
    for (std::size_t a = 0; a < straight.plan.nodes.size(); ++a) {
        EXPECT_FALSE(straight.plan.nodes[a].oneWay);
        for (std::size_t b : straight.plan.links[a]) EXPECT_TRUE(straight.plan.Links(b, a));
    }
}

}  // namespace
