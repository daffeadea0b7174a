#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/MergeYield.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/MergeYieldBuilder.h"
#include "game/traffic/ParkingAreaBuilder.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/LaneTemplates.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::Vector3;

namespace {

// A lane that leads into a car park group: one entry, then two ways, each through an aisle node to
// a bay at its end, and a node of the group that is not the car park's own business.
class ParkingAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->SetSize(Vector3(100, 1, 100));
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        group = engine::GameObject::Create(LaneTemplates::kCarParkGroup)->transform();
        road = Node(nullptr, Vector3(0, 0, -20));
        entry = Node(group, Vector3(0, 0, -10));
        road->AgregarConexionWaypoint(entry);
        for (float x : {-4.0f, 4.0f}) {
            WaypointGame* access = Node(group, Vector3(0, 0, -10));
            WaypointGame* aisle = Node(group, Vector3(x, 0, -4));
            WaypointGame* bay = Node(group, Vector3(x, 0, 4));
            bay->isParking = true;
            bay->onlyForCars = true;
            engine::GameObject* front = engine::GameObject::Create("wpConnector", bay->transform());
            front->transform()->SetLocalPosition(Vector3(0, 0, 3));
            bay->wpConnector = front->transform();
            entry->AgregarConexionWaypoint(access);
            access->AgregarConexionWaypoint(aisle);
            aisle->AgregarConexionWaypoint(bay);
            bays.push_back(bay);
        }
        for (engine::Transform* t : {group})
            for (WaypointGame* w : t->GetComponentsInChildren<WaypointGame>(true)) all.emplace_back(w);
        all.emplace_back(road);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static WaypointGame* Node(engine::Transform* parent, const Vector3& at) {
        auto* w = engine::GameObject::Create("WaypointGame", parent)->AddComponent<WaypointGame>();
        w->transform()->SetPosition(at);
        w->velocidad = 10;
        return w;
    }

    TrafficManager2* manager = nullptr;
    engine::Transform* group = nullptr;
    WaypointGame *road = nullptr, *entry = nullptr;
    std::vector<WaypointGame*> bays;
    std::vector<engine::Ref<WaypointGame>> all;
};

TEST_F(ParkingAreaTest, AGroupOfLotNodesBecomesAParkingAreaWithARoutePerBay) {
    std::vector<ParkingControllerGame*> lots = ParkingAreaBuilder::Build(all);
    ASSERT_EQ(lots.size(), 1u);
    ParkingControllerGame* lot = lots.front();
    EXPECT_EQ(lot->maxAutoQty, 2) << "a car for each bay";
    EXPECT_EQ(lot->maxTruckQty, 0);
    EXPECT_TRUE(entry->isParkingAccess);
    EXPECT_EQ(entry->parkingController.get(), lot);
    EXPECT_FALSE(road->parkingController) << "the road leading in is not the car park's";
    ASSERT_EQ(lot->routesToParking.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(lot->routesToParking[i].waypoints.size(), 3u) << "access, aisle and bay";
        EXPECT_EQ(lot->routesToParking[i].waypoints.back().get(), bays[i]);
    }
    // A group without a bay is no car park.
    engine::Transform* empty = engine::GameObject::Create(LaneTemplates::kCarParkGroup)->transform();
    WaypointGame* a = Node(empty, Vector3(30, 0, 0));
    WaypointGame* b = Node(empty, Vector3(30, 0, 10));
    a->AgregarConexionWaypoint(b);
    EXPECT_EQ(ParkingAreaBuilder::BuildOne(empty, {a, b}), nullptr);
}

