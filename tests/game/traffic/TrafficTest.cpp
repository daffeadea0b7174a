#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/core/Settings.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAStateRuta.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/IAViewSensorLongRange.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/SemaforoController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::Vector3;

namespace {

// A lane node of 30 km/h at a place, under a parent (a yard, a station) or none.
WaypointGame* LaneNode(engine::Transform* parent, const Vector3& at) {
    auto* w = engine::GameObject::Create("WaypointGame", parent)->AddComponent<WaypointGame>();
    w->transform()->SetPosition(at);
    w->velocidad = 30;
    return w;
}

// A slab with a straight lane of nodes every 20 m along +z, the traffic manager and one vehicle
// placed by hand on the first node.
class TrafficTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        ground->transform()->SetPosition(Vector3(0, -0.5f, 200));
        ground->SetSize(Vector3(60, 1, 600));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition(Vector3(8, 4, 0));
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        for (int i = 0; i < 25; ++i) {
            auto* node = engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>();
            node->transform()->SetPosition(Vector3(0, 0, 20.0f * i));
            node->velocidad = 50;
            nodes.push_back(node);
        }
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->AgregarConexionWaypoint(nodes[i + 1]);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Seconds(float s) {
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // A vehicle of `kind` on the pool's running container, placed on node `at`.
    IAVehicle* Place(AIFleetBuilder::Kind kind, int at, int id = 0) {
        IAVehicle* v = AIFleetBuilder::Build(manager->EnsureContainers(), kind, id);
        v->trafficManager = manager;
        v->Init();
        v->id = id;
        v->transform()->SetPosition(nodes[std::size_t(at)]->transform()->position() + Vector3(0, 0.4f, 0));
        v->curWaypoint = nodes[std::size_t(at)];
        v->Restart();
        manager->RefreshRunningList();
        return v;
    }

    // Each kind in turn at the start of the lane, an unhurried driver, `seconds` driven before
    // `check` looks at it; then it goes.
    void EachKindAfter(float seconds, const std::function<void(IAVehicle&)>& check) {
        for (AIFleetBuilder::Kind kind :
             {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Van, AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck}) {
            SCOPED_TRACE(int(kind));
            IAVehicle* v = Place(kind, 0);
            v->apuroDelConductor = 0;
            Seconds(seconds);
            check(*v);
            engine::Object::Destroy(v->gameObject());
            Seconds(0.1f);
        }
    }

    TrafficManager2* manager = nullptr;
    std::vector<WaypointGame*> nodes;
};

TEST_F(TrafficTest, EveryKindDrivesItsLaneOnItsWheelsAtAboutTheLaneSpeed) {
    EachKindAfter(30, [](IAVehicle& v) {
        EXPECT_GT(v.transform()->position().z, 160.0f) << v.kindName;
        EXPECT_LT(std::fabs(v.transform()->position().x), 0.8f) << "on its rail";
        EXPECT_NEAR(v.curSpeed, 50.0f, 8.0f);
        EXPECT_FALSE(v.hasMissedTrack) << v.fail;
        EXPECT_GT(v.transform()->position().y, -1.0f);
    });
}

// The speed planning slows for what lies ahead counting on a full brake of about
// IAStateRuta::kFullBrakeDecel; a kind that brakes weaker runs into the queue it planned to stop at.
TEST_F(TrafficTest, EveryKindBrakesAtLeastAsHardAsTheSpeedPlanningCountsOn) {
    EachKindAfter(30, [](IAVehicle& v) {
        const float from = v.curSpeed;  // km/h
        ASSERT_GT(from, 30.0f);
        v.parking = true;  // held: full brake
        float t = 0;  // s
        while (v.curSpeed > 1.0f && t < 20.0f) {
            engine::PlayerLoop::RunFrame(0.02f);
            t += 0.02f;
        }
        EXPECT_GE(from / 3.6f / t, IAStateRuta::kFullBrakeDecel) << v.kindName << " stopped from " << from << " km/h in " << t << " s";
    });
}

TEST_F(TrafficTest, AVehicleStopsAtADownStopLineAndGoesOnWhenItLifts) {
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0);
    auto* line = engine::GameObject::Create("Line")->AddComponent<TrafficBarrier>();
    line->transform()->SetPosition(Vector3(0, 0, 120));
    line->down = true;
    manager->Register(line);
    Seconds(25);
    const float front = v->transform()->position().z + v->halfLength;
    EXPECT_LT(front, 120.5f) << "it did not run the line";
    EXPECT_GT(front, 105.0f) << "it drove up to it";
    EXPECT_LT(v->curSpeed, 1.0f);
    line->down = false;
    Seconds(10);
    EXPECT_GT(v->transform()->position().z, 150.0f);
}

