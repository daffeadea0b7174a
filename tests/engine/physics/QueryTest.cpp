/*
 * Checks rays, sweeps and overlaps against walls and balls placed so that the expected distances
 * follow from simple sums. A test builds objects, lets their changes reach the physics world
 * through a step, SyncTransforms or the query itself, then compares what the query reports.
 * Gravity, the global trigger switch and the ignored layer pairs are static state of Physics, so a
 * call that sets one affects the calls after it. The last tests cover the statics epoch, layer
 * pairs that do not collide, and input that is refused with an error.
 */
#include <array>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {
namespace {

class QueryTest : public PhysicsTest {
  protected:
    // The box is 1 m thick and centred on z, so a ray from the origin meets it half a metre
    // earlier: Wall(10, ...) is hit at 9.5. The collider belongs to its GameObject, so tests
    // remove it by destroying that object.
    static BoxCollider* Wall(float z, int layer, bool trigger = false, const char* name = "Wall") {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({4, 4, 1});
        box->SetIsTrigger(trigger);
        return box;
    }
};

// Statics are synced from the objects that changed since the last step: a parent's move, a new
// layer and an object destroyed after it moved must all come through.
TEST_F(QueryTest, StaticsFollowParentsAndLayersOfObjectsChangedSinceTheLastStep) {
    GameObject* parent = GameObject::Create("Yard");
    BoxCollider* wall = Wall(10, 9);
    wall->transform()->SetParent(parent->transform(), true);
    BoxCollider* doomed = Wall(20, 9, false, "Doomed");
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::Bit(9)));
    EXPECT_EQ(hit.collider, wall);

    parent->transform()->SetPosition({0, 0, 5});
    // Moved and then destroyed with no step in between, so the next sync meets a changed object
    // that no longer exists.
    doomed->transform()->SetPosition({0, 0, 30});
    Object::DestroyImmediate(doomed->gameObject());
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::Bit(9)));
    // The near face was at 9.5 and the parent moved by 5, which gives 14.5.
    EXPECT_NEAR(hit.point.z, 14.5f, 1e-4f) << "moved with its parent";

    wall->gameObject()->SetLayer(8);
    Steps(1);
    // This also proves the destroyed wall is gone: left behind at 20 or at 30, it would still
    // answer on layer 9 within 100 m.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::Bit(9)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, LayerMask::Bit(8)));
}

TEST_F(QueryTest, RaysHonourLayerMasksAndTheTriggerRule) {
    BoxCollider* trigger = Wall(5, 8, true, "Trigger");
    BoxCollider* wall = Wall(10, 9, false, "Solid");
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        Collider* expected;
    };
    using Q = QueryTriggerInteraction;
    const uint32_t both = LayerMask::Bit(8) | LayerMask::Bit(9);
    // The trigger stands in front of the wall, so the collider that is hit tells whether triggers
    // were seen. UseGlobal follows the switch, while Ignore and Collide override it: Ignore with
    // the switch on gives the wall, Collide with the switch off gives the trigger. An empty mask
    // hits nothing.
    for (const Case& k :
         {Case{both, Q::UseGlobal, true, trigger}, Case{both, Q::UseGlobal, false, wall},
          Case{both, Q::Ignore, true, wall}, Case{both, Q::Collide, false, trigger},
          Case{LayerMask::Bit(9), Q::Collide, true, wall}, Case{LayerMask::Bit(8), Q::Ignore, true, nullptr},
          Case{0, Q::Collide, true, nullptr}}) {
        Physics::SetQueriesHitTriggers(k.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, k.mask, k.triggers);
        EXPECT_EQ(found, k.expected != nullptr);
        // The hit is read only after a success, so nothing is assumed about its content on a miss.
        EXPECT_EQ(found ? hit.collider : nullptr, k.expected)
            << k.mask << " " << static_cast<int>(k.triggers);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit, 100, LayerMask::Bit(9)));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, wall->transform());
    // The face is at 9.5, just past a ray of length 9.4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 9.4f, LayerMask::Bit(9)));
    // The default mask leaves out the "Ignore Raycast" layer.
    Wall(-5, 2);
    // The walls at 5 and 10 lie the other way, so the one on layer 2 is all this ray could meet.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back(), hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::back(), hit, 100, Physics::kAllLayers));
}

