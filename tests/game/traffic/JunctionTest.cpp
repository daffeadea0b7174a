#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/CrossingBuilder.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/IAViewSensorLongRange.h"
#include "game/traffic/SemaforoController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"
#include "PieceStage.h"

using namespace game;
using engine::Vector3;

namespace {

Vector3 RightOf(const Vector3& d) { return Vector3(d.z, 0, -d.x); }

// The shipped T piece (arms north, east and south) on a slab, each arm led in and out by a straight
// lane of nodes 20 m apart (in from 150 m, out to 630 m), the traffic manager and the crossing's rule
// of way.
class JunctionTest : public ::testing::Test {
  protected:
    static constexpr float kLane = 1.75f;  // m from the centreline
    static constexpr float kStop = 7.0f;   // m from the middle
    static constexpr float kEdge = MapPartCatalog::kCell / 2;

    void SetUp() override {
        engine::Runtime::Reset();
        PieceStage stage("ruta_t", "ruta_t", 1400);
        manager = stage.manager;
        part = stage.part;
        junction = stage.nodes;
        for (const Vector3& out : {North(), East(), South()}) {
            const Vector3 right = RightOf(out);
            std::vector<WaypointGame*> in, away;
            for (float r = 150; r > kEdge + 1; r -= 20) in.push_back(Node(out * r - right * kLane));
            for (float r = kEdge; r <= 630.5f; r += 20) away.push_back(Node(out * r + right * kLane));
            for (auto* lane : {&in, &away})
                for (std::size_t i = 0; i + 1 < lane->size(); ++i) (*lane)[i]->AgregarConexionWaypoint((*lane)[i + 1]);
            in.back()->AgregarConexionWaypoint(At(out * kEdge - right * kLane));
            leadIn.push_back(in);
            leadOut.push_back(away);
        }
        // The piece's own lanes join by position, as the builder's sweep joins them.
        std::vector<WaypointGame*> all = junction;
        for (const auto& lanes : {leadIn, leadOut})
            for (const auto& lane : lanes) all.insert(all.end(), lane.begin(), lane.end());
        for (WaypointGame* w : junction)
            if (w->wpConnector)
                for (WaypointGame* m : all)
                    if (m != w && (m->transform()->position() - w->wpConnector->position()).sqrMagnitude() < 0.01f)
                        w->AgregarConexionWaypoint(m);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // A new piece and manager for the next case of a table.
    void SetUpFresh() {
        TearDown();
        junction.clear();
        leadIn.clear();
        leadOut.clear();
        SetUp();
    }

    static Vector3 North() { return Vector3(0, 0, 1); }
    static Vector3 East() { return Vector3(1, 0, 0); }
    static Vector3 South() { return Vector3(0, 0, -1); }
    static int Arm(const Vector3& out) { return out.z > 0.5f ? 0 : out.x > 0.5f ? 1 : 2; }

    WaypointGame* Node(const Vector3& at) {
        auto* w = engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>();
        w->transform()->SetPosition(at);
        w->velocidad = 50;
        return w;
    }
    // The node of the piece standing at `at`, the one whose segment leads towards `towards` when
    // several stand there.
    WaypointGame* At(const Vector3& at, const Vector3* towards = nullptr) const {
        for (WaypointGame* w : junction) {
            if ((w->transform()->position() - at).sqrMagnitude() > 0.01f) continue;
            if (!towards || (w->wpConnector && (w->wpConnector->position() - *towards).sqrMagnitude() < 0.01f)) return w;
        }
        return nullptr;
    }
    // Sends every vehicle coming in on arm `from` out along arm `to`.
    void Route(const Vector3& from, const Vector3& to) {
        const Vector3 stop = from * kStop - RightOf(from) * kLane;
        const Vector3 exit = to * kStop + RightOf(to) * kLane;
        WaypointGame* turn = At(stop, &exit);
        ASSERT_NE(turn, nullptr);
        for (WaypointGame* w : junction)
            if (w->wpConnector && (w->wpConnector->position() - stop).sqrMagnitude() < 0.01f) {
                w->connectedWaypoints.clear();
                w->AgregarConexionWaypoint(turn);
            }
    }
    static void Seconds(float s) {
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // A vehicle of `kind` on arm `from`'s lead-in lane, `node` nodes from its far end.
    IAVehicle* Place(AIFleetBuilder::Kind kind, const Vector3& from, int node, int id) {
        WaypointGame* at = leadIn[std::size_t(Arm(from))][std::size_t(node)];
        IAVehicle* v = AIFleetBuilder::Build(manager->EnsureContainers(), kind, id);
        v->trafficManager = manager;
        v->Init();
        v->id = id;
        v->transform()->SetPosition(at->transform()->position() + Vector3(0, 0.4f, 0));
        v->transform()->SetRotation(engine::Quaternion::LookRotation(-from));
        v->curWaypoint = at;
        v->Restart();
        v->apuroDelConductor = 0;
        manager->RefreshRunningList();
        return v;
    }
    // `v` moved to stand at `at` on `node`, turned to `facing` unless it is zero; `held` keeps it
    // standing there with its brakes on.
    static IAVehicle* StandAt(IAVehicle* v, const Vector3& at, WaypointGame* node, const Vector3& facing, bool held) {
        v->transform()->SetPosition(at + Vector3(0, 0.4f, 0));
        if (facing.sqrMagnitude() > 0) v->transform()->SetRotation(engine::Quaternion::LookRotation(facing));
        v->curWaypoint = node;
        v->Restart();
        v->chargingFuel = held;
        return v;
    }
    // The farthest `v` gets off the line of arm `to`'s outgoing lane while on it, its body's middle
    // and its nose, over `seconds`; and in `leavingTurn` its speed as it leaves the turn's arc,
    // beside the arc's own speed in `turnSpeed`.
    float WorstOffExitLane(IAVehicle* v, const Vector3& to, float seconds) {
        const Vector3 right = RightOf(to);
        float worst = 0;
        leavingTurn = turnSpeed = 0;
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            engine::PlayerLoop::RunFrame(0.02f);
            if (const WaypointGame* cur = v->curWaypoint.get(); cur && cur->isCurve && cur->curveRadius != 0) {
                leavingTurn = v->curSpeed;
                turnSpeed = float(cur->velocidad);
            }
            const Vector3 p = v->transform()->position(), nose = p + v->transform()->forward() * v->halfLength;
            if (Vector3::Dot(p, to) < kStop) continue;
            for (const Vector3& q : {p, nose})
                worst = std::max(worst, std::fabs(Vector3::Dot(q - to * kStop, right) - kLane));
        }
        return worst;
    }

    TrafficManager2* manager = nullptr;
    float leavingTurn = 0, turnSpeed = 0;  // km/h
    engine::Transform* part = nullptr;
    std::vector<WaypointGame*> junction;
    std::vector<std::vector<WaypointGame*>> leadIn, leadOut;  // per arm: north, east, south
};

// Out of every turn of the T a vehicle comes out on its exit lane, not across it: a car swinging
// a lane wide out of the side road meets the oncoming traffic head on.
TEST_F(JunctionTest, EveryKindComesOutOfEachTurnOnItsExitLane) {
    struct Turn {
        const char* name;
        Vector3 from, to;
    };
    const Turn turns[] = {{"side road, right", East(), North()}, {"side road, left", East(), South()},
                          {"through road, right", South(), East()}, {"through road, left", North(), East()}};
    // A car, a van or a rig keeps within a third of a lane of the exit lane's line; the bus's
    // wheelbase is longer than the tight right turn's radius, and even at full lock it swings
    // wider, though no more than half a lane over.
    struct Kind {
        AIFleetBuilder::Kind kind;
        float limit;  // m
    };
    const Kind kinds[] = {{AIFleetBuilder::Kind::Car, 1.0f},
                          {AIFleetBuilder::Kind::Van, 1.0f},
                          {AIFleetBuilder::Kind::Truck, 1.2f},
                          {AIFleetBuilder::Kind::Bus, 2.0f}};
    int id = 0;
    for (const Turn& turn : turns)
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(turn.name) + ", kind " + std::to_string(int(kind.kind)));
            SetUpFresh();
            Route(turn.from, turn.to);
            IAVehicle* v = Place(kind.kind, turn.from, 3, ++id);
            const float worst = WorstOffExitLane(v, turn.to, 40);
            EXPECT_LT(worst, kind.limit) << v->kindName << " came out of the turn off its lane";
            // The arc's speed holds to its end: the exit lane's speed ahead is not taken halfway round.
            EXPECT_GT(turnSpeed, 0.0f);
            EXPECT_LT(leavingTurn, turnSpeed + 3.0f) << v->kindName << " sped up in the turn";
            EXPECT_GT(Vector3::Dot(v->transform()->position(), turn.to), 60.0f) << "it drove out along the arm";
            EXPECT_FALSE(v->hasMissedTrack) << v->fail;
        }
}