TEST_F(TrafficTest, AVehicleKeepsItsDistanceBehindAStandingOne) {
    IAVehicle* ahead = Place(AIFleetBuilder::Kind::Car, 6, 1);
    ahead->parking = true;  // held with the brakes, standing
    IAVehicle* v = Place(AIFleetBuilder::Kind::Van, 0, 2);
    Seconds(25);
    const float gap = (ahead->transform()->position().z - ahead->rearLength) - (v->transform()->position().z + v->halfLength);
    EXPECT_GT(gap, 0.5f) << "no touching";
    EXPECT_LT(gap, 12.0f) << "it closed up";
    EXPECT_EQ(manager->aiCollisions(), 0);
}

// The look-ahead sees another body by its sides against the width this one sweeps: a van queued
// on a lane forking off 2.3 m beside its own was passed and clipped, and the tail of one turning
// off across the way was hit; one in the next lane is not in its way.
TEST_F(TrafficTest, TheLookAheadSeesABodyThatReachesIntoTheWidthItSweeps) {
    struct Case {
        AIFleetBuilder::Kind self, other;
        float off;  // m from the rail to the other's middle
        bool seen;
        float yaw = 0;  // degrees the other turns off the lane's heading
    };
    const Case cases[] = {
        {AIFleetBuilder::Kind::Van, AIFleetBuilder::Kind::Van, 2.3f, true},
        {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Bus, 2.4f, true},
        {AIFleetBuilder::Kind::Van, AIFleetBuilder::Kind::Van, 3.5f, false},
        {AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck, 3.5f, false},
        // Turning off across the way: its middle and tail stay wide of the rail, a rear corner not.
        {AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Car, 3.45f, true, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        TearDown();
        nodes.clear();
        SetUp();
        IAVehicle* other = Place(c.other, 2, 1);
        other->transform()->SetPosition(other->transform()->position() + Vector3(c.off, 0, 0));
        other->transform()->SetEulerAngles(Vector3(0, c.yaw, 0));
        IAVehicle* v = Place(c.self, 0, 2);
        manager->RefreshRunningList();
        IAViewSensorLongRange::Look(*v, *manager);
        EXPECT_EQ(v->ahead.found && v->ahead.vehicleId == other->id, c.seen);
    }
}

// The player's rig as the look-ahead sees it: a cab standing at (x, z) along the lane.
TrafficManager2::PlayerPiece StandingRig(float x, float z) {
    engine::GameObject* go = engine::GameObject::Create("Rig");
    go->transform()->SetPosition(Vector3(x, 1.5f, z));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    return {go->transform(), 5.0f, 5.0f, body};
}

TEST_F(TrafficTest, ARigStandingBesideTheLaneHoldsAVehicleBackAWhileThenItDrivesRound) {
    manager->SetPlayer({StandingRig(2.8f, 100.0f)});
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0);
    float held = 0;
    for (int i = 0; i < int(40.0f / 0.02f) && v->transform()->position().z < 120.0f; ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        if (v->curSpeed < 1.0f && v->transform()->position().z > 50.0f) held += 0.02f;
    }
    EXPECT_GT(held, 3.0f) << "it waited for the rig pulling out";
    EXPECT_GT(v->transform()->position().z, 120.0f) << "then went on past it";
    EXPECT_FALSE(v->hasMissedTrack) << v->fail;
}

TEST_F(TrafficTest, ARigStandingInTheLaneKeepsAVehicleBehindItUntouched) {
    manager->SetPlayer({StandingRig(0.3f, 100.0f)});
    IAVehicle* v = Place(AIFleetBuilder::Kind::Van, 0);
    Seconds(40);
    const float front = v->transform()->position().z + v->halfLength;
    EXPECT_LT(front, 95.0f) << "it did not drive into the rig's tail";
    EXPECT_GT(front, 75.0f) << "it drove up to it";
}

// A standing piece of the rig as the game builds it: a body whose origin is near its front (a
// truck's front axle, a trailer's kingpin) and a solid box from `front` ahead of it to `rear`
// behind it, turned by `yaw` degrees.
TrafficManager2::PlayerPiece StandingPiece(float x, float z, float yaw, float front, float rear) {
    engine::GameObject* go = engine::GameObject::Create("Piece");
    go->transform()->SetPosition(Vector3(x, 1.5f, z));
    go->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    engine::GameObject* child = engine::GameObject::Create("ColliderBody", go->transform());
    child->transform()->SetLocalPosition(Vector3(0, 0.5f, (front - rear) * 0.5f));
    child->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.5f, 3.0f, front + rear));
    // The old guess at a piece: as far ahead as behind.
    return TrafficManager2::PlayerPiece::Of(go->transform(), body, 5.0f, 5.0f);
}

