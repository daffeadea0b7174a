/*
 * Checks when a crossing's stop lines go down as traffic cars stand in its detectors, signal a
 * turn, leave or return to the pool. The tests place cars by hand and run frames so that the
 * physics triggers tell the detectors, which in turn drive the crossing manager. A main line
 * follows plain occupancy, while a turn line needs a signalling vehicle in a detector that watches
 * turns.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"

using namespace game;
using engine::Vector3;

namespace {

// Two detectors 20 m long on either side of the middle, a main and a turn stop line, and traffic
// cars held by kinematic bodies so they stand where they are put.
class CrossingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        // The north detector watches for turn signals and the south one doesn't; the turn tests
        // rest on this difference.
        north = Detector(Vector3(0, 0, 15), true);
        south = Detector(Vector3(0, 0, -15), false);
        mainLine = engine::GameObject::Create("Main")->AddComponent<TrafficBarrier>();
        turnLine = engine::GameObject::Create("Turn")->AddComponent<TrafficBarrier>();
        cross = engine::GameObject::Create("Cross")->AddComponent<CrossManager>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static CrossDetector* Detector(const Vector3& at, bool turns) {
        engine::GameObject* go = engine::GameObject::Create("CrossDetector");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(Vector3(0, 2, 0));
        // 20 m long around z = 15 covers 5 to 25, and around z = -15 covers -25 to -5. Cars put at
        // 15 or -15 stand in the middle of a box, and those at 80 or -80 are well outside. Raised
        // by 2 and 4 high, the box reaches from the ground to 4 m.
        box->SetSize(Vector3(4, 4, 20));
        auto* d = go->AddComponent<CrossDetector>();
        d->shouldCheckTurns = turns;
        return d;
    }
    IAVehicle* Car(int id, const Vector3& at) {
        IAVehicle* v = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, id);
        // The pool's return event names a vehicle by this id, so the cars of one test need
        // different ones.
        v->id = id;
        auto* rb = v->GetComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        v->transform()->SetPosition(at);
        return v;
    }
    static void Seconds(float s) {
        // Adding a half rounds to the nearest frame, so a quotient just under a whole number
        // doesn't lose one: 0.1 s is 5 frames of 0.02 s.
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }

    TrafficManager2* manager = nullptr;
    CrossDetector *north = nullptr, *south = nullptr;
    TrafficBarrier *mainLine = nullptr, *turnLine = nullptr;
    CrossManager* cross = nullptr;
};

TEST_F(CrossingTest, TheMainLineIsDownWhileAnyDetectorHoldsAVehicle) {
    // Called by the test, not by the fixture, because each test chooses which lines the crossing
    // gets: detectors first, then main lines, then turn lines.
    cross->SetUp({north, south}, {mainLine}, {turnLine});
    EXPECT_FALSE(mainLine->down);
    EXPECT_FALSE(turnLine->down);
    IAVehicle* a = Car(1, Vector3(0, 0.5f, 15));
    IAVehicle* b = Car(2, Vector3(0, 0.5f, -15));
    // The triggers report during the frames, so a new position shows in the lines only after some
    // have run.
    Seconds(0.1f);
    EXPECT_TRUE(mainLine->down);
    EXPECT_FALSE(turnLine->down) << "nobody signals";
    a->transform()->SetPosition(Vector3(0, 0.5f, 80));
    Seconds(0.1f);
    EXPECT_TRUE(mainLine->down) << "the other detector still holds one";
    b->transform()->SetPosition(Vector3(0, 0.5f, -80));
    Seconds(0.1f);
    EXPECT_FALSE(mainLine->down) << "the last one left";
    // The player's truck has no traffic marker: it passes without counting.
    engine::GameObject* truck = engine::GameObject::Create("Truck");
    // The collider really overlaps the north detector, so an empty vehicle list means that the
    // truck was sorted out, not missed.
    truck->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.5f, 3, 7));
    auto* rb = truck->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    truck->transform()->SetPosition(Vector3(0, 1.5f, 15));
    Seconds(0.1f);
    EXPECT_FALSE(mainLine->down);
    EXPECT_TRUE(north->vehicles.empty());
}

TEST_F(CrossingTest, ATurnSignalInsideATurnWatchLowersTheTurnLineUntilThatVehicleLeaves) {
    cross->SetUp({north, south}, {mainLine}, {turnLine});
    IAVehicle* a = Car(1, Vector3(0, 0.5f, 15));
    Seconds(0.1f);
    a->luzDeGiroStatus = OpcionDeGiro::Left;
    // The car was already inside when it began to signal, so entering can't have told the
    // detector. It looks again at an interval, and two more frames give the line time to follow.
    Seconds(CrossDetector::kTurnCheckInterval + 0.04f);
    EXPECT_TRUE(turnLine->down);
    EXPECT_TRUE(north->iAWillTurn);
    // In the detector that does not watch turns a signal changes nothing.
    a->transform()->SetPosition(Vector3(0, 0.5f, 80));
    Seconds(0.1f);
    EXPECT_FALSE(turnLine->down);
    EXPECT_FALSE(north->checkForGiro) << "the watch ended with its last turning vehicle";
    IAVehicle* b = Car(2, Vector3(0, 0.5f, -15));
    b->luzDeGiroStatus = OpcionDeGiro::Right;
    // Long enough for a turn watch to have noticed the signal, had there been one. The main line
    // is down all the same, since the car occupies the detector.
    Seconds(0.5f);
    EXPECT_FALSE(turnLine->down);
    EXPECT_TRUE(mainLine->down);
}

TEST_F(CrossingTest, AVehicleTakenBackToThePoolInsideADetectorIsDroppedAtOnce) {
    cross->SetUp({north, south}, {mainLine}, {turnLine});
    IAVehicle* a = Car(1, Vector3(0, 0.5f, 15));
    // Stands outside both detectors and lends its id to the event that must change nothing.
    Car(2, Vector3(0, 0.5f, 80));
    Seconds(0.1f);
    a->luzDeGiroStatus = OpcionDeGiro::Left;
    Seconds(0.3f);
    ASSERT_TRUE(mainLine->down);
    ASSERT_TRUE(turnLine->down);
    TrafficManager2::onIACarRespawn.Invoke(2);
    EXPECT_TRUE(mainLine->down) << "another vehicle's return changes nothing";
    // No frame runs between the event and the checks: the vehicle is dropped and both lines are
    // raised within the call itself. The car still stands in the box, so no trigger exit could
    // have done it.
    TrafficManager2::onIACarRespawn.Invoke(1);
    EXPECT_TRUE(north->vehicles.empty());
    EXPECT_FALSE(mainLine->down);
    EXPECT_FALSE(turnLine->down);
    EXPECT_FALSE(north->iAWillTurn);
}

TEST_F(CrossingTest, ACrossingWithOnlyATurnLineNeverBlocksForPlainOccupancy) {
    // With the main list empty, both detectors are occupied but have no line to lower. Occupancy
    // must not fall back on the turn line, and the crossing doesn't report itself as blocked.
    cross->SetUp({north, south}, {}, {turnLine});
    Car(1, Vector3(0, 0.5f, 15));
    Car(2, Vector3(0, 0.5f, -15));
    Seconds(0.5f);
    EXPECT_FALSE(turnLine->down);
    EXPECT_FALSE(cross->barrierDown());
}

}  // namespace
