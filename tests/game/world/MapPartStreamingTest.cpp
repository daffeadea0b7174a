#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/truck/Vehicle.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartStatusScheduler.h"

using namespace game;
using engine::Vector3;

namespace {

class MapPartStreamingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        truck = engine::GameObject::Create("truck")->transform();
    }
    void TearDown() override {
        MapPartStatus::trafficRange = nullptr;
        engine::Runtime::Reset();
        MapPartStatusScheduler::All.clear();
    }

    // A part at the origin with two children to switch, one mesh-less "contenedor" with a gps child.
    MapPartStatus* Part(MapPartType type, int maxDimension) {
        engine::GameObject* root = engine::GameObject::Create("part");
        engine::GameObject* container = engine::GameObject::Create("contenedor", root->transform());
        engine::GameObject::Create("gps", container->transform());
        engine::GameObject::Create("props", root->transform());
        auto* part = root->AddComponent<MapPartStatus>();
        part->Init(type, maxDimension);
        part->target = truck;
        return part;
    }

    engine::Transform* truck = nullptr;
};

TEST_F(MapPartStreamingTest, APartSwitchesItsChildrenAtItsOwnDistance) {
    struct Case {
        MapPartType type;
        int maxDimension;
        float on, off;  // m: the farthest distance shown, and a distance hidden
    };
    // Roads by the traffic range (535 m) plus half their size; trees, signs and terrain by the view
    // distance (1500 m without settings) plus half their size and 100 m.
    const Case cases[] = {{MapPartType::Road, 40, 555.0f, 556.0f},
                          {MapPartType::City, 0, 535.0f, 536.0f},
                          {MapPartType::Tree, 10, 1605.0f, 1606.0f},
                          {MapPartType::Terrains, 0, 1600.0f, 1601.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        MapPartStatus* part = Part(c.type, c.maxDimension);
        // The gps child is kept out of the switching, moved up to the part.
        ASSERT_TRUE(part->gps);
        EXPECT_EQ(part->gps->parent(), part->transform());
        ASSERT_EQ(part->hijos.size(), 2u);
        truck->SetPosition(Vector3(c.off, 0, 0));
        part->TickDistanceOnce();
        EXPECT_FALSE(part->isActive);
        for (const auto& child : part->hijos) EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_TRUE(part->gps->gameObject()->activeSelf());
        truck->SetPosition(Vector3(c.on, 0, 0));
        part->TickDistanceOnce();
        EXPECT_TRUE(part->isActive);
        for (const auto& child : part->hijos) EXPECT_TRUE(child->gameObject()->activeSelf());
        engine::Object::DestroyImmediate(part->gameObject());
    }
}

TEST_F(MapPartStreamingTest, TheTrafficRangeComesFromTheTrafficOnceItRunsAndFollowsIt) {
    float range = 300;
    MapPartStatus::trafficRange = [&range] { return range; };
    MapPartStatus* road = Part(MapPartType::Road, 40);
    truck->SetPosition(Vector3(400, 0, 0));
    road->TickDistanceOnce();
    EXPECT_FLOAT_EQ(road->distanceToCheckTrafficParts, 320.0f);
    EXPECT_FALSE(road->isActive);
    // The first population over, traffic reaches farther: so does the road it drives.
    range = 400;
    road->TickDistanceOnce();
    EXPECT_FLOAT_EQ(road->distanceToCheckTrafficParts, 420.0f);
    EXPECT_TRUE(road->isActive);
}

TEST_F(MapPartStreamingTest, TheSchedulerVisitsItsBudgetAFrameAndEachPartOncePerInterval) {
    auto* scheduler = engine::GameObject::Create("scheduler")->AddComponent<MapPartStatusScheduler>();
    std::vector<MapPartStatus*> parts;
    for (int i = 0; i < 1000; ++i) parts.push_back(Part(MapPartType::Road, 40));
    ASSERT_EQ(MapPartStatusScheduler::All.size(), 1000u);
    // Off, but nearer the switching distance (555 m) than the truck drives in an interval.
    truck->SetPosition(Vector3(600, 0, 0));
    MapPartStatusScheduler::Resume();
    auto visited = [&] {
        int n = 0;
        for (MapPartStatus* p : parts) n += p->_nextTickAt > 0 ? 1 : 0;
        return n;
    };
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(visited(), 256);
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(visited(), 1000) << "every part within four frames";
    for (MapPartStatus* p : parts) EXPECT_FALSE(p->isActive);
    // Within a part's interval (2 s for roads) nothing measures again.
    std::vector<float> due;
    for (MapPartStatus* p : parts) due.push_back(p->_nextTickAt);
    truck->SetPosition(Vector3::zero());
    for (int i = 0; i < 20; ++i) engine::PlayerLoop::RunFrame(0.02f);
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->_nextTickAt, due[i]);
    for (int i = 0; i < 100; ++i) engine::PlayerLoop::RunFrame(0.02f);
    for (MapPartStatus* p : parts) EXPECT_TRUE(p->isActive) << "back on once due";
    // Parts that leave while the cursor stands past the end: the visit starts again at the first.
    scheduler->nextIndex = 999;
    for (int i = 0; i < 600; ++i) engine::Object::DestroyImmediate(parts[i]->gameObject());
    EXPECT_EQ(MapPartStatusScheduler::All.size(), 400u);
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_LE(scheduler->nextIndex, 400);
}