TEST_F(ParkingAreaTest, ACarPutInABayParksThereAndHoldsItsRoute) {
    ParkingControllerGame* lot = ParkingAreaBuilder::Build(all).front();
    IAVehicle* car = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 7);
    car->trafficManager = manager;
    car->Init();
    car->id = 7;
    car->transform()->SetPosition(bays[1]->transform()->position() + Vector3(0, 0.4f, 0));
    car->curWaypoint = bays[1];
    car->Restart();
    EXPECT_TRUE(car->parking);
    EXPECT_FALSE(car->hasMissedTrack) << "a parked car has not lost its way";
    EXPECT_FALSE(car->waypointCheckActive);
    EXPECT_TRUE(bays[1]->isOccupied);
    EXPECT_EQ(bays[1]->occupiedByID, 7);
    EXPECT_FALSE(bays[0]->isOccupied);
    // The second way stays open for the next car coming in.
    IAVehicle* next = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 8);
    next->trafficManager = manager;
    next->Init();
    next->id = 8;
    next->transform()->SetPosition(entry->transform()->position() + Vector3(0, 0.4f, 0));
    next->curWaypoint = entry;
    next->Restart();
    ASSERT_TRUE(next->nextWaypoint);
    EXPECT_EQ(next->nextWaypoint.get(), lot->routesToParking[0].waypoints.front().get())
        << "the taken bay's way is closed to it";
    manager->StartCorDisableVehicle(car);
    EXPECT_FALSE(bays[1]->isOccupied) << "back in the pool, the bay is free";
}

// Streamed out, the car park hears no returns to the pool; back in range it forgets the cars that
// are no longer on its nodes, so it is neither full nor closed to spawning for good.
TEST_F(ParkingAreaTest, BackInRangeTheCarParkForgetsCarsThatWentBackToThePoolMeanwhile) {
    ParkingControllerGame* lot = ParkingAreaBuilder::Build(all).front();
    std::vector<IAVehicle*> cars;
    for (int id = 0; id < 2; ++id) {
        IAVehicle* car = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, id);
        car->trafficManager = manager;
        car->Init();
        car->id = id;
        manager->allVehicles.emplace_back(car);
        cars.push_back(car);
    }
    cars[0]->transform()->SetPosition(bays[0]->transform()->position() + Vector3(0, 0.4f, 0));
    cars[0]->curWaypoint = bays[0];
    cars[0]->Restart();
    lot->ResgistrarIngresoDeVehiculo(cars[0], true);
    cars[1]->curWaypoint = road;
    lot->ResgistrarIngresoDeVehiculo(cars[1], false);  // on its way in
    ASSERT_EQ(lot->autoIdInsideParking.size(), 2u);
    ASSERT_TRUE(bays[0]->isOccupied);
    lot->gameObject()->SetActive(false);
    manager->StartCorDisableVehicle(cars[0]);
    manager->StartCorDisableVehicle(cars[1]);
    EXPECT_TRUE(bays[0]->isOccupied) << "it heard nothing while out of range";
    lot->gameObject()->SetActive(true);
    EXPECT_TRUE(lot->autoIdInsideParking.empty());
    EXPECT_TRUE(lot->idVehicleEntering.empty());
    EXPECT_FALSE(lot->isAutoCapacityFull);
    EXPECT_FALSE(bays[0]->isOccupied);
}