// A car stands in the middle of a turn of the T; one following it into the same turn sees it and
// stops behind it. In the turn the car stands well off the straight line between the turn's ends
// (1.5 m in the tight right turn, 2.6 m in the left one), where a look along that line misses it.
TEST_F(JunctionTest, AVehicleFollowingIntoATurnStopsBehindOneStandingInIt) {
    struct Turn {
        const char* name;
        Vector3 from, to;
    };
    const Turn turns[] = {{"through road, right", South(), East()}, {"through road, left", North(), East()}};
    int id = 0;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        SetUpFresh();
        Route(turn.from, turn.to);
        // The turn's arc and the point halfway round it.
        const Vector3 start = turn.from * kStop - RightOf(turn.from) * kLane;
        const Vector3 exit = turn.to * kStop + RightOf(turn.to) * kLane;
        WaypointGame* node = At(start, &exit);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->wpCurveCenter.get(), nullptr);
        const Vector3 centre = node->wpCurveCenter->position();
        Vector3 half = (start - centre) + (exit - centre);
        half = half.normalized() * std::fabs(node->curveRadius);
        // Held where it stands, brakes on.
        StandAt(Place(AIFleetBuilder::Kind::Car, turn.from, 4, ++id), centre + half, node, (exit - start).normalized(), true);
        IAVehicle* follower = Place(AIFleetBuilder::Kind::Car, turn.from, 3, ++id);
        Seconds(30);
        EXPECT_EQ(manager->aiCollisions(), 0) << "the follower ran into the standing car";
        EXPECT_LT(follower->curSpeed, 1.0f) << "it waits behind it";
        EXPECT_TRUE(follower->ahead.found && follower->ahead.isIACar) << "it sees the car in the turn";
        EXPECT_FALSE(follower->hasMissedTrack) << follower->fail;
    }
}