// The rig is seen by its real length: a vehicle comes up behind its tail, in its lane or where a
// trailer standing on the next lane swings its tail across, and stops short of it.
TEST_F(TrafficTest, AVehicleStopsShortOfTheTailOfTheRigsLongPieces) {
    struct Row {
        const char* what;
        float x, yaw, front, rear;
    } rows[] = {
        {"a rigid truck's long bed", 0.2f, 0, 1.45f, 9.5f},
        {"a long trailer", 0.0f, 0, 1.3f, 14.5f},
        {"a trailer on the next lane swinging its tail across", 3.6f, 14, 1.3f, 14.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        nodes.clear();
        SetUp();
        const TrafficManager2::PlayerPiece piece = StandingPiece(row.x, 120.0f, row.yaw, row.front, row.rear);
        EXPECT_NEAR(piece.rear, row.rear, 0.01f);
        EXPECT_NEAR(piece.front, row.front, 0.01f);
        manager->SetPlayer({piece});
        IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0);
        Seconds(40);
        const float tail = 120.0f - row.rear * std::cos(row.yaw * 3.14159265f / 180.0f);
        const float front = v->transform()->position().z + v->halfLength;
        EXPECT_LT(front, tail - 0.5f) << "it did not drive into the tail";
        EXPECT_GT(front, tail - 25.0f) << "it drove up to it";
    }
}

TEST_F(TrafficTest, AVehicleCaughtOnTheSceneryGoesBackToThePoolOutOfSight) {
    // A wall across the lane that the look-ahead does not see, as a building's corner on a bend.
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->transform()->SetPosition(Vector3(0, 1.5f, 100));
    wall->SetSize(Vector3(12, 3, 1));
    int returned = -1;
    engine::EventHandle back = TrafficManager2::onIACarRespawn += [&](int id) { returned = id; };
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0, 3);
    Seconds(12);
    EXPECT_LT(v->transform()->position().z, 100.0f) << "held by the wall";
    Seconds(10);
    EXPECT_EQ(v->fail, "caught on the scenery");
    EXPECT_TRUE(v->balizaOn) << "in sight it stands with its hazards on";
    EXPECT_EQ(returned, -1);
    engine::Camera::main()->transform()->SetEulerAngles(Vector3(0, 180, 0));
    Seconds(1);
    TrafficManager2::onIACarRespawn -= back;
    EXPECT_EQ(returned, 3) << "out of sight it went back to the pool";
    EXPECT_FALSE(v->running());
}

// A lane whose way runs out: the vehicle is lost where the player sees it. It stood there for good,
// the player's rig waiting behind it; now it warns with its hazards and goes after a while.
TEST_F(TrafficTest, AVehicleLostInViewWarnsAndGoesAfterAWhile) {
    nodes[6]->connectedWaypoints.clear();
    int returned = -1;
    engine::EventHandle back = TrafficManager2::onIACarRespawn += [&](int id) { returned = id; };
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0, 4);
    Seconds(15);
    ASSERT_TRUE(v->hasMissedTrack);
    EXPECT_TRUE(v->seen());
    EXPECT_TRUE(v->balizaOn) << "in sight it stands with its hazards on";
    EXPECT_EQ(returned, -1) << "not at once";
    Seconds(IAVehicle::kLostInViewSeconds + 1);
    TrafficManager2::onIACarRespawn -= back;
    EXPECT_EQ(returned, 4) << "it went back to the pool though still in view";
    EXPECT_FALSE(v->running());
}

// A side way whose lane a few nodes on is closed to trucks: a rig that took it stood lost at the
// closed node. Each kind takes a side way only when it leads on for it.
TEST_F(TrafficTest, NoVehicleTakesAWayThatLaterHasNoWayOnForItsKind) {
    const auto node = [](const Vector3& at) { return LaneNode(nullptr, at); };
    WaypointGame* fork = nodes[3];
    WaypointGame* side = node(Vector3(10, 0, 70));
    WaypointGame* side2 = node(Vector3(20, 0, 75));
    WaypointGame* carsOnly = node(Vector3(30, 0, 80));
    carsOnly->onlyForCars = true;
    fork->AgregarConexionWaypoint(side);
    side->AgregarConexionWaypoint(side2);
    side2->AgregarConexionWaypoint(carsOnly);
    carsOnly->AgregarConexionWaypoint(nodes[10]);
    int id = 20;
    for (AIFleetBuilder::Kind kind : {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Truck}) {
        SCOPED_TRACE(int(kind));
        IAVehicle* v = Place(kind, 0, ++id);
        v->BuildCandidates(*fork);
        const bool mayEnter = std::find(v->connectedWPs.begin(), v->connectedWPs.end(), side) != v->connectedWPs.end();
        EXPECT_EQ(mayEnter, kind == AIFleetBuilder::Kind::Car);
        EXPECT_NE(std::find(v->connectedWPs.begin(), v->connectedWPs.end(), nodes[4]), v->connectedWPs.end());
        // With no other way open it still takes the closing one, as far as it goes.
        v->BuildCandidates(*side);
        EXPECT_EQ(v->connectedWPs.size(), 1u);
    }
}