TEST_F(QueryTest, RaycastAllReturnsEachColliderOnceNearestFirst) {
    // Made in the order 15, 5, 10, so nearest first cannot come from the order of creation.
    Wall(15, 0);
    Wall(5, 0, true);
    Wall(10, 0);
    GameObject* go = GameObject::Create("Body");
    go->transform()->SetPosition({0, 0, 20});
    go->AddComponent<SphereCollider>()->SetRadius(1);
    // The part sits at world z = 23 and its sphere starts at 22, while the parent's starts at 19.
    // Both colliders belong to one body but must give a hit each.
    GameObject* part = GameObject::Create("Part", go->transform());
    part->transform()->SetLocalPosition({0, 0, 3});
    part->AddComponent<SphereCollider>()->SetRadius(1);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    const auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100);
    ASSERT_EQ(hits.size(), 5u);
    // The first distance, 4.5, is the trigger's, so triggers count here without being asked for.
    const float expected[5] = {4.5f, 9.5f, 14.5f, 19.0f, 22.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f) << i;
    EXPECT_EQ(hits[3].rigidbody, rb);
    EXPECT_EQ(hits[4].collider, part->GetComponent<SphereCollider>());
    // With room for two, the nearest two must be kept: 4.5 and 9.5.
    std::array<RaycastHit, 2> buffer;
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, Vector3::forward()), buffer, 100), 2);
    EXPECT_NEAR(buffer[1].distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, SweepsStopWhereTheShapeTouchesAndAllSweepsReportStartingOverlaps) {
    BoxCollider* far = Wall(10, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider, far);
    // The face is at 9.5 and the sphere touches it when its centre is one radius short: 9.5 - 0.5
    // = 9.0.
    EXPECT_NEAR(hit.distance, 9.0f, 0.01f);
    // The size is given as half extents, unlike SetSize. The box reaches 1.0 ahead of its centre,
    // so it stops at 9.5 - 1.0 = 8.5.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 1.0f}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Spans z from -0.5 to 0.5, so the sweeps below start inside it.
    BoxCollider* around = Wall(0, 0, false, "Around");
    // A single sweep does not see what it starts in; the "All" sweep lists it first at distance 0.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider, far);
    const auto all =
        Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), Quaternion::identity(), 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, around);
    // A starting overlap has no real contact point: distance and point are exactly zero, and the
    // normal points against the sweep.
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].point, Vector3::zero());
    EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-6f);
    EXPECT_EQ(all[1].collider, far);
    EXPECT_NEAR(all[1].distance, 9.0f, 0.01f);
    // The far wall is touched at 9.0, beyond a sweep of 5, which leaves the starting overlap.
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, Vector3::forward(), 5).size(), 1u);
    // Into a buffer: the same order, cut to the buffer's size.
    RaycastHit buffer[2];
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::forward(), buffer, 100), 2);
    EXPECT_EQ(buffer[0].collider, around);
    EXPECT_EQ(buffer[1].collider, far);
    EXPECT_NEAR(buffer[1].distance, 9.0f, 0.01f);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::forward(), std::span(buffer, 1), 100), 1);
    EXPECT_EQ(buffer[0].collider, around);
}

// Five balls of radius 0.5 stand at x = 0, 1.5, 3, 4.5 and 6. Even ones are on layer 10, odd ones
// on layer 11, and the last is a trigger.
TEST_F(QueryTest, OverlapsFindTouchingCollidersInAStableOrderAndFitTheBuffer) {
    std::vector<Collider*> made;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("Ball");
        go->SetLayer(i % 2 == 0 ? 10 : 11);
        go->transform()->SetPosition({1.5f * i, 0, 0});
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(0.5f);
        s->SetIsTrigger(i == 4);
        made.push_back(s);
    }
    // A ball is touched when its centre is within 2.2 + 0.5 = 2.7. Balls 1 to 3 are at most 1.5
    // away, the outer two are 3 away. The result keeps the order in which the balls were made.
    auto found = Physics::OverlapSphere({3, 0, 0}, 2.2f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], made[1]);
    EXPECT_EQ(found[2], made[3]);
    // Of balls 0, 2 and 4 on this layer, ball 2 alone is within reach.
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 2.2f, LayerMask::Bit(10)).size(), 1u);
    // Around the trigger ball: it and its neighbour, or the neighbour only when triggers are ignored.
    EXPECT_EQ(
        Physics::OverlapSphere({6, 0, 0}, 1.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide).size(),
        2u);
    EXPECT_EQ(
        Physics::OverlapSphere({6, 0, 0}, 1.1f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(),
        1u);
    // An oriented box: 6 m long along its own z, turned onto world x.
    auto boxed = Physics::OverlapBox({3, 0, 0}, {0.2f, 0.2f, 3.0f}, Quaternion::Euler(0, 90, 0));
    // Turned by 90 degrees the box covers x from 0 to 6, so it holds the centres of all five
    // balls, the trigger among them.
    EXPECT_EQ(boxed.size(), 5u);
    std::array<Collider*, 3> buffer{};
    // Five colliders match but the buffer holds three, so the count returned is what was written,
    // not what was found.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({3, 0, 0}, {0.2f, 0.2f, 3.0f}, buffer, Quaternion::Euler(0, 90, 0),
                                          Physics::kAllLayers, QueryTriggerInteraction::Collide),
              3);
    EXPECT_EQ(buffer[0], made[0]);
    EXPECT_EQ(buffer[2], made[2]);
    EXPECT_TRUE(Physics::CheckSphere({0.9f, 0, 0}, 0.5f));
    // The nearest balls are sqrt(0.75² + 1.2²) = 1.42 away, more than the two radii of 0.5
    // together.
    EXPECT_FALSE(Physics::CheckSphere({0.75f, 1.2f, 0}, 0.5f));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, buffer), 1);
}