// A part far from its switching distance is not measured again before the truck, at the fastest,
// could have reached it; nor longer than the longest wait, nor sooner than its interval. A change of
// the traffic's range moves the roads' distance: the waits end.
TEST_F(MapPartStreamingTest, AFarPartWaitsUntilTheTruckCouldReachItAndARangeChangeEndsTheWait) {
    float range = 535;
    MapPartStatus::trafficRange = [&range] { return range; };
    engine::GameObject::Create("scheduler")->AddComponent<MapPartStatusScheduler>();
    struct Case {
        float truckAt;  // m from the part
        float wait;     // s to the next measure
    };
    // The road switches at 555 m; its interval is 2 s.
    const Case cases[] = {{10000, MapPartStatus::kLongestWait}, {1555, 10}, {1055, 5}, {705, 2}, {0, 5.55f}};
    MapPartStatus* road = Part(MapPartType::Road, 40);
    MapPartStatusScheduler::Resume();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.truckAt);
        truck->SetPosition(Vector3(c.truckAt, 0, 0));
        road->ScheduleAt(0);
        engine::PlayerLoop::RunFrame(0.02f);
        EXPECT_EQ(road->isActive, c.truckAt <= 555);
        EXPECT_NEAR(road->_nextTickAt - engine::Time::time(), c.wait, 0.03f);
    }
    // Driving in at 30 m/s from 1555 m, it is on within an interval of the truck's crossing its
    // distance, as a part measured every interval is.
    truck->SetPosition(Vector3(1555, 0, 0));
    road->ScheduleAt(0);
    engine::PlayerLoop::RunFrame(0.02f);
    ASSERT_FALSE(road->isActive);
    float x = 1555;
    while (!road->isActive && x > 0) {
        x -= 30 * 0.02f;
        truck->SetPosition(Vector3(x, 0, 0));
        engine::PlayerLoop::RunFrame(0.02f);
    }
    EXPECT_GT(x, 555 - 30 * 2.0f - 1);
    // Far again, the road waits long; the traffic reaching farther ends that wait.
    truck->SetPosition(Vector3(10000, 0, 0));
    road->ScheduleAt(0);
    engine::PlayerLoop::RunFrame(0.02f);
    ASSERT_GT(road->_nextTickAt - engine::Time::time(), 20.0f);
    range = 600;
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_LE(road->_nextTickAt - engine::Time::time(), 2.0f);
}