// At night at most two vehicles get a real head-lamp light: the nearest in view within 150 m, then
// the nearest unseen within 50 m; and only while the graphics settings allow it.
TEST_F(TrafficTest, AtNightOnlyTheTwoNearestVehiclesInViewLightTheRoad) {
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
    settings->graphics.useRealtimeAIVehicleLights = true;
    manager->SetCamera(engine::Camera::main()->transform());
    // Along the lane from the camera: 40 m unseen, 60 m seen, 100 m seen, 140 m seen, 200 m seen.
    struct Row {
        int node;
        bool seen;
    };
    const Row rows[] = {{2, false}, {3, true}, {5, true}, {7, true}, {10, true}};
    std::vector<IAVehicle*> cars;
    for (const Row& row : rows) {
        IAVehicle* v = Place(AIFleetBuilder::Kind::Car, row.node, int(cars.size()) + 1);
        v->isVisible = row.seen;
        manager->allVehicles.emplace_back(v);
        cars.push_back(v);
    }
    auto granted = [&] {
        std::vector<bool> on;
        for (IAVehicle* v : cars) on.push_back(v->allowRealTimeSpotlight);
        return on;
    };
    manager->UpdateSpotlights();
    EXPECT_EQ(granted(), (std::vector<bool>{false, true, true, false, false})) << "the two nearest in view";
    cars[1]->isVisible = cars[2]->isVisible = cars[3]->isVisible = false;
    manager->UpdateSpotlights();
    EXPECT_EQ(granted(), (std::vector<bool>{true, false, false, false, false}))
        << "unseen, only within 50 m; the one at 200 m in view is too far";
    cars[4]->transform()->SetPosition(Vector3(0, 0.4f, 120));
    manager->UpdateSpotlights();
    EXPECT_EQ(granted(), (std::vector<bool>{true, false, false, false, true})) << "in view first, then unseen";
    // The head lamps' pass switches the granted lights on while their halo shines.
    for (IAVehicle* v : cars) {
        v->camDistSqr = (v->transform()->position() - engine::Camera::main()->transform()->position()).sqrMagnitude();
        v->ProcessFrontLights();
    }
    ASSERT_TRUE(cars[0]->loLightSpot && cars[4]->loLightSpot);
    EXPECT_TRUE(cars[0]->loLightSpot->enabled());
    EXPECT_TRUE(cars[4]->loLightSpot->enabled()) << "120 m away in view, its halo shines";
    EXPECT_FALSE(cars[1]->loLightSpot->enabled());
    settings->graphics.useRealtimeAIVehicleLights = false;
    for (IAVehicle* v : cars) v->ProcessFrontLights();
    EXPECT_FALSE(cars[0]->loLightSpot->enabled()) << "the settings turned real lights off";
    manager->StartSpotlightUpdates();
    EXPECT_EQ(granted(), (std::vector<bool>(5, false)));
}

TEST_F(TrafficTest, SpawnPointsKeepTheRingAndTenMetresFromRunningVehicles) {
    manager->spawnMinDistance = 25;
    manager->spawnMaxDistance = 200;
    manager->obstacleDistance = 0;
    manager->BuildIndex(std::vector<engine::Ref<WaypointGame>>(nodes.begin(), nodes.end()), nullptr);
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 5);  // at z = 100
    v->transform()->SetPosition(Vector3(0, 0.4f, 109.9f));
    std::vector<WaypointGame*> found = manager->GetWaypointsAvailables(Vector3(0, 0, 0));
    auto has = [&](int i) { return std::find(found.begin(), found.end(), nodes[std::size_t(i)]) != found.end(); };
    EXPECT_FALSE(has(0)) << "nearer than the ring";
    EXPECT_FALSE(has(1)) << "20 m is inside the ring";
    EXPECT_TRUE(has(2));
    EXPECT_TRUE(has(10));
    EXPECT_FALSE(has(11)) << "beyond the ring";
    EXPECT_FALSE(has(5)) << "9.9 m from a running vehicle";
    v->transform()->SetPosition(Vector3(0, 0.4f, 110.0f));
    found = manager->GetWaypointsAvailables(Vector3(0, 0, 0));
    EXPECT_TRUE(has(5)) << "10 m away may be chosen";
    nodes[3]->cancelSpawn = true;
    nodes[4]->isOccupied = true;
    found = manager->GetWaypointsAvailables(Vector3(0, 0, 0));
    EXPECT_FALSE(has(3));
    EXPECT_FALSE(has(4));
}