// A bus stands a third of the way round the left turn from the north into the side road, its middle
// off the northbound lane and its front across it. A car coming up from the south sees its body and
// stops short of it.
TEST_F(JunctionTest, AVehicleStopsForALongOneStandingAcrossItsLaneInATurn) {
    Route(North(), East());
    Route(South(), North());
    const Vector3 start = North() * kStop - RightOf(North()) * kLane;
    const Vector3 exit = East() * kStop + RightOf(East()) * kLane;
    WaypointGame* node = At(start, &exit);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->wpCurveCenter.get(), nullptr);
    const Vector3 centre = node->wpCurveCenter->position();
    const float radius = std::fabs(node->curveRadius);
    // A third of the way round, facing along the arc.
    const Vector3 a = (start - centre).normalized(), b = (exit - centre).normalized();
    const Vector3 radial = (a * 2.0f + b).normalized();
    Vector3 tangent(radial.z, 0, -radial.x);
    if (Vector3::Dot(tangent, exit - start) < 0) tangent = -tangent;
    IAVehicle* bus = StandAt(Place(AIFleetBuilder::Kind::Bus, North(), 5, 1), centre + radial * radius, node, tangent, true);
    const float off = std::fabs(Vector3::Dot(bus->transform()->position() - South() * kStop, RightOf(North())) - kLane);
    ASSERT_GT(off, IAViewSensorLongRange::kLaneHalfWidth) << "the bus's middle stands off the northbound lane";
    IAVehicle* car = Place(AIFleetBuilder::Kind::Car, South(), 4, 2);
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0) << "the car ran into the bus's front";
    EXPECT_LT(car->curSpeed, 1.0f) << "it waits short of the bus";
    EXPECT_TRUE(car->ahead.found && car->ahead.isIACar && car->ahead.vehicleId == bus->id);
    EXPECT_FALSE(car->hasMissedTrack) << car->fail;
}

// A car waits at the side road's stop line while a bus or a rig on the through road turns into the
// side road past it. Its long body swings wide coming out of the turn: the line stands far enough
// back that the long vehicle passes clear of the waiting car.
TEST_F(JunctionTest, ALongVehicleTurningIntoTheSideRoadPassesClearOfACarWaitingAtItsStopLine) {
    struct Turn {
        const char* name;
        Vector3 from;
    };
    const Turn turns[] = {{"right, from the south", South()}, {"left, from the north", North()}};
    int id = 0;
    for (const Turn& turn : turns)
        for (AIFleetBuilder::Kind kind : {AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck}) {
            SCOPED_TRACE(std::string(turn.name) + ", kind " + std::to_string(int(kind)));
            SetUpFresh();
            ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
            Route(turn.from, East());
            Route(East(), North());
            // The long vehicle stands in the through road's detector, 50 m out: the side road's line
            // is down, and the car drives up to it and waits there.
            IAVehicle* turning = Place(kind, turn.from, 5, ++id);
            turning->chargingFuel = true;
            IAVehicle* waiting = Place(AIFleetBuilder::Kind::Car, East(), 5, ++id);
            Seconds(25);
            ASSERT_LT(waiting->curSpeed, 1.0f) << "the car waits at the side road's line";
            ASSERT_TRUE(waiting->ahead.found && waiting->ahead.isTrafficBarrier);
            turning->chargingFuel = false;
            Seconds(30);
            EXPECT_EQ(manager->aiCollisions(), 0) << turning->kindName << " swept into the waiting car";
            EXPECT_GT(Vector3::Dot(turning->transform()->position(), East()), 60.0f) << "it drove out along the side road";
            EXPECT_FALSE(turning->hasMissedTrack) << turning->fail;
        }
}

// A car waits at the side road's line for one coming along the through road by the time it takes
// to get there, not by the watch alone: one still beyond the watch, coming at speed, is in the
// junction before the car turning left out of the side road has cleared its lane.
TEST_F(JunctionTest, TheSideRoadWaitsForAThroughVehicleDueSoonFromBeyondTheWatch) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(East(), South());
    Route(South(), North());
    IAVehicle* side = Place(AIFleetBuilder::Kind::Car, East(), 5, 1);
    Seconds(6);
    // Coming at the lane's speed, 130 m out: as the side road's car gets to its line it is still
    // beyond the watch, and in the junction four seconds later.
    IAVehicle* through = Place(AIFleetBuilder::Kind::Car, South(), 1, 2);
    through->rb->SetVelocity(North() * (50 / 3.6f));
    bool pulledOut = false;
    for (int i = 0; i < int(40 / 0.02f); ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        const Vector3 nose = side->transform()->position() + side->transform()->forward() * side->halfLength;
        // Into the through road's near lane while the through car has yet to pass.
        if (nose.x < 2 * kLane && through->transform()->position().z < -kStop) pulledOut = true;
    }
    EXPECT_FALSE(pulledOut) << "the car pulled out in front of the through car";
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(through->transform()->position().z, 60.0f) << "the through car went on";
    EXPECT_LT(side->transform()->position().z, -40.0f) << "the side road's car went after it";
    EXPECT_FALSE(side->hasMissedTrack) << side->fail;
}

