/*
 * Checks when a parked rig's physics is switched on and off, which hits count as a crash by the
 * player, and how often a parked trailer shows a load. The rig stands at the origin on a slab, and
 * the camera's distance is what a test changes before letting frames run. Crash events are static,
 * so the fixture collects them through a handle and unhooks it at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/trailer/Trailer.h"
#include "game/world/ParkedRigBuilder.h"
#include "game/world/ScenographyTrailer.h"
#include "game/world/ScenographyVehicle.h"

using namespace game;
using engine::Vector3;

namespace {

// A parked rig on a slab and the game camera walking up to it.
class ScenographyVehicleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        // The slab is 1 m thick, so its top lies at height 0, where the rig is built.
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->SetSize(Vector3(200, 1, 200));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        // 80 m is well outside the 30 m range, so the rig starts with its physics off.
        eye->transform()->SetPosition(Vector3(0, 2, 80));
        truck = ParkedRigBuilder::Build(nullptr, Vector3::zero(), 0, true, 2);
        crash = ScenographyVehicle::onPlayerCrash += [this](bool lost) { crashes.push_back(lost); };
    }
    void TearDown() override {
        ScenographyVehicle::onPlayerCrash -= crash;
        engine::Runtime::Reset();
    }
    static void Seconds(float s) {
        for (int i = 0; i < int(s / 0.02f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // One wheel speaks for all of them; the rig must have at least one axle.
    bool wheelsOn() const { return truck->axles.front().rightWheelCollider->enabled(); }

    engine::Camera* camera = nullptr;
    ScenographyVehicle* truck = nullptr;
    std::vector<bool> crashes;
    engine::EventHandle crash;
};

TEST_F(ScenographyVehicleTest, PhysicsRunsOnlyWithinThirtyMetresOfTheCamera) {
    Seconds(1.5f);
    // The checks below reach through the trailer, so the test stops here without one.
    ASSERT_NE(truck->trailer.get(), nullptr);
    EXPECT_FALSE(truck->isUpdatingPhysics);
    EXPECT_TRUE(truck->rb->isKinematic());
    EXPECT_FALSE(wheelsOn());
    // 29 m here and 31 m further down bracket the limit. Both are measured from where the truck
    // stands at that moment, since it may have settled on its wheels.
    camera->transform()->SetPosition(truck->transform()->position() + Vector3(0, 0, 29));
    Seconds(2.1f);
    EXPECT_TRUE(truck->isUpdatingPhysics);
    EXPECT_FALSE(truck->rb->isKinematic());
    EXPECT_TRUE(truck->rb->useGravity());
    EXPECT_FALSE(truck->trailer->rb->isKinematic());
    EXPECT_TRUE(wheelsOn());
    // With gravity on, two more seconds would show a rig sinking through the slab or thrown up by
    // its wheels.
    Seconds(2.0f);
    EXPECT_LT(truck->transform()->position().y, 0.3f) << "it stands on its wheels, not launched";
    EXPECT_GT(truck->transform()->position().y, -0.3f);
    camera->transform()->SetPosition(truck->transform()->position() + Vector3(0, 0, 31));
    Seconds(2.1f);
    EXPECT_FALSE(truck->isUpdatingPhysics);
    EXPECT_TRUE(truck->rb->isKinematic());
    EXPECT_TRUE(truck->trailer->rb->isKinematic());
    EXPECT_FALSE(wheelsOn());
}

TEST_F(ScenographyVehicleTest, OnlyThePlayersFirstHitOnARigCounts) {
    engine::GameObject* other = engine::GameObject::Create("Stranger");
    auto* stranger = other->AddComponent<engine::BoxCollider>();
    truck->OnHit(*stranger);
    EXPECT_TRUE(crashes.empty()) << "a hit by anything but the player's rig is no crash";
    engine::GameObject* rig = engine::GameObject::Create("PlayerTrailer");
    rig->AddComponent<Trailer>();
    // The collider sits on a child while the Trailer component is on its parent, so the hit has to
    // be traced up the hierarchy to be the player's.
    engine::GameObject* side = engine::GameObject::Create("Side", rig->transform());
    auto* player = side->AddComponent<engine::BoxCollider>();
    truck->OnHit(*player);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_FALSE(crashes.front()) << "no job under way: the short message, no bonus lost";
    EXPECT_TRUE(truck->wasCrashedByPlayer);
    truck->OnHit(*player);
    EXPECT_EQ(crashes.size(), 1u) << "further hits on the same rig do nothing";
}

TEST_F(ScenographyVehicleTest, ThreeParkedTrailersInFourShowALoad) {
    for (int draw = 0; draw < 4; ++draw) {
        // Draws 0, 1 and 2 return the load index 1 passed in; draw 3 returns -1, which stands for
        // no load.
        EXPECT_EQ(ScenographyTrailer::LoadToShow(draw, 2, 1), draw <= 2 ? 1 : -1) << draw;
        EXPECT_EQ(ScenographyTrailer::LoadToShow(draw, 0, 0), -1) << "no loads, none shown";
    }
    Seconds(0.1f);
    int shown = 0;
    // Each active load adds 1. Which draw this rig got is left open, so none or one is accepted.
    for (auto& load : truck->trailer->loads) shown += load->gameObject()->activeSelf();
    EXPECT_LE(shown, 1);
}

}  // namespace