// A rig's trailer reaches far behind the tractor, beyond the ten metres the spawn points keep from
// running vehicles' centres: no vehicle is put under a running rig's trailer, and no rig is put
// where its trailer would land on a vehicle behind it.
TEST_F(TrafficTest, NoVehicleIsPutUnderARigsTrailerNorARigsTrailerOnAVehicle) {
    manager->obstacleDistance = 0;
    IAVehicle* car = Place(AIFleetBuilder::Kind::Car, 3);       // at z = 60
    IAVehicle* rig = Place(AIFleetBuilder::Kind::Truck, 8, 1);  // at z = 160, its trailer behind
    ASSERT_TRUE(rig->iATrailer);
    EXPECT_TRUE(manager->SpawnMeetsATrailer(*car, *nodes[7])) << "20 m behind the tractor, under the trailer";
    EXPECT_FALSE(manager->SpawnMeetsATrailer(*car, *nodes[10])) << "40 m ahead of the rig";
    EXPECT_FALSE(manager->SpawnMeetsATrailer(*car, *nodes[5])) << "60 m behind it";
    EXPECT_TRUE(manager->SpawnMeetsATrailer(*rig, *nodes[4])) << "its trailer over the car 20 m behind";
    EXPECT_FALSE(manager->SpawnMeetsATrailer(*rig, *nodes[6])) << "60 m ahead of the car";
    EXPECT_FALSE(manager->SpawnMeetsATrailer(*rig, *nodes[2])) << "ahead of the rig's node, the car does not count";
}

// A slow node after a short approach (a turn past a junction's edge): the driver slows for it
// before the approach, not only once on it, and arrives at about the turn's speed.
TEST_F(TrafficTest, AVehicleSlowsForATurnBeyondAShortApproachBeforeItGetsThere) {
    for (WaypointGame* node : nodes) node->velocidad = 80;
    nodes[15]->velocidad = 50;  // the junction's approach
    nodes[16]->velocidad = 20;  // the turn
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0);
    v->apuroDelConductor = 0;
    float fastest = 0, atTurn = -1;
    for (int i = 0; i < int(40.0f / 0.02f) && atTurn < 0; ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        fastest = std::max(fastest, v->curSpeed);
        if (v->transform()->position().z + v->halfLength >= nodes[16]->transform()->position().z) atTurn = v->curSpeed;
    }
    EXPECT_GT(fastest, 65.0f) << "it was up to the road's speed";
    ASSERT_GE(atTurn, 0.0f) << "it reached the turn";
    EXPECT_LT(atTurn, 30.0f) << "it came into the turn too fast";
}

// Two vehicles touching again and again as they stand are one crash; a new contact later is another.
TEST_F(TrafficTest, APairThatKeepsTouchingCountsAsOneCrash) {
    manager->CountAICollision(1, 2);
    manager->CountAICollision(2, 1);  // the same contact from the other side
    Seconds(2);
    manager->CountAICollision(1, 2);
    EXPECT_EQ(manager->aiCollisions(), 1);
    manager->CountAICollision(1, 3);
    EXPECT_EQ(manager->aiCollisions(), 2) << "another pair";
    Seconds(TrafficManager2::kSameCrashSeconds + 1);
    manager->CountAICollision(1, 2);
    EXPECT_EQ(manager->aiCollisions(), 3) << "a new crash of the same two";
}

// Two cars meet nose to nose, one on the lane and one on the lane the other way, crash and stay
// locked, each touching the other ahead. Left so, both waited for the other for good and the road
// queued behind them; after a few looks they give up and go back to the pool out of sight.
TEST_F(TrafficTest, TwoWrecksLockedTogetherGoBackToThePoolOutOfSight) {
    std::vector<WaypointGame*> back;  // the same line the other way, from 60 m down to 0
    for (int i = 3; i >= 0; --i) {
        auto* node = engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>();
        node->transform()->SetPosition(Vector3(0, 0, 20.0f * i));
        node->velocidad = 50;
        if (!back.empty()) back.back()->AgregarConexionWaypoint(node);
        back.push_back(node);
    }
    IAVehicle* a = Place(AIFleetBuilder::Kind::Car, 2, 1);
    IAVehicle* b = Place(AIFleetBuilder::Kind::Car, 2, 2);
    b->transform()->SetPosition(a->transform()->position() + Vector3(0, 0, 4.4f));
    b->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3(0, 0, -1)));
    b->curWaypoint = back[0];
    b->Restart();
    Seconds(0.5f);
    a->HasCrashed("test");
    b->HasCrashed("test");
    ASSERT_TRUE(a->hasCrashed && b->hasCrashed) << "near the camera they stand as wrecks";
    Seconds(20);
    ASSERT_TRUE(a->ahead.found && a->ahead.vehicleId == b->id && a->ahead.distance < 1.0f) << "locked together";
    ASSERT_TRUE(b->ahead.found && b->ahead.vehicleId == a->id && b->ahead.distance < 1.0f);
    Seconds(60);
    EXPECT_TRUE(a->hasMissedTrack && b->hasMissedTrack) << "both gave up";
    // Out of sight, they go.
    engine::Camera::main()->transform()->SetPosition(Vector3(0, 4, -300));
    engine::Camera::main()->transform()->SetEulerAngles(Vector3(0, 180, 0));
    Seconds(1);
    EXPECT_FALSE(a->running()) << a->fail;
    EXPECT_FALSE(b->running()) << b->fail;
}