// A car coming up from the south has passed its turn line and crosses the junction as a car from
// the north comes to turn left across its way: the turning car yields at the start of its turn
// until the other is through; a car going straight on south is not held.
TEST_F(JunctionTest, AVehicleTurningAcrossTheOncomingLaneYieldsToOnePastItsLine) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(North(), East());
    Route(South(), North());
    const Vector3 stop = South() * kStop - RightOf(South()) * kLane;
    const Vector3 exit = North() * kStop + RightOf(North()) * kLane;
    WaypointGame* over = At(stop, &exit);
    ASSERT_NE(over, nullptr);
    // Held in the junction's box.
    IAVehicle* crossing = StandAt(Place(AIFleetBuilder::Kind::Car, South(), 5, 1), stop + North() * 4.0f, over, Vector3::zero(), true);
    IAVehicle* turning = Place(AIFleetBuilder::Kind::Car, North(), 5, 2);
    // From 50 m out it is still braking to its line at 15 s with some drivers' following gaps.
    Seconds(18);
    EXPECT_LT(turning->curSpeed, 1.0f) << "it waits";
    EXPECT_TRUE(turning->ahead.found && turning->ahead.isTrafficBarrier) << "at its yield line";
    EXPECT_GT(Vector3::Dot(turning->transform()->position(), North()), kStop) << "short of the junction";
    crossing->chargingFuel = false;
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(turning->transform()->position(), East()), 60.0f) << "it turned once the other was through";
    EXPECT_GT(Vector3::Dot(crossing->transform()->position(), North()), 60.0f);
    // Straight on south, the yield line is none of its business.
    SetUpFresh();
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(North(), South());
    crossing = StandAt(Place(AIFleetBuilder::Kind::Car, South(), 5, 1), stop + North() * 4.0f, At(stop, &exit), Vector3::zero(), true);
    IAVehicle* straight = Place(AIFleetBuilder::Kind::Car, North(), 5, 2);
    Seconds(25);
    EXPECT_LT(Vector3::Dot(straight->transform()->position(), North()), -60.0f) << "it drove on south";
    EXPECT_EQ(manager->aiCollisions(), 0);
}

// A van from the north comes up to its yield line as a car from the south crosses the junction's
// box: it has already taken the turn for its own node, a few metres short of the line, and still
// waits there until the other is through.
TEST_F(JunctionTest, AVehicleOnItsTurnsOwnNodeStillWaitsAtItsYieldLine) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(North(), East());
    Route(South(), North());
    const Vector3 south = South() * kStop - RightOf(South()) * kLane;
    const Vector3 north = North() * kStop - RightOf(North()) * kLane;
    const Vector3 ahead = North() * kStop + RightOf(North()) * kLane, east = East() * kStop + RightOf(East()) * kLane;
    WaypointGame* over = At(south, &ahead);
    WaypointGame* turn = At(north, &east);
    ASSERT_NE(over, nullptr);
    ASSERT_NE(turn, nullptr);
    // Held in the junction's box.
    IAVehicle* crossing = StandAt(Place(AIFleetBuilder::Kind::Car, South(), 5, 1), south + North() * 4.0f, over, Vector3::zero(), true);
    IAVehicle* van = Place(AIFleetBuilder::Kind::Van, North(), 5, 2);
    StandAt(van, north + North() * (van->halfLength + 0.3f), turn, Vector3::zero(), false);
    Seconds(10);
    EXPECT_LT(van->curSpeed, 1.0f) << "it waits";
    EXPECT_TRUE(van->ahead.found && van->ahead.isTrafficBarrier) << "at its yield line";
    EXPECT_GT(Vector3::Dot(van->transform()->position(), North()), kStop) << "short of the junction";
    crossing->chargingFuel = false;
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(van->transform()->position(), East()), 60.0f) << "it turned once the other was through";
    EXPECT_GT(Vector3::Dot(crossing->transform()->position(), North()), 60.0f);
}

// The side road's line came down as a car's nose was over it: the car stopped with its middle just
// past the line and waits there while the through road is busy, not creeping on into the junction.
TEST_F(JunctionTest, ACarStoppedJustOverTheSideRoadsLineWaitsThereForTheThroughTraffic) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(East(), South());
    Route(North(), South());
    const Vector3 stop = East() * kStop - RightOf(East()) * kLane;
    WaypointGame* before = nullptr;  // the node whose way leads up to the side road's stop node
    for (WaypointGame* w : junction)
        if (w->wpConnector && (w->wpConnector->position() - stop).sqrMagnitude() < 0.01f &&
            Vector3::Dot(w->transform()->position(), East()) > kStop + 1.0f)
            before = w;
    ASSERT_NE(before, nullptr);
    IAVehicle* through = Place(AIFleetBuilder::Kind::Car, North(), 5, 1);
    through->chargingFuel = true;  // standing in the through road's watch
    IAVehicle* side = Place(AIFleetBuilder::Kind::Car, East(), 5, 2);
    const Vector3 line = stop + East() * CrossingBuilder::kSideLineSetback;
    StandAt(side, line - East() * 0.4f, before, Vector3::zero(), false);
    Seconds(10);
    EXPECT_LT(side->curSpeed, 1.0f) << "it waits";
    EXPECT_GT(Vector3::Dot(side->transform()->position(), East()) - side->halfLength, kStop)
        << "its nose short of the stop node";
    EXPECT_TRUE(side->ahead.found && side->ahead.isTrafficBarrier) << "at its line";
    through->chargingFuel = false;
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_LT(Vector3::Dot(through->transform()->position(), North()), -60.0f) << "the through car went on";
    EXPECT_LT(Vector3::Dot(side->transform()->position(), North()), -40.0f) << "the side road's car went after it";
}