// Every station's slot before the shop: a car standing in it closes the lane to it, so the next
// car turning in takes a pump instead of queueing behind the parked one, the queue backing out of
// the driveway onto the road and into the junction next to it.
TEST(StationSlotTest, ACarInTheSlotClosesItsLaneToTheNext) {
    for (const char* key : {"estacion_servicio_chica", "estacion_servicio_grande"}) {
        SCOPED_TRACE(key);
        engine::Runtime::Reset();
        auto* manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        engine::Transform* folder = engine::GameObject::Create("waypoints")->transform();
        LaneTemplates::Build(*folder, *MapPartCatalog::Find(key));
        std::vector<WaypointGame*> nodes = folder->GetComponentsInChildren<WaypointGame>(true);
        // Joined by position, as the world's builder joins them.
        auto at = [&](const Vector3& p) {
            std::vector<WaypointGame*> found;
            for (WaypointGame* m : nodes)
                if ((m->transform()->position() - p).sqrMagnitude() < 0.01f) found.push_back(m);
            return found;
        };
        for (WaypointGame* w : nodes)
            if (w->wpConnector)
                for (WaypointGame* m : at(w->wpConnector->position())) w->AgregarConexionWaypoint(m);
        // The exits join a road on, as on a map: a way ending at once is no way on.
        std::vector<WaypointGame*> road;
        for (int i = 0; i <= IAVehicle::kLookAheadNodes; ++i) {
            road.push_back(engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>());
            road.back()->transform()->SetPosition(Vector3(-100, 0, 20.0f * float(i)));
            if (i > 0) road[std::size_t(i) - 1]->AgregarConexionWaypoint(road.back());
        }
        for (WaypointGame* w : nodes)
            if (w->connectedWaypoints.empty() && !w->isParking) w->AgregarConexionWaypoint(road.front());
        auto before = [&](const WaypointGame* w) -> WaypointGame* {
            for (WaypointGame* m : nodes)
                for (const auto& n : m->connectedWaypoints)
                    if (n.get() == w) return m;
            return nullptr;
        };
        std::vector<WaypointGame*> slot = at(Vector3(6, 0, 11));
        ASSERT_EQ(slot.size(), 1u);
        ASSERT_TRUE(slot[0]->isParking);
        // The slot's lane where it leaves the driveway: its first node.
        WaypointGame* wayIn = slot[0];
        while (WaypointGame* b = before(wayIn)) {
            if (b->transform()->parent() != slot[0]->transform()->parent()) break;
            wayIn = b;
        }
        ASSERT_NE(wayIn, slot[0]);
        WaypointGame* driveway = before(wayIn);
        ASSERT_NE(driveway, nullptr);
        std::vector<engine::Ref<WaypointGame>> all(nodes.begin(), nodes.end());
        ParkingAreaBuilder::Build(all);
        ASSERT_NE(slot[0]->parkingController.get(), nullptr) << "the slot is a car park's";
        IAVehicle* parked = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 1);
        parked->trafficManager = manager;
        parked->Init();
        parked->id = 1;
        parked->curWaypoint = slot[0];
        parked->Restart();
        slot[0]->parkingController->ResgistrarIngresoDeVehiculo(parked, true);  // as the manager places it
        ASSERT_TRUE(parked->parking);
        IAVehicle* next = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 2);
        next->trafficManager = manager;
        next->Init();
        next->id = 2;
        next->BuildCandidates(*driveway);
        EXPECT_FALSE(next->connectedWPs.empty()) << "the pumps stay open";
        for (WaypointGame* w : next->connectedWPs) EXPECT_NE(w, wayIn) << "the way to the taken slot is closed";
        // Back in the pool, the slot is open again.
        manager->StartCorDisableVehicle(parked);
        next->BuildCandidates(*driveway);
        EXPECT_NE(std::find(next->connectedWPs.begin(), next->connectedWPs.end(), wayIn), next->connectedWPs.end());
        engine::Runtime::Reset();
    }
}

// The lanes of the small station's forecourt meet only at their nodes: where one crossed another
// between nodes, nothing made either give way and cars met side on.
TEST(StationSlotTest, TheSmallStationsLanesCrossNowhere) {
    engine::Runtime::Reset();
    engine::Transform* folder = engine::GameObject::Create("waypoints")->transform();
    LaneTemplates::Build(*folder, *MapPartCatalog::Find("estacion_servicio_chica"));
    struct Segment {
        Vector3 a, b;
    };
    std::vector<Segment> segments;
    for (WaypointGame* w : folder->GetComponentsInChildren<WaypointGame>(true))
        if (w->wpConnector) segments.push_back({w->transform()->position(), w->wpConnector->position()});
    ASSERT_GT(segments.size(), 10u);
    auto cross = [](float ax, float az, float bx, float bz) { return ax * bz - az * bx; };
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment &p = segments[i], &q = segments[j];
            const Vector3 r = p.b - p.a, s = q.b - q.a, d = q.a - p.a;
            const float den = cross(r.x, r.z, s.x, s.z);
            if (std::fabs(den) < 1e-4f) continue;
            const float t = cross(d.x, d.z, s.x, s.z) / den, u = cross(d.x, d.z, r.x, r.z) / den;
            // Meeting at a node shared by both is a lane's branch or merge, not a crossing.
            const float margin = 0.02f;
            EXPECT_FALSE(t > margin && t < 1 - margin && u > margin && u < 1 - margin)
                << "(" << p.a.x << ", " << p.a.z << ")-(" << p.b.x << ", " << p.b.z << ") crosses (" << q.a.x
                << ", " << q.a.z << ")-(" << q.b.x << ", " << q.b.z << ")";
        }
    engine::Runtime::Reset();
}