// The lanes of the player's home are kept free of traffic like a yard's; a station's are not.
TEST_F(TrafficTest, TrafficKeepsOutOfThePlayersHome) {
    auto site = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<EdificioGame>();
        auto* node = engine::GameObject::Create("WaypointGame", go->transform())->AddComponent<WaypointGame>();
        return engine::Ref<WaypointGame>(node);
    };
    const std::vector<engine::Ref<WaypointGame>> lanes = {site("casa_jugador(Clone)"), site("estacion_servicio_chica")};
    manager->MarkYards(lanes);
    EXPECT_TRUE(manager->IsYard(lanes[0].get()));
    EXPECT_FALSE(manager->IsYard(lanes[1].get()));
}

// A station's forecourt is too tight for a bus or a rig: leaving it they swept the queue coming in,
// and a rig at a pump stood with its trailer out across the driveway. At a fork where one way
// leads only into a station, they take the other; a car may take either.
TEST_F(TrafficTest, BusesAndRigsKeepOutOfTheWayIntoAStation) {
    engine::GameObject* station = engine::GameObject::Create("estacion_servicio_chica(Clone)");
    station->AddComponent<EdificioGame>();
    const auto node = LaneNode;
    // From node 3 of the lane a side way of two nodes leads to the station's driveway and lot.
    WaypointGame* fork = nodes[3];
    WaypointGame* side = node(nullptr, Vector3(10, 0, 70));
    WaypointGame* side2 = node(nullptr, Vector3(20, 0, 75));
    WaypointGame* drive = node(station->transform(), Vector3(30, 0, 80));
    WaypointGame* lot = node(station->transform(), Vector3(40, 0, 80));
    fork->AgregarConexionWaypoint(side);
    side->AgregarConexionWaypoint(side2);
    side2->AgregarConexionWaypoint(drive);
    drive->AgregarConexionWaypoint(lot);
    lot->AgregarConexionWaypoint(nodes[10]);
    std::vector<engine::Ref<WaypointGame>> all(nodes.begin(), nodes.end());
    for (WaypointGame* w : {side, side2, drive, lot}) all.emplace_back(w);
    manager->MarkYards(all);
    int id = 0;
    for (AIFleetBuilder::Kind kind :
         {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Van, AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck}) {
        SCOPED_TRACE(int(kind));
        IAVehicle* v = Place(kind, 0, ++id);
        v->BuildCandidates(*fork);
        const bool big = kind == AIFleetBuilder::Kind::Bus || kind == AIFleetBuilder::Kind::Truck;
        const bool mayEnter = std::find(v->connectedWPs.begin(), v->connectedWPs.end(), side) != v->connectedWPs.end();
        EXPECT_EQ(mayEnter, !big);
        EXPECT_NE(std::find(v->connectedWPs.begin(), v->connectedWPs.end(), nodes[4]), v->connectedWPs.end())
            << "the road on stays open";
        EXPECT_EQ(manager->KeepsOut(*v, lot), big);
        EXPECT_FALSE(manager->KeepsOut(*v, nodes[4]));
    }
}

