#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/IAVehicle.h"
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

// The shipped roundabout piece on a slab, with a town's junction controller over it: the lights a
// town puts up at its branching nodes, and a car going round the ring.
class RoundaboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        PieceStage stage("ruta_rotonda", "ruta_rotonda(Clone)", 400);
        manager = stage.manager;
        manager->timeToChange = 1000;  // a red stays red
        part = stage.part;
        nodes = stage.nodes;
        for (WaypointGame* w : nodes)
            if (w->wpConnector)
                for (WaypointGame* m : nodes)
                    if (m != w && (m->transform()->position() - w->wpConnector->position()).sqrMagnitude() < 0.01f)
                        w->AgregarConexionWaypoint(m);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    TrafficManager2* manager = nullptr;
    engine::Transform* part = nullptr;
    std::vector<WaypointGame*> nodes;
};

// A town's lights at a roundabout stopped the traffic in the ring at its exits, and a car stood
// there at red while the player's rig waited at the entry for it. The ring keeps flowing.
TEST_F(RoundaboutTest, ATownsLightsStopNoneInTheRing) {
    std::vector<WaypointGame*> branching;
    for (WaypointGame* w : nodes)
        if (w->connectedWaypoints.size() > 1) branching.push_back(w);
    ASSERT_GE(branching.size(), 2u) << "the ring's exits branch off it";
    for (WaypointGame* w : branching) EXPECT_TRUE(SemaforoController::OnRing(*w));
    auto* light = engine::GameObject::Create("SemaforoController", part)->AddComponent<SemaforoController>();
    light->Build(branching);
    EXPECT_TRUE(light->laneA.barriers.empty() && light->laneB.barriers.empty()) << "no stop line in the ring";

    // Round the ring past its exits: it never stands.
    WaypointGame* start = nullptr;
    for (WaypointGame* w : nodes)
        if (w->isCurve && w->connectedWaypoints.size() == 1) start = w;
    ASSERT_NE(start, nullptr);
    IAVehicle* car = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 1);
    car->trafficManager = manager;
    car->Init();
    car->id = 1;
    const Vector3 at = start->transform()->position();
    const Vector3 next = start->connectedWaypoints.front()->transform()->position();
    car->transform()->SetPosition(at + Vector3(0, 0.4f, 0));
    car->transform()->SetRotation(engine::Quaternion::LookRotation((next - at).normalized()));
    car->curWaypoint = start;
    car->Restart();
    car->apuroDelConductor = 0;
    manager->RefreshRunningList();
    float slowest = 1e9f;
    bool stopLine = false;
    for (int i = 0; i < int(6.0f / 0.02f); ++i) {
        engine::PlayerLoop::RunFrame(0.02f);
        if (i * 0.02f < 2.0f) continue;  // getting up to speed
        if ((car->transform()->position() - part->position()).magnitude() > 17.0f) break;  // out of the ring
        slowest = std::min(slowest, car->curSpeed);
        if (car->ahead.found && car->ahead.isTrafficBarrier) stopLine = true;
    }
    EXPECT_FALSE(stopLine) << "a stop line ahead in the ring";
    EXPECT_GT(slowest, 5.0f) << "km/h in the ring";
    EXPECT_FALSE(car->hasMissedTrack) << car->fail;
}

}  // namespace