// A queue on the side road reaches back to the junction: its last car stands in the way out with
// its tail in the mouth, come round its turn wide. A car pulling out of the side road, turning left,
// waits at its line until that one has moved on: swinging past its tail, it clipped it.
TEST_F(JunctionTest, TheSideRoadWaitsWhileACarStandsInItsWayOutWithItsTailInTheMouth) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(East(), South());
    Route(North(), East());
    const Vector3 out = East() * kStop + RightOf(East()) * kLane;
    WaypointGame* exit = nullptr;  // the side road's way out from its stop node on
    for (WaypointGame* w : junction)
        if ((w->transform()->position() - out).sqrMagnitude() < 0.01f) exit = w;
    ASSERT_NE(exit, nullptr);
    // Held in the queue.
    IAVehicle* queued = StandAt(Place(AIFleetBuilder::Kind::Car, North(), 5, 1), out - East() * 0.5f + Vector3(0, 0, 0.6f), exit, East(), true);
    IAVehicle* side = Place(AIFleetBuilder::Kind::Car, East(), 5, 2);
    Seconds(25);
    EXPECT_LT(side->curSpeed, 1.0f) << "it waits";
    EXPECT_TRUE(side->ahead.found && side->ahead.isTrafficBarrier) << "at its line";
    EXPECT_GT(Vector3::Dot(side->transform()->position(), East()), kStop + 2.0f) << "short of the junction";
    queued->chargingFuel = false;
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(queued->transform()->position(), East()), 40.0f) << "the queued car drove on";
    EXPECT_LT(Vector3::Dot(side->transform()->position(), North()), -40.0f) << "the side road's car pulled out after";
}

// On a fast through road a car from the north turning left comes up to its yield line at speed
// while one from the south turning right into the side road stands in the junction's box: it sees
// the line in time to stop short of it. Seen only from the turn's own node on, it ran the line, and
// the two stood nose to nose in the side road's mouth for good.
TEST_F(JunctionTest, ACarTurningAcrossAtSpeedStopsAtItsYieldLineForOneTurningRightFromTheSouth) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(North(), East());
    Route(South(), East());
    // The through road's speed up to the turn's own node, as on the open road.
    for (WaypointGame* w : leadIn[std::size_t(Arm(North()))]) w->velocidad = 80;
    for (WaypointGame* w : junction) {
        const Vector3 p = w->transform()->position();
        if (!w->isCurve && p.x < 0 && p.z > kStop + 1.0f) w->velocidad = 80;
    }
    const Vector3 stop = South() * kStop - RightOf(South()) * kLane;
    const Vector3 exit = East() * kStop + RightOf(East()) * kLane;
    WaypointGame* right = At(stop, &exit);
    ASSERT_NE(right, nullptr);
    // Held in the junction's box, not yet swinging.
    IAVehicle* turningRight = StandAt(Place(AIFleetBuilder::Kind::Car, South(), 5, 1), stop + North() * 3.0f, right, North(), true);
    IAVehicle* turningLeft = Place(AIFleetBuilder::Kind::Car, North(), 0, 2);
    turningLeft->apuroDelConductor = 1;  // a driver in a hurry
    float fastest = 0, seenAt = -1, seenKmh = 0;  // m and km/h at the first sight of the line
    for (int i = 0; i < int(25.0f / 0.02f); ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        fastest = std::max(fastest, turningLeft->curSpeed);
        if (seenAt < 0 && turningLeft->ahead.found && turningLeft->ahead.isTrafficBarrier) {
            seenAt = turningLeft->ahead.distance;
            seenKmh = turningLeft->curSpeed;
        }
    }
    EXPECT_GT(fastest, 40.0f) << "km/h: it came at the road's speed";
    // From the node before the turn's own on (seen from the turn's node alone it came into view
    // some 11 m out, too late at the open road's speed).
    EXPECT_GT(seenAt, 15.0f) << "m: the yield line first seen, at " << seenKmh << " km/h";
    EXPECT_LT(turningLeft->curSpeed, 1.0f) << "it waits";
    EXPECT_TRUE(turningLeft->ahead.found && turningLeft->ahead.isTrafficBarrier) << "at its yield line";
    EXPECT_GT(Vector3::Dot(turningLeft->transform()->position(), North()), kStop) << "short of the junction";
    EXPECT_LT(Vector3::Dot(turningLeft->transform()->position(), North()), 20.0f) << "at the junction";
    turningRight->chargingFuel = false;
    Seconds(30);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(turningRight->transform()->position(), East()), 60.0f) << "the right turn went first";
    EXPECT_GT(Vector3::Dot(turningLeft->transform()->position(), East()), 40.0f) << "then the left turn";
}

