#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"
#include "game/world/GameMapManager.h"

using namespace game;
using engine::Vector3;

namespace {

// One scale for the whole readout: the road left times the road scale, in metres (to the 10 m)
// below 1 km and whole kilometres above, so that it never jumps from kilometres to a few metres.
TEST(GPSDistanceTextTest, TheRoadLeftAtTheRoadScaleInMetresBelowAKilometre) {
    struct Case {
        float routeLeft;
        int rutaScale;
        const char* text;
    };
    for (const Case& c : {Case{12.4f, 1, "10 m"}, Case{996, 1, "1 km"}, Case{994, 1, "990 m"},
                          Case{5000, 3, "15 km"}, Case{1400, 1, "1 km"}, Case{1600, 1, "2 km"},
                          Case{1600, 10, "16 km"}, Case{30, 25, "750 m"}, Case{102, 25, "3 km"},
                          Case{0, 25, "0 m"}, Case{-3, 25, "0 m"}})
        EXPECT_EQ(GPS::DistanceText(c.routeLeft, c.rutaScale), c.text) << c.routeLeft << " x" << c.rutaScale;
}

// A map of four road nodes: a road 0 - 1 - 2 from west to east and a node 3 that no road reaches,
// beside the home.
class GPSTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        map = engine::GameObject::Create("MapManager")->AddComponent<GameMapManager>();
        for (const Vector3& at :
             {Vector3(0, 0, 0), Vector3(1000, 0, 0), Vector3(3000, 0, 0), Vector3(0, 0, 5000)}) {
            auto* go = engine::GameObject::Create("node", map->transform());
            go->transform()->SetPosition(at);
            nodes.push_back(go->AddComponent<AStarNode>());
            nodes.back()->canBeChoosenByCheckpoint = true;
        }
        for (auto [a, b] : {std::pair{0, 1}, {1, 0}, {1, 2}, {2, 1}})
            nodes[a]->connections.emplace_back(nodes[b]);
        map->roadGraph.Build(*map->transform(), {});
        home = engine::GameObject::Create("truckHome", map->transform());
        map->truckHome = home->transform();
        gps = engine::GameObject::Create("GPS")->AddComponent<GPS>();
        modes = GPS::onModeSet += [this](GPSMode m) { modeSet.push_back(m); };
    }
    void TearDown() override {
        GPS::onModeSet -= modes;
        engine::Runtime::Reset();
    }

    GameMapManager* map = nullptr;
    engine::GameObject* home = nullptr;
    GPS* gps = nullptr;
    std::vector<AStarNode*> nodes;
    std::vector<GPSMode> modeSet;
    engine::EventHandle modes;
};

TEST_F(GPSTest, HomeIsRoutedFromTheNodeMetAndTheTextShowsTheRoadLeft) {
    home->transform()->SetPosition({3000, 0, 150});
    gps->transform()->SetPosition({0, 0, 2});
    gps->MeetNode(*nodes[0]);
    gps->OnClickGoToHome();
    EXPECT_EQ(modeSet, std::vector<GPSMode>{GPSMode::ToHome});
    ASSERT_EQ(gps->completePath.size(), 3u);
    EXPECT_EQ(gps->endNode.get(), nodes[2]);
    EXPECT_EQ(gps->line.size(), 3u);
    EXPECT_EQ(gps->line[1], Vector3(1000, -1, 0)) << "the line runs just under the nodes";
    EXPECT_EQ(gps->statusText, "3 km");
    // Driving on along the route: the text counts the road after the node met.
    gps->transform()->SetPosition({1000, 0, 2});
    gps->MeetNode(*nodes[1]);
    EXPECT_EQ(gps->statusText, "2 km");
    EXPECT_EQ(gps->completePath.size(), 3u) << "a node on the route does not search again";
    gps->MeetNode(*nodes[2]);
    EXPECT_TRUE(gps->line.empty()) << "arrived";
}

// Near the target the text is the road left along the route from where the truck stands, read
// again every step between the nodes: not the straight line, and not the length at the last node.
TEST_F(GPSTest, NearTheTargetTheTextIsTheRoadLeftFromTheTruck) {
    home->transform()->SetPosition({1000, 0, 150});
    gps->transform()->SetPosition({0, 0, 2});
    gps->MeetNode(*nodes[0]);
    gps->OnClickGoToHome();
    ASSERT_EQ(gps->endNode.get(), nodes[1]);
    EXPECT_EQ(gps->statusText, "1 km");
    for (const auto& [x, text] : {std::pair{400.0f, "600 m"}, std::pair{870.0f, "130 m"}, std::pair{995.0f, "10 m"}}) {
        gps->transform()->SetPosition({x, 0, 2});
        gps->FixedUpdate();
        EXPECT_EQ(gps->statusText, text) << "at " << x;
    }
}

TEST_F(GPSTest, AnUnreachableTargetSaysNoRouteInsteadOfNoDistance) {
    home->transform()->SetPosition({0, 0, 5100});
    gps->MeetNode(*nodes[0]);
    gps->OnClickGoToHome();
    EXPECT_EQ(gps->endNode.get(), nodes[3]);
    EXPECT_TRUE(gps->routeNotFound);
    EXPECT_EQ(gps->statusText, "No route");
    EXPECT_TRUE(gps->line.empty());
    EXPECT_TRUE(gps->completePath.empty());
}

TEST_F(GPSTest, WithoutStationsOrANodeMetNothingIsRouted) {
    gps->OnClickGoToGasStation();
    EXPECT_EQ(gps->statusText, "Not Found.");
    EXPECT_EQ(gps->gpsMode, GPSMode::ToGasStation);
    home->transform()->SetPosition({3000, 0, 0});
    gps->OnClickGoToHome();  // no node met yet
    EXPECT_EQ(gps->statusText, "Searching");
    EXPECT_TRUE(gps->completePath.empty());
    // Without an accepted job the job button changes nothing but the line.
    gps->OnClickGoToJob();
    EXPECT_EQ(gps->gpsMode, GPSMode::ToHome);
    EXPECT_EQ(modeSet.back(), GPSMode::ToHome);
}

}  // namespace