// A road whose straight way at a T runs only into a yard's gate leaves a bus or a rig only the turn
// it keeps out of: such vehicles came up it and stood lost short of the junction. They keep off that
// road where another way is open; cars still take it and turn.
TEST_F(TrafficTest, BusesAndRigsKeepOffARoadWhoseOnlyWaysOnAreATurnTheyAvoidAndAYard) {
    engine::GameObject* yard = engine::GameObject::Create("logistica_pine(Clone)");
    yard->AddComponent<LogisticaGame>();
    const auto node = LaneNode;
    // nodes[2] forks: on to nodes[3], or off by a way of its own. nodes[3] meets the T: straight on
    // into the yard, or the tight turn.
    WaypointGame* other = node(nullptr, Vector3(-10, 0, 60));
    WaypointGame* gate = node(yard->transform(), Vector3(0, 0, 90));
    WaypointGame* turn = node(nullptr, Vector3(10, 0, 75));
    nodes[2]->AgregarConexionWaypoint(other);
    other->AgregarConexionWaypoint(nodes[10]);
    nodes[3]->connectedWaypoints.clear();
    nodes[3]->AgregarConexionWaypoint(gate);
    nodes[3]->AgregarConexionWaypoint(turn);
    turn->AgregarConexionWaypoint(nodes[10]);
    auto* crossing = engine::GameObject::Create("CrossManager")->AddComponent<CrossManager>();
    crossing->sideTurns.emplace_back(turn);
    manager->KeepLongOut(*crossing);
    std::vector<engine::Ref<WaypointGame>> all(nodes.begin(), nodes.end());
    for (WaypointGame* w : {other, gate, turn}) all.emplace_back(w);
    manager->MarkYards(all);
    int id = 0;
    for (AIFleetBuilder::Kind kind : {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck}) {
        SCOPED_TRACE(int(kind));
        const bool big = kind != AIFleetBuilder::Kind::Car;
        IAVehicle* v = Place(kind, 0, ++id);
        EXPECT_EQ(manager->KeepsOut(*v, nodes[3]), big) << "the road up to the T";
        v->BuildCandidates(*nodes[2]);
        const bool up = std::find(v->connectedWPs.begin(), v->connectedWPs.end(), nodes[3]) != v->connectedWPs.end();
        EXPECT_EQ(up, !big);
        EXPECT_NE(std::find(v->connectedWPs.begin(), v->connectedWPs.end(), other), v->connectedWPs.end())
            << "the other way stays open";
    }
}

// The side road of a T that leads only to a logistics yard's gate: traffic had nothing to do there
// but meet the player's rig coming out and get lost at the gate. No vehicle turns into it; a side road
// that leads on somewhere else stays open.
TEST_F(TrafficTest, NoVehicleTurnsIntoASideRoadLeadingOnlyToAYard) {
    engine::GameObject* yard = engine::GameObject::Create("logistica_pine(Clone)");
    yard->AddComponent<LogisticaGame>();
    const auto node = LaneNode;
    for (bool leadsOn : {false, true}) {
        SCOPED_TRACE(leadsOn ? "side road leading on" : "side road to the yard only");
        WaypointGame* fork = nodes[3];
        fork->connectedWaypoints.clear();
        fork->AgregarConexionWaypoint(nodes[4]);
        WaypointGame* side = node(nullptr, Vector3(10, 0, 70));
        WaypointGame* side2 = node(nullptr, Vector3(20, 0, 75));
        WaypointGame* gate = node(yard->transform(), Vector3(30, 0, 80));
        fork->AgregarConexionWaypoint(side);
        side->AgregarConexionWaypoint(side2);
        side2->AgregarConexionWaypoint(gate);
        if (leadsOn) side2->AgregarConexionWaypoint(nodes[10]);
        std::vector<engine::Ref<WaypointGame>> all(nodes.begin(), nodes.end());
        for (WaypointGame* w : {side, side2, gate}) all.emplace_back(w);
        manager->MarkYards(all);
        int id = leadsOn ? 10 : 0;
        for (AIFleetBuilder::Kind kind : {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Truck}) {
            SCOPED_TRACE(int(kind));
            IAVehicle* v = Place(kind, 0, ++id);
            v->BuildCandidates(*fork);
            const bool mayEnter = std::find(v->connectedWPs.begin(), v->connectedWPs.end(), side) != v->connectedWPs.end();
            EXPECT_EQ(mayEnter, leadsOn);
            EXPECT_EQ(manager->KeepsOut(*v, side2), !leadsOn);
            EXPECT_TRUE(manager->KeepsOut(*v, gate)) << "the yard itself is kept free";
            EXPECT_FALSE(manager->KeepsOut(*v, nodes[4])) << "the road on stays open";
        }
    }
}

TEST(TrafficRules, KindsOfNodesAVehicleMayTake) {
    struct Row { bool cars, trucks; bool car, truck, bus; };
    const Row rows[] = {{false, false, true, true, true},
                        {true, false, true, false, false},
                        {false, true, false, true, false},
                        {true, true, true, true, false}};
    for (const Row& r : rows) {
        WaypointGame w;
        w.onlyForCars = r.cars;
        w.onlyForTrucks = r.trucks;
        EXPECT_EQ(IAVehicle::Fits(IAVehicle::VehicleType::Auto, w), r.car);
        EXPECT_EQ(IAVehicle::Fits(IAVehicle::VehicleType::Camion, w), r.truck);
        EXPECT_EQ(IAVehicle::Fits(IAVehicle::VehicleType::Colectivo, w), r.bus);
    }
}