// A bus pulling out of the side road, turning left to go south, stands angled across the junction's
// square; a van coming up from the south waits well back at the through road's line, clear of the
// bus's swing. Driving up to the bus, it stopped nose to its flank and neither could move on.
TEST_F(JunctionTest, TrafficOnTheThroughRoadWaitsBackFromABusSwingingOutOfTheSideRoad) {
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(East(), South());
    Route(South(), North());
    const Vector3 stop = East() * kStop - RightOf(East()) * kLane;
    const Vector3 exit = South() * kStop + RightOf(South()) * kLane;
    WaypointGame* out = At(stop, &exit);
    ASSERT_NE(out, nullptr);
    // Held in the square.
    IAVehicle* bus = StandAt(Place(AIFleetBuilder::Kind::Bus, East(), 5, 1), Vector3(2.0f, 0, -2.0f), out, Vector3(-0.57f, 0, -0.82f), true);
    IAVehicle* van = Place(AIFleetBuilder::Kind::Van, South(), 3, 2);
    Seconds(20);
    EXPECT_LT(van->curSpeed, 1.0f) << "it waits";
    const float nose = Vector3::Dot(van->transform()->position(), South()) - van->halfLength;
    EXPECT_GT(nose, kStop + 5.0f) << "m from the middle: back from the bus's swing";
    bus->chargingFuel = false;
    Seconds(40);
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(bus->transform()->position(), South()), 40.0f) << "the bus drove out south";
    EXPECT_GT(Vector3::Dot(van->transform()->position(), North()), 40.0f) << "the van drove on north";
}

// A rig turning left out of the side road cuts the corner with its trailer, which is still over the
// middle line well down the south arm. Traffic coming up from the south meanwhile waits back from
// that swing, not at the trailer's flank, and both drive on.
TEST_F(JunctionTest, TrafficComingUpFromTheSouthWaitsClearOfARigsTrailerSwingingOutOfTheSideRoad) {
    for (AIFleetBuilder::Kind kind : {AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Car}) {
        SCOPED_TRACE(int(kind));
        SetUpFresh();
        ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
        Route(East(), South());
        Route(South(), North());
        IAVehicle* rig = Place(AIFleetBuilder::Kind::Truck, East(), 5, 1);
        ASSERT_NE(rig->iATrailer.get(), nullptr);
        // Sent up from the south at speed as the rig comes round into the square.
        IAVehicle* other = nullptr;
        for (int i = 0; i < 3000 && !other; ++i) {
            engine::PlayerLoop::RunFrame(0.02f);
            const Vector3 p = rig->transform()->position();
            if (std::fabs(p.x) < 6.5f && std::fabs(p.z) < 6.5f && rig->transform()->forward().z < -0.5f) {
                other = Place(kind, South(), 5, 2);
                other->rb->SetVelocity(North() * (50 / 3.6f));
            }
        }
        ASSERT_NE(other, nullptr) << "the rig came out into the junction";
        Seconds(30);
        EXPECT_EQ(manager->aiCollisions(), 0);
        EXPECT_GT(Vector3::Dot(rig->transform()->position(), South()), 60.0f) << "the rig drove out south";
        EXPECT_GT(Vector3::Dot(other->transform()->position(), North()), 40.0f) << "the other drove on north";
    }
}

// Two vehicles meet at the T far from the camera: one from the north turning left across the lane
// of one coming up from the south. The crossing holds the northbound lane while the turning vehicle
// signals, seen or not, and the two pass one after the other.
TEST_F(JunctionTest, FarFromTheCameraAVehicleTurningAcrossTheOncomingLaneIsLetThrough) {
    engine::Camera::main()->transform()->SetPosition(Vector3(0, 40, -600));  // beyond every vehicle's cull distance
    manager->SetCamera(engine::Camera::main()->transform());
    ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
    Route(North(), East());
    Route(South(), North());
    // 70 m and 90 m out: left alone they reach the middle together.
    IAVehicle* turning = Place(AIFleetBuilder::Kind::Car, North(), 4, 1);
    IAVehicle* straight = Place(AIFleetBuilder::Kind::Car, South(), 3, 2);
    bool signalled = false;
    for (int i = 0; i < int(40.0f / 0.02f); ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        signalled = signalled || turning->luzDeGiroStatus == OpcionDeGiro::Left;
    }
    EXPECT_TRUE(signalled) << "unseen, it still signalled its turn";
    EXPECT_EQ(manager->aiCollisions(), 0);
    EXPECT_GT(Vector3::Dot(turning->transform()->position(), East()), 60.0f) << "the turning car drove out east";
    EXPECT_GT(Vector3::Dot(straight->transform()->position(), North()), 60.0f) << "the other drove on north";
    EXPECT_FALSE(turning->hasMissedTrack) << turning->fail;
    EXPECT_FALSE(straight->hasMissedTrack) << straight->fail;
}