// The small station's lanes on flat ground, their way out going on south of the piece's edge, and
// traffic cars placed on them.
class SmallStationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->SetSize(Vector3(200, 1, 400));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition(Vector3(0, 30, -60));
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        folder = engine::GameObject::Create("waypoints")->transform();
        LaneTemplates::Build(*folder, *MapPartCatalog::Find("estacion_servicio_chica"));
        nodes = folder->GetComponentsInChildren<WaypointGame>(true);
        std::vector<WaypointGame*> away;
        for (float z = -30; z >= -430; z -= 20) {
            auto* w = engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>();
            w->transform()->SetPosition(Vector3(-lane, 0, z));
            w->velocidad = 50;
            if (!away.empty()) away.back()->AgregarConexionWaypoint(w);
            away.push_back(w);
        }
        all = nodes;
        all.insert(all.end(), away.begin(), away.end());
        for (WaypointGame* w : nodes) {
            if (auto* centre = w->GetComponentInChildren<WaypointCurveCenter>(true)) w->curveRadius = centre->radius;
            for (engine::BoxCollider* box : w->GetComponentsInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
            if (w->wpConnector)
                for (WaypointGame* m : at(w->wpConnector->position())) w->AgregarConexionWaypoint(m);
        }
    }
    void TearDown() override { engine::Runtime::Reset(); }
    std::vector<WaypointGame*> at(const Vector3& p) const {
        std::vector<WaypointGame*> found;
        for (WaypointGame* m : all)
            if ((m->transform()->position() - p).sqrMagnitude() < 0.01f) found.push_back(m);
        return found;
    }
    // The node at `p` whose segment runs to `to`.
    WaypointGame* from(const Vector3& p, const Vector3& to) const {
        for (WaypointGame* w : at(p))
            if (w->wpConnector && (w->wpConnector->position() - to).sqrMagnitude() < 0.01f) return w;
        return nullptr;
    }
    IAVehicle* place(WaypointGame* node, const Vector3& where, const Vector3& facing, int id) {
        IAVehicle* v = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, id);
        v->trafficManager = manager;
        v->Init();
        v->id = id;
        v->transform()->SetPosition(where + Vector3(0, 0.4f, 0));
        v->transform()->SetRotation(engine::Quaternion::LookRotation(facing));
        v->curWaypoint = node;
        v->Restart();
        v->apuroDelConductor = 1;  // in a hurry, as fast as a driver takes the driveway
        manager->RefreshRunningList();
        return v;
    }
    const float lane = MapPartCatalog::LaneOffsets(RoadClass::TwoLane).front();
    TrafficManager2* manager = nullptr;
    engine::Transform* folder = nullptr;
    std::vector<WaypointGame*> nodes, all;
};

// A car leaves the small station's forecourt round its west side and turns onto the driveway's
// way out, a sharp bend 4 m beside the way in, while a car queues on the way in. Taken at the
// driveway's speed the bend swung the leaving car across into the queue; it slows for the bend.
TEST_F(SmallStationTest, ACarLeavingTheForecourtTurnsOntoTheWayOutClearOfTheQueueComingIn) {
    // The queue: a car standing on the way in, its nose 2 m short of where the lanes to the pumps fork.
    // (The slot's lane branches off there too.)
    WaypointGame* wayIn = from(Vector3(lane, 0, -22), Vector3(lane, 0, -14));
    ASSERT_NE(wayIn, nullptr);
    IAVehicle* queued = place(wayIn, Vector3(lane, 0, -18.2f), Vector3(0, 0, 1), 1);
    queued->chargingFuel = true;  // held where it stands
    // The leaving car from the forecourt's west side, down towards the bend onto the way out.
    WaypointGame* leaving = from(Vector3(-13, 0, 6), Vector3(-13, 0, -8));
    ASSERT_NE(leaving, nullptr);
    IAVehicle* car = place(leaving, Vector3(-13, 0, 6), Vector3(0, 0, -1), 2);
    float worst = 0;  // m off the way out's line, from the bend to the piece's edge
    for (int i = 0; i < int(20.0f / 0.02f); ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        const Vector3 p = car->transform()->position();
        if (p.z < -14.5f && p.z > -30) worst = std::max(worst, std::fabs(p.x + lane));
    }
    EXPECT_EQ(manager->aiCollisions(), 0) << "the leaving car swung into the queue";
    EXPECT_LT(worst, 0.6f) << "it kept to the way out";
    EXPECT_LT(car->transform()->position().z, -60.0f) << "it drove away";
    EXPECT_FALSE(car->hasMissedTrack) << car->fail;
}