TEST(TrafficRules, SpeedTargetsAndBrakeLadders) {
    engine::Runtime::Reset();
    auto* v = engine::GameObject::Create("V")->AddComponent<IAVehicle>();
    v->nextWPSpeed = 50;
    v->apuroDelConductor = 1;
    EXPECT_FLOAT_EQ(IAStateRuta::TargetSpeed(*v), 60.0f);
    v->apuroDelConductor = -1;
    EXPECT_FLOAT_EQ(IAStateRuta::TargetSpeed(*v), 40.0f);
    v->curSpeed = 40;
    IAStateRuta::OverSpeedLadder(*v, 40, 50);
    EXPECT_EQ(v->brakeInput, 0.0f) << "at its target it neither brakes";
    EXPECT_EQ(v->motorInput, 0.0f) << "nor accelerates";
    v->curSpeed = 100;
    IAStateRuta::OverSpeedLadder(*v, 40, 20);
    EXPECT_FLOAT_EQ(v->brakeInput, 0.15f);
    engine::Runtime::Reset();
}

TEST_F(TrafficTest, ATrafficLightCyclesGreenYellowAndRedWithTheManagersTimes) {
    manager->timeToChange = 20;
    manager->yellowLightDuration = 3;
    auto* light = engine::GameObject::Create("Light")->AddComponent<SemaforoController>();
    auto* a = engine::GameObject::Create("A")->AddComponent<TrafficBarrier>();
    auto* b = engine::GameObject::Create("B")->AddComponent<TrafficBarrier>();
    light->laneA.barriers.emplace_back(a);
    light->laneB.barriers.emplace_back(b);
    // Checked at each phase's middle: A green 0-20 s, yellow 20-23, B green 23-40, yellow 40-43, A green.
    struct Phase { float at; bool aDown, bDown; SemaforoController::SemaforoState state; };
    const Phase phases[] = {{10, false, true, SemaforoController::SemaforoState::LaneAGreen},
                            {21.5f, true, true, SemaforoController::SemaforoState::LaneAGreen},
                            {31, true, false, SemaforoController::SemaforoState::LaneBGreen},
                            {41.5f, true, true, SemaforoController::SemaforoState::LaneBGreen},
                            {50, false, true, SemaforoController::SemaforoState::LaneAGreen}};
    float now = 0;
    for (const Phase& p : phases) {
        Seconds(p.at - now);
        now = p.at;
        SCOPED_TRACE(p.at);
        EXPECT_EQ(a->down, p.aDown);
        EXPECT_EQ(b->down, p.bDown);
        EXPECT_EQ(light->state, p.state);
    }
    // Its part streams out while B is green and back: it begins again at A green.
    Seconds(31 - now + 0.0f);
    light->gameObject()->SetActive(false);
    light->gameObject()->SetActive(true);
    EXPECT_EQ(light->state, SemaforoController::SemaforoState::LaneAGreen);
    EXPECT_FALSE(a->down);
    EXPECT_TRUE(b->down);
}

TEST_F(TrafficTest, AVehicleTakenBackOnItsWayIntoAParkingAreaNoLongerClosesItToSpawning) {
    auto* lot = engine::GameObject::Create("Lot")->AddComponent<ParkingControllerGame>();
    lot->maxAutoQty = 2;
    lot->SetUp({nodes[10], nodes[11]}, {nodes[10]}, {ParkingControllerGame::RouteToParking{{nodes[10], nodes[11]}}});
    IAVehicle* v = Place(AIFleetBuilder::Kind::Car, 0, 4);
    lot->ResgistrarIngresoDeVehiculo(v, false);
    lot->ChequearSiEsAlgunRouteToParking(nodes[10], nodes[10], v);
    EXPECT_EQ(lot->idVehicleEntering.size(), 1u);
    EXPECT_TRUE(nodes[11]->isOccupied);
    IAVehicle* other = Place(AIFleetBuilder::Kind::Car, 2, 5);
    lot->ResgistrarIngresoDeVehiculo(other, true);
    EXPECT_TRUE(lot->isAutoCapacityFull) << "two cars fill a lot for two";
    manager->StartCorDisableVehicle(v);
    EXPECT_TRUE(lot->idVehicleEntering.empty()) << "the vehicle on its way in went back to the pool";
    EXPECT_FALSE(lot->isAutoCapacityFull);
    EXPECT_FALSE(nodes[11]->isOccupied);
    EXPECT_EQ(nodes[11]->occupiedByID, 0);
}

}  // namespace