// A part that leaves hands its place to the last one, which keeps its own turn: none is measured
// before it is due, and each is measured once it is.
TEST_F(MapPartStreamingTest, APartKeepsItsTurnWhenAnotherLeavesOrItIsRescheduled) {
    engine::GameObject::Create("scheduler")->AddComponent<MapPartStatusScheduler>();
    std::vector<MapPartStatus*> parts;
    for (int i = 0; i < 40; ++i) parts.push_back(Part(MapPartType::Road, 40));
    truck->SetPosition(Vector3(10000, 0, 0));
    MapPartStatusScheduler::Resume();
    engine::PlayerLoop::RunFrame(0.02f);
    for (MapPartStatus* p : parts) ASSERT_FALSE(p->isActive);
    // Staggered turns: part i is due after i frames.
    const float now = engine::Time::time();
    for (int i = 0; i < 40; ++i) parts[std::size_t(i)]->ScheduleAt(now + 0.02f * float(i) + 0.01f);
    for (int i : {0, 5, 6, 17}) engine::Object::DestroyImmediate(parts[std::size_t(i)]->gameObject());
    truck->SetPosition(Vector3::zero());
    for (int frame = 1; frame < 40; ++frame) {
        engine::PlayerLoop::RunFrame(0.02f);
        for (int i = 1; i < 40; ++i) {
            if (i == 5 || i == 6 || i == 17) continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(parts[std::size_t(i)]->isActive, i < frame) << "frame " << frame;
        }
    }
}

// A truck put down kilometres away (a teleport, a tow, a reset) finds the parts there on before it
// drops, not once the round comes back to them seconds later; a part kept as its record until
// then is built once.
TEST_F(MapPartStreamingTest, ATruckPutDownFarAwayFindsThePartsThereOnAtOnceAndAKeptPartIsBuiltOnce) {
    engine::GameObject::Create("scheduler")->AddComponent<MapPartStatusScheduler>();
    MapPartStatus* road = Part(MapPartType::Road, 40);
    MapPartStatus* kept = Part(MapPartType::Terrains, 240);
    int builds = 0;
    kept->buildWhenInRange = [&builds] { ++builds; };
    truck->SetPosition(Vector3(10000, 0, 0));
    MapPartStatusScheduler::Resume();
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    ASSERT_FALSE(road->isActive);
    ASSERT_FALSE(kept->isActive);
    EXPECT_EQ(builds, 0) << "not built while far";
    truck->SetPosition(Vector3(5, 0, 0));
    Vehicle::onTeleported.Invoke(truck);
    EXPECT_TRUE(road->isActive);
    EXPECT_TRUE(kept->isActive);
    EXPECT_EQ(builds, 1);
    for (const float x : {10000.0f, 5.0f}) {
        truck->SetPosition(Vector3(x, 0, 0));
        Vehicle::onTeleported.Invoke(truck);
    }
    EXPECT_TRUE(road->isActive);
    EXPECT_EQ(builds, 1) << "built once";
}

TEST_F(MapPartStreamingTest, TheWarmUpTicksEveryPartAChunkAFrameThenSwitchesTickingOn) {
    auto* scheduler = engine::GameObject::Create("scheduler")->AddComponent<MapPartStatusScheduler>();
    std::vector<MapPartStatus*> parts;
    for (int i = 0; i < 450; ++i) parts.push_back(Part(MapPartType::Road, 40));
    truck->SetPosition(Vector3(10000, 0, 0));
    scheduler->StartCoroutine(scheduler->WarmupInitialState(200, true));
    int off = 0;
    for (MapPartStatus* p : parts) off += p->isActive ? 0 : 1;
    EXPECT_EQ(off, 200) << "the first chunk at once";
    EXPECT_FALSE(scheduler->ProcessingEnabled());
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    for (MapPartStatus* p : parts) EXPECT_FALSE(p->isActive);
    EXPECT_TRUE(scheduler->ProcessingEnabled());
}

}  // namespace