// Two cars leave the two pumps, the west one a moment after the east one. The west pump's lane
// ends 1 m short of the east one's way out across the forecourt: pulling out at once, the west
// car met the east one side on. It waits short of its lane's end until the east one is by.
TEST_F(SmallStationTest, ACarLeavingTheWestPumpGivesWayToOneLeavingTheEastPump) {
    const float east = 6.5f, west = -0.5f;  // m, x of the pump lanes
    WaypointGame* eastPump = from(Vector3(east, 0, -4), Vector3(east, 0, 3));
    WaypointGame* westPump = from(Vector3(west, 0, -4), Vector3(west, 0, 3));
    ASSERT_NE(eastPump, nullptr);
    ASSERT_NE(westPump, nullptr);
    ASSERT_TRUE(eastPump->chargeFuel && westPump->chargeFuel);
    std::vector<MergeYield*> merges = MergeYieldBuilder::BuildOne(folder, nodes);
    ASSERT_FALSE(merges.empty());
    // Each case: how much later than the east car the west one is done at its pump.
    for (float later : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "the west car leaves " << later << " s after the east one");
        eastPump->minMaxChargeFuelTime = engine::Vector2(1.0f, 1.0f);
        westPump->minMaxChargeFuelTime = engine::Vector2(1.0f + later, 1.0f + later);
        IAVehicle* first = place(eastPump, Vector3(east, 0, -4), Vector3(0, 0, 1), 10);
        IAVehicle* second = place(westPump, Vector3(west, 0, -4), Vector3(0, 0, 1), 11);
        const int before = manager->aiCollisions();
        bool waited = false;
        for (int i = 0; i < int(40.0f / 0.02f); ++i) {
            engine::PlayerLoop::RunFrame(0.02f);
            if (second->ahead.found && second->ahead.isTrafficBarrier && second->curSpeed < 1.0f) waited = true;
        }
        EXPECT_EQ(manager->aiCollisions(), before) << "the two met on the forecourt";
        for (IAVehicle* v : {first, second}) {
            EXPECT_LT(v->transform()->position().z, -40.0f) << v->id << " drove away";
            EXPECT_FALSE(v->hasMissedTrack) << v->fail;
            v->gameObject()->SetActive(false);
            engine::Object::Destroy(v->gameObject());
        }
        if (later <= 2.0f) EXPECT_TRUE(waited) << "the west car gave way";
        engine::PlayerLoop::RunFrame(0.02f);
        manager->RefreshRunningList();
    }
}

// The player's rig on the other lane's way into a merge holds the line as a traffic vehicle there
// does; off that way it does not.
TEST_F(SmallStationTest, ThePlayersRigOnTheOtherLanesWayHoldsAForecourtMergesLine) {
    std::vector<MergeYield*> merges = MergeYieldBuilder::BuildOne(folder, nodes);
    ASSERT_FALSE(merges.empty());
    engine::GameObject* go = engine::GameObject::Create("Rig");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    manager->SetPlayer({{go->transform(), 4.0f, 4.0f, body}});
    for (MergeYield* merge : merges) {
        ASSERT_FALSE(merge->watched.empty());
        ASSERT_TRUE(merge->watched.front());
        const engine::Transform* way = merge->watched.front()->transform();
        go->transform()->SetPosition(way->position() + Vector3(0, 1.5f, 0));
        go->transform()->SetRotation(way->rotation());
        merge->Check();
        EXPECT_TRUE(merge->line->blocking()) << "the rig is on the other lane's way";
        go->transform()->SetPosition(way->position() + Vector3(0, 1.5f, 0) + way->right() * 12.0f);
        merge->Check();
        EXPECT_FALSE(merge->line->blocking()) << "the rig stands beside it";
    }
}

}  // namespace