// The player's rig stands in the T, pulled out of the side road and turning south across the
// northbound lane. A car coming up from the south waits for it well back from the junction, clear of
// a rig's swing, and drives on north once the rig has gone. A rig waiting in the side road, short of
// the junction, holds nobody on the through road.
TEST_F(JunctionTest, TrafficWaitsOutsideTheJunctionForThePlayersRigStandingInIt) {
    struct Case {
        const char* name;
        Vector3 truck, truckHeading, trailer, trailerHeading;
        bool holds;
    };
    const Case cases[] = {
        {"in the junction", Vector3(1.5f, 0, -1.0f), Vector3(-0.6f, 0, -0.8f), Vector3(8.0f, 0, 1.0f),
         Vector3(-0.95f, 0, -0.3f), true},
        {"waiting in the side road", Vector3(14.0f, 0, kLane), Vector3(-1, 0, 0), Vector3(26.0f, 0, kLane),
         Vector3(-1, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpFresh();
        ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
        Route(South(), North());
        // The rig: a tractor and its trailer as the traffic sees them, standing.
        auto piece = [](const char* name, const Vector3& at, const Vector3& heading, const Vector3& size) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(at + Vector3(0, size.y / 2, 0));
            go->transform()->SetRotation(engine::Quaternion::LookRotation(heading.normalized()));
            go->AddComponent<engine::BoxCollider>()->SetSize(size);
            return go->transform();
        };
        engine::Transform* truck = piece("PlayerTruck", c.truck, c.truckHeading, Vector3(2.5f, 3.0f, 6.0f));
        engine::Transform* trailer = piece("PlayerTrailer", c.trailer, c.trailerHeading, Vector3(2.5f, 3.5f, 13.0f));
        manager->SetPlayer({{truck, 5.0f, 5.0f, nullptr}, {trailer, 13.0f, 13.0f, nullptr}});
        IAVehicle* car = Place(AIFleetBuilder::Kind::Car, South(), 4, 1);
        Seconds(20);
        const float nose = Vector3::Dot(car->transform()->position(), North()) + car->halfLength;
        if (c.holds) {
            EXPECT_LT(car->curSpeed, 1.0f) << "it waits for the rig";
            EXPECT_LT(nose, -(kStop + CrossingBuilder::kRigLineSetback) + 1.0f) << "well back from the junction";
            EXPECT_TRUE(car->ahead.found && car->ahead.isTrafficBarrier) << "at the line held for the rig";
            // The rig drives off: the way is free.
            manager->SetPlayer({});
            engine::Object::DestroyImmediate(truck->gameObject());
            engine::Object::DestroyImmediate(trailer->gameObject());
            Seconds(20);
        }
        EXPECT_GT(Vector3::Dot(car->transform()->position(), North()), 60.0f) << "it drove on north";
        EXPECT_EQ(manager->aiCollisions(), 0);
        EXPECT_FALSE(car->hasCrashed);
        EXPECT_FALSE(car->hasMissedTrack) << car->fail;
    }
}

// The player's rig comes down the through road from the north to the T and stands short of it,
// waiting to turn left into the side road across the northbound lane. Showing its left signal it
// holds a car coming up from the south at that lane's turn line, as a traffic vehicle signalling
// there does; without a signal the car drives on past it.
TEST_F(JunctionTest, ARigSignallingItsTurnFromTheNorthHoldsTheOncomingLaneAtItsLine) {
    for (const OpcionDeGiro signal : {OpcionDeGiro::Left, OpcionDeGiro::None}) {
        SCOPED_TRACE(int(signal));
        SetUpFresh();
        ASSERT_NE(CrossingBuilder::BuildOne(part, junction), nullptr);
        Route(South(), North());
        auto piece = [](const char* name, const Vector3& at, const Vector3& size) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(at + Vector3(0, size.y / 2, 0));
            go->transform()->SetRotation(engine::Quaternion::LookRotation(South()));
            go->AddComponent<engine::BoxCollider>()->SetSize(size);
            return go->transform();
        };
        engine::Transform* truck = piece("PlayerTruck", Vector3(-kLane, 0, kStop + 7.0f), Vector3(2.5f, 3.0f, 6.0f));
        engine::Transform* trailer = piece("PlayerTrailer", Vector3(-kLane, 0, kStop + 19.0f), Vector3(2.5f, 3.5f, 13.0f));
        manager->SetPlayer({{truck, 3.0f, 3.0f, nullptr}, {trailer, 6.5f, 6.5f, nullptr}});
        manager->SetPlayerSignal(signal);
        IAVehicle* car = Place(AIFleetBuilder::Kind::Car, South(), 4, 1);
        Seconds(20);
        if (signal != OpcionDeGiro::None) {
            const float nose = Vector3::Dot(car->transform()->position(), North()) + car->halfLength;
            EXPECT_LT(car->curSpeed, 1.0f) << "it waits for the rig to turn";
            EXPECT_LT(nose, -kStop + 0.5f) << "at its line, out of the junction";
            EXPECT_TRUE(car->ahead.found && car->ahead.isTrafficBarrier) << "held at its turn line";
            // The rig has turned and gone.
            manager->SetPlayer({});
            manager->SetPlayerSignal(OpcionDeGiro::None);
        }
        Seconds(20);
        EXPECT_GT(Vector3::Dot(car->transform()->position(), North()), 60.0f) << "it drove on north";
        EXPECT_EQ(manager->aiCollisions(), 0);
        EXPECT_FALSE(car->hasMissedTrack) << car->fail;
    }
}