TEST_F(QueryTest, CollidersAreFoundInTheFrameTheyAreMadeAndMoved) {
    GameObject* go = GameObject::Create("Road");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({10, 1, 10});
    go->transform()->SetPosition({100, 0, 0});  // moved after it was made, no step in between
    RaycastHit hit;
    // Neither a step nor SyncTransforms has run, so the query itself has to take in the new
    // collider at its latest pose.
    ASSERT_TRUE(Physics::Raycast({100, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    Steps(1);
    go->transform()->SetPosition({200, 0, 0});
    // Makes the move visible without advancing the simulation.
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({200, 10, 0}, Vector3::down()));
}

// What a query met among the statics holds while the epoch stands: a body moving leaves it, a
// static made, moved, put on another layer or gone changes it.
TEST_F(QueryTest, TheStaticsEpochChangesWithEveryStaticChangeAndOnlyThen) {
    BoxCollider* wall = Wall(10, 9);
    Rigidbody* body = Box({0, 5, 0}, {1, 1, 1}, 1.0f);
    Steps(1);
    uint64_t epoch = Physics::staticsEpoch();
    Steps(5);
    EXPECT_GT(body->transform()->position().y, 0.0f);
    EXPECT_LT(body->transform()->position().y, 5.0f) << "the body fell";
    EXPECT_EQ(Physics::staticsEpoch(), epoch) << "a moving body is no static change";
    // Stores the new epoch after comparing, so each call judges only what changed since the one
    // before.
    auto changed = [&epoch](const char* what) {
        const uint64_t now = Physics::staticsEpoch();
        EXPECT_NE(now, epoch) << what;
        epoch = now;
    };
    BoxCollider* other = Wall(20, 9, false, "Other");
    changed("a static made");
    wall->transform()->SetPosition({0, 0, 12});
    Physics::SyncTransforms();
    changed("a static moved");
    wall->gameObject()->SetLayer(8);
    Steps(1);
    changed("a static on another layer");
    Object::DestroyImmediate(other->gameObject());
    changed("a static gone");
    // Reading the epoch twice with no change in between gives the same value.
    EXPECT_EQ(Physics::staticsEpoch(), epoch);
}

TEST_F(QueryTest, IgnoredLayerPairsNeitherTouchNorStopEachOther) {
    Physics::SetGravity({0, -9.81f, 0});
    BoxCollider* ground = Ground();
    ground->gameObject()->SetLayer(12);
    Rigidbody* ghost = Box({0, 2, 0}, {1, 1, 1}, 1.0f, "Ghost");
    ghost->gameObject()->SetLayer(13);
    Rigidbody* solid = Box({3, 2, 0}, {1, 1, 1}, 1.0f, "Solid");
    Physics::IgnoreLayerCollision(12, 13);
    // Asked with the layers swapped: ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    EXPECT_EQ(Physics::GetLayerCollisionMask(12) & LayerMask::Bit(13), 0u);
    Steps(100);
    // 100 steps of 0.02 s are 2 s, a fall of about 20 m when nothing stops it.
    EXPECT_LT(ghost->position().y, -5.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.01f);
    // Restored: a body on that layer rests on the ground again.
    Physics::IgnoreLayerCollision(12, 13, false);
    Rigidbody* second = Box({6, 2, 0}, {1, 1, 1}, 1.0f, "Second");
    second->gameObject()->SetLayer(13);
    Steps(100);
    EXPECT_NEAR(second->position().y, 0.5f, 0.01f);
    LogCapture log;
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "layers are 0 to 31"), 1);
}

TEST_F(QueryTest, QueriesWithUnusableInputSayNoAndLogAnError) {
    // In the way of the ray and the sphere sweep below, so their misses come from the refused
    // input and not from an empty scene.
    Wall(5, 0);
    LogCapture log;
    const float nan = std::nanf("");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::forward(), hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, Vector3::forward(), hit));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {1, nan, 1}).empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Physics]"), 3);
    // A zero direction is a miss too. It comes after the count above, so the test says nothing
    // about its log.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
}

}  // namespace
}  // namespace engine::physics_test
