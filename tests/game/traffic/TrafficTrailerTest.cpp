/*
 * Runs traffic trucks, their trailers and the probe through a small scene and checks random loads,
 * crash marks, wheel contact, visibility and the probe's lists. The fixture lays a ground slab, a
 * camera, a manager and a lane of linked nodes, and Place puts a vehicle on a node, ready to run.
 * Some checks call a component's method directly with no frame in between, others step the player
 * loop at 0.02 s a frame. The runtime is reset before and after each test, while the probe's lists
 * are shared statically and are cleared by the test that fills them.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/IACarrito.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"
#include "game/traffic/VisibleToCam.h"
#include "game/world/WaypointGame.h"

using namespace game;
using engine::Vector3;

namespace {

// A slab with a straight lane of nodes every 20 m along +z and the traffic manager.
class TrafficTrailerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        // Half a metre down and 1 high, the slab has its top at y = 0; it reaches from z = -100 to
        // 500, past both ends of the lane (0 to 280).
        ground->transform()->SetPosition(Vector3(0, -0.5f, 200));
        ground->SetSize(Vector3(60, 1, 600));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition(Vector3(8, 4, 0));
        manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
        for (int i = 0; i < 15; ++i) {
            auto* node = engine::GameObject::Create("WaypointGame")->AddComponent<WaypointGame>();
            node->transform()->SetPosition(Vector3(0, 0, 20.0f * i));
            node->velocidad = 50;
            nodes.push_back(node);
        }
        // Links run one way, towards +z, and the last node gets none. Writing i + 1 < size instead
        // of i < size - 1 keeps the unsigned arithmetic from wrapping on an empty list.
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->AgregarConexionWaypoint(nodes[i + 1]);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Seconds(float s) {
        // The frame count is cut to a whole number, so a rest shorter than one frame is not run:
        // 0.5 s gives 25 frames.
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // `at` indexes nodes directly and must be 0 to 14; 4 stands the vehicle at z = 80. Position
    // and curWaypoint are set before Restart, so that it starts from the chosen node, and the
    // running list is refreshed last, when the vehicle is complete.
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
    // A vehicle as the probe meets it: a tagged box on a body, standing at z facing `yaw` degrees.
    static engine::Transform* Standing(float z, float yaw) {
        engine::GameObject* go = engine::GameObject::Create("Met");
        go->SetTag(IACarrito::kVehicleTag);
        // With a box 1.4 high, a centre at 0.8 leaves the underside 0.1 above the slab.
        go->transform()->SetPosition(Vector3(0, 0.8f, z));
        go->transform()->SetEulerAngles(Vector3(0, yaw, 0));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.4f, 4.3f));
        // Kinematic, so neither gravity nor a push changes the z and yaw the test relies on.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go->transform();
    }

    TrafficManager2* manager = nullptr;
    // In lane order: nodes[i] stands at z = 20 * i.
    std::vector<WaypointGame*> nodes;
};

TEST_F(TrafficTrailerTest, ATrailerCarriesNoLoadAQuarterOfTheTimeAndEachOfItsThreeAQuarter) {
    IAVehicle* truck = Place(AIFleetBuilder::Kind::Truck, 0);
    IATrailer* trailer = truck->iATrailer.get();
    ASSERT_TRUE(trailer);
    ASSERT_EQ(trailer->loads.size(), 3u);
    // A fixed seed repeats the same draws in every run, so the shares below do not vary by chance.
    engine::Random::InitState(7);
    constexpr int kDraws = 4000;
    std::array<int, 4> seen{};  // none, then each load
    for (int i = 0; i < kDraws; ++i) {
        trailer->SetRandomLoad();
        // `which` stays 0 when no load is active, so an empty trailer is counted in seen[0] and
        // load k in seen[k + 1].
        int shown = 0, which = 0;
        for (std::size_t k = 0; k < trailer->loads.size(); ++k)
            if (trailer->loads[k]->activeSelf()) ++shown, which = int(k) + 1;
        ASSERT_LE(shown, 1) << "one load at a time";
        ++seen[std::size_t(which)];
    }
    // The tolerance accepts 880 to 1120 of the 4000 draws; the standard deviation of a quarter
    // share is about 0.007, so 0.03 is more than four of them.
    for (int count : seen) EXPECT_NEAR(double(count) / kDraws, 0.25, 0.03);
}

TEST_F(TrafficTrailerTest, ATrailerHitByAnotherVehicleMarksItsTruckOnceUntilTheTruckIsPlacedAgain) {
    IAVehicle* truck = Place(AIFleetBuilder::Kind::Truck, 0, 1);
    // Node 4 is 80 m ahead and no frame is run in this test, so the marks come from the OnHit
    // calls alone.
    IAVehicle* car = Place(AIFleetBuilder::Kind::Car, 4, 2);
    IATrailer* trailer = truck->iATrailer.get();
    engine::Collider* carBody = car->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(trailer && carBody);
    EXPECT_FALSE(trailer->hasCrashed);
    // The second argument names the trailer as the part that was hit; the truck takes the call and
    // marks both itself and the trailer.
    truck->OnHit(*carBody, trailer);
    EXPECT_TRUE(trailer->hasCrashed);
    EXPECT_EQ(trailer->crashedTo.get(), car);
    EXPECT_TRUE(truck->hasCrashed) << "the truck stands with its hazards on";
    EXPECT_TRUE(truck->balizaOn);
    EXPECT_EQ(manager->aiCollisions(), 1);
    car->OnHit(*truck->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(manager->aiCollisions(), 1) << "the other side of the same contact is not counted again";
    // Its own truck is no crash partner.
    trailer->hasCrashed = false;
    // The mark was cleared by hand just before, so a hit wrongly accepted from the own truck would
    // show.
    truck->OnHit(*truck->GetComponent<engine::BoxCollider>(), trailer);
    EXPECT_FALSE(trailer->hasCrashed);
    // Set by hand again, to give Restart a mark to clear.
    trailer->hasCrashed = true;
    truck->curWaypoint = nodes[0];
    truck->Restart();
    EXPECT_FALSE(trailer->hasCrashed) << "placed again, the marks are gone";
    EXPECT_FALSE(trailer->crashedTo);
}

TEST_F(TrafficTrailerTest, ATrailerLiftedOffTheGroundSaysSoAtTheNextStep) {
    IAVehicle* truck = Place(AIFleetBuilder::Kind::Truck, 0);
    IATrailer* trailer = truck->iATrailer.get();
    // Place sets the truck down 0.4 above the lane, so it needs time to settle before its wheel
    // contacts mean anything.
    Seconds(3);
    EXPECT_FALSE(trailer->areWheelsOnAir) << "standing on its wheels";
    // Truck and trailer have separate bodies; both are made kinematic so that neither falls back
    // during the two frames below.
    truck->rb->SetIsKinematic(true);
    trailer->rb->SetIsKinematic(true);
    truck->transform()->SetPosition(truck->transform()->position() + Vector3(0, 5, 0));
    // The check runs at every physics step and reads the wheels' contacts of the step before it.
    engine::PlayerLoop::RunFrame(0.02f);
    // One frame would not do: the check could still be reading ground contacts from before the
    // lift.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(trailer->areWheelsOnAir);
}

TEST_F(TrafficTrailerTest, TheCamerasTellTheTruckWhenItsBodyOrItsTrailerIsSeen) {
    IAVehicle* truck = Place(AIFleetBuilder::Kind::Truck, 0);
    VisibleToCam* body = truck->GetComponent<VisibleToCam>();
    VisibleToCam* deck = truck->iATrailer->GetComponentInChildren<VisibleToCam>(true);
    ASSERT_TRUE(body && deck);
    EXPECT_EQ(body->vehicle.get(), truck);
    EXPECT_EQ(deck->trailer.get(), truck->iATrailer.get());
    // The callbacks are called by hand, so the result does not depend on where the camera looks.
    deck->OnBecameVisible();
    EXPECT_TRUE(truck->trailerIsVisible);
    EXPECT_TRUE(truck->iATrailer->isVisible);
    EXPECT_FALSE(truck->isVisible);
    EXPECT_TRUE(truck->seen()) << "a truck whose trailer is in view is not culled as unseen";
    deck->OnBecameInvisible();
    // Switching the deck off and the body on shows that the two flags are kept apart; seen() turns
    // false only after both are off.
    body->OnBecameVisible();
    EXPECT_FALSE(truck->trailerIsVisible);
    EXPECT_TRUE(truck->isVisible);
    body->OnBecameInvisible();
    EXPECT_FALSE(truck->seen());
}

TEST_F(TrafficTrailerTest, TheProbeRunsAheadAlongTheLaneSortsWhatItMeetsAndComesHome) {
    IAVehicle* car = Place(AIFleetBuilder::Kind::Car, 0);
    car->rb->SetIsKinematic(true);  // stands still while its probe runs
    IACarrito* probe = IACarrito::Attach(*car);
    ASSERT_EQ(probe->myVehicle.get(), car->transform());
    engine::Transform* same = Standing(60, 0);
    engine::Transform* facing = Standing(100, 180);
    engine::Transform* across = Standing(130, 90);  // square across counts as the same way
    Standing(240, 180);                              // beyond a second's run
    // Stands at z = 80, between two vehicles that are listed, with a collider and a body but no
    // vehicle tag, so only the tag can keep it out.
    engine::GameObject* plain = engine::GameObject::Create("Untagged");
    plain->transform()->SetPosition(Vector3(0, 0.8f, 80));
    plain->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 2));
    plain->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    probe->Send();
    EXPECT_TRUE(probe->sending);
    EXPECT_NE(probe->transform()->parent(), car->transform()) << "it leaves its vehicle";
    Seconds(0.5f);
    const float halfway = probe->transform()->position().z;
    probe->Send();  // a second send during the run does nothing
    // Exact equality holds because no frame runs in between; a restarted run would have moved the
    // probe.
    EXPECT_EQ(probe->transform()->position().z, halfway);
    EXPECT_GT(halfway, 50.0f) << "it races ahead";
    probe->Meet(same);  // met twice, listed once
    // Together 1.1 s: past the one-second run, well before the next send.
    Seconds(0.6f);
    EXPECT_FALSE(probe->sending);
    EXPECT_EQ(probe->transform()->parent(), car->transform()) << "home after a second";
    EXPECT_LT(probe->transform()->localPosition().magnitude(), 1e-4f);
    // Counts entries instead of just finding one, so a vehicle listed twice gives 2 and fails.
    auto listed = [](const auto& list, engine::Transform* t) {
        return std::count_if(list.begin(), list.end(), [t](const auto& r) { return r.get() == t; });
    };
    EXPECT_EQ(listed(InformeCarrito::vehiculosEnMiDireccion, same), 1);
    EXPECT_EQ(listed(InformeCarrito::vehiculosEnMiDireccion, across), 1);
    EXPECT_EQ(listed(InformeCarrito::vehiculosEnDireccionContraria, facing), 1);
    EXPECT_EQ(InformeCarrito::vehiculosEnMiDireccion.size(), 2u) << "its own vehicle and untagged objects are not listed";
    EXPECT_EQ(InformeCarrito::vehiculosEnDireccionContraria.size(), 1u) << "nor what lies beyond its run";
    // It goes again 4 s after it was sent, starting with empty lists.
    Seconds(3.0f);
    // 4.1 s after the first send, the second run is only about 0.1 s old and has not got back to
    // the facing vehicle at z = 100, so an empty list shows it was cleared.
    EXPECT_TRUE(probe->sending);
    EXPECT_TRUE(InformeCarrito::vehiculosEnDireccionContraria.empty());
    // The lists belong to no object, so resetting the runtime is not relied on to empty them for
    // the next test.
    InformeCarrito::Reset();
}

}  // namespace