// The same T under traffic lights, as a city junction gets them: lights keep the traffic out of a
// rig standing in the junction as the crossing's rule of way does, whatever colour the car has.
// They held nothing for it: a car on green drove up to the rig in the middle of the junction.
TEST_F(JunctionTest, UnderLightsTrafficWaitsAtItsLineForThePlayersRigStandingInTheJunction) {
    struct Case {
        const char* name;
        Vector3 truck, truckHeading, trailer, trailerHeading;
        bool holds;
    };
    const Case cases[] = {
        {"in the junction", Vector3(1.5f, 0, -1.0f), Vector3(-0.6f, 0, -0.8f), Vector3(8.0f, 0, 1.0f),
         Vector3(-0.95f, 0, -0.3f), true},
        {"waiting at its red in the side road", Vector3(24.0f, 0, kLane), Vector3(-1, 0, 0),
         Vector3(36.0f, 0, kLane), Vector3(-1, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpFresh();
        manager->timeToChange = 1000;  // no change of colour meanwhile
        std::vector<WaypointGame*> entries;
        for (WaypointGame* w : junction)
            if (w->connectedWaypoints.size() > 1) entries.push_back(w);
        auto* light = engine::GameObject::Create("SemaforoController", part)->AddComponent<SemaforoController>();
        light->Build(entries);
        // The car from the south has green: its line, facing north, is lane A's.
        bool southInA = false;
        for (const auto& b : light->laneA.barriers)
            if (Vector3::Dot(b->transform()->forward(), North()) > 0.7f) southInA = true;
        if (!southInA) std::swap(light->laneA, light->laneB);
        Route(South(), North());
        auto piece = [](const char* name, const Vector3& at, const Vector3& heading, const Vector3& size) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(at + Vector3(0, size.y / 2, 0));
            go->transform()->SetRotation(engine::Quaternion::LookRotation(heading.normalized()));
            go->AddComponent<engine::BoxCollider>()->SetSize(size);
            return go->transform();
        };
        engine::Transform* truck = piece("PlayerTruck", c.truck, c.truckHeading, Vector3(2.5f, 3.0f, 6.0f));
        engine::Transform* trailer = piece("PlayerTrailer", c.trailer, c.trailerHeading, Vector3(2.5f, 3.5f, 13.0f));
        manager->SetPlayer({{truck, 5.0f, 5.0f, nullptr}, {trailer, 13.0f, 13.0f, nullptr}});
        IAVehicle* car = Place(AIFleetBuilder::Kind::Car, South(), 4, 1);
        Seconds(20);
        const float nose = Vector3::Dot(car->transform()->position(), North()) + car->halfLength;
        if (c.holds) {
            EXPECT_LT(car->curSpeed, 1.0f) << "it waits for the rig";
            EXPECT_LT(nose, -kStop) << "out of the junction";
            EXPECT_TRUE(car->ahead.found && car->ahead.isTrafficBarrier) << "at its line held for the rig";
            manager->SetPlayer({});
            engine::Object::DestroyImmediate(truck->gameObject());
            engine::Object::DestroyImmediate(trailer->gameObject());
            Seconds(20);
        }
        EXPECT_GT(Vector3::Dot(car->transform()->position(), North()), 60.0f) << "it drove on north on green";
        EXPECT_EQ(manager->aiCollisions(), 0);
        EXPECT_FALSE(car->hasCrashed);
        EXPECT_FALSE(car->hasMissedTrack) << car->fail;
    }
}

// The T's turns off the through road into its side road are too tight for a bus or a rig: the bus
// swings wide over the side road's inbound lane coming out of the right one, the rig's trailer cuts
// across it in the left one, into whoever waits at the side road's line. Buses and rigs go straight
// on there; cars and vans still turn.
TEST_F(JunctionTest, BusesAndRigsGoStraightOnPastTheTurnsIntoTheSideRoad) {
    CrossManager* crossing = CrossingBuilder::BuildOne(part, junction);
    ASSERT_NE(crossing, nullptr);
    ASSERT_EQ(crossing->sideTurns.size(), 2u) << "the right turn from the south and the left one from the north";
    manager->KeepLongOut(*crossing);
    int id = 0;
    for (AIFleetBuilder::Kind kind :
         {AIFleetBuilder::Kind::Car, AIFleetBuilder::Kind::Van, AIFleetBuilder::Kind::Bus, AIFleetBuilder::Kind::Truck}) {
        IAVehicle* v = Place(kind, South(), 3, ++id);
        const bool big = kind == AIFleetBuilder::Kind::Bus || kind == AIFleetBuilder::Kind::Truck;
        for (const auto& turn : crossing->sideTurns) {
            SCOPED_TRACE(v->kindName);
            std::vector<WaypointGame*> before;
            for (WaypointGame* w : junction)
                for (const auto& n : w->connectedWaypoints)
                    if (n.get() == turn.get()) before.push_back(w);
            ASSERT_FALSE(before.empty());
            for (WaypointGame* w : before) {
                v->BuildCandidates(*w);
                const bool turns = std::find(v->connectedWPs.begin(), v->connectedWPs.end(), turn.get()) != v->connectedWPs.end();
                EXPECT_EQ(turns, !big);
                EXPECT_FALSE(v->connectedWPs.empty()) << "the way straight on stays open";
            }
        }
    }
}

}  // namespace
