/*
 * Checks that the fixed step and the physics queries stop allocating memory once their buffers
 * have grown. Both tests run the work first without counting, then repeat it under an
 * AllocationCount and expect zero. They also check that the scene moved or that the queries found
 * something, since idle work would pass the count for the wrong reason.
 */
#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "tests/AllocationCounter.h"

namespace engine::physics_test {
namespace {

using StepAllocationTest = PhysicsTest;

TEST_F(StepAllocationTest, TheFixedStepAllocatesNothingOnceWarm) {
    Ground();
    Chassis car = MakeChassis(ChassisBuild{}, {0, 1.2f, 0});
    car.DriveRear(800);
    car.wheels[0]->SetSteerAngle(5);
    for (int i = 0; i < 6; ++i) Box({10.0f + i * 1.2f, 0.5f, 0}, {1, 1, 1}, 5.0f);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({12, 0.5f, 0});
    auto* trigger = zone->AddComponent<SphereCollider>();
    // Reaches from x = 9 to 15 and so overlaps boxes of the row, which gives the step trigger
    // pairs to handle.
    trigger->SetRadius(3);
    trigger->SetIsTrigger(true);
    // The warm-up has to come before the counter, because growing buffers for contacts and pairs
    // may allocate.
    for (int i = 0; i < 100; ++i) physics_detail::PhysicsWorld::StepAll();
    hv_test::AllocationCount count;
    for (int i = 0; i < 50; ++i) physics_detail::PhysicsWorld::StepAll();
    // Stopped before the checks, so that nothing they allocate is counted.
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);
    EXPECT_GT(car.speed(), 0.2f);  // the scene was alive while counting
}

// The queries a frame of the game may make, each answered from space kept between calls.
TEST_F(StepAllocationTest, QueriesAllocateNothingOnceWarm) {
    Ground();
    // Three boxes in a row along +x, and a trigger around the second.
    for (int i = 0; i < 3; ++i) Box({4.0f + 3.0f * i, 0.5f, 0}, {1, 1, 1}, 5.0f);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({7, 0.5f, 0});
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->SetRadius(2);
    trigger->SetIsTrigger(true);
    Steps(5);

    RaycastHit hit;
    RaycastHit hits[8];
    Collider* found[8];
    int rayHits = 0, overlaps = 0, boxOverlaps = 0;
    bool down = false, sphere = false, box = false, checkSphere = false, checkBox = false;
    // Results go into variables outside the lambda, so they can be checked after counting ends.
    const auto queries = [&] {
        down = Physics::Raycast({4, 5, 0}, Vector3::down(), hit, 20.0f);
        rayHits = Physics::RaycastNonAlloc(Ray({0, 0.5f, 0}, Vector3::right()), hits, 50.0f);
        sphere = Physics::SphereCast({0, 0.5f, 0}, 0.3f, Vector3::right(), hit, 50.0f);
        box = Physics::BoxCast({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Vector3::right(), hit);
        overlaps = Physics::OverlapSphereNonAlloc({7, 0.5f, 0}, 0.4f, found);
        boxOverlaps = Physics::OverlapBoxNonAlloc({4, 0.5f, 0}, {2, 1, 1}, found);
        checkSphere = Physics::CheckSphere({10, 0.5f, 0}, 0.8f);
        checkBox = Physics::CheckBox({10, 3, 0}, {0.2f, 0.2f, 0.2f});
    };
    queries();
    hv_test::AllocationCount count;
    for (int i = 0; i < 20; ++i) queries();
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);
    // Each query found what is there: a query answering nothing would allocate nothing too.
    EXPECT_TRUE(down);
    EXPECT_EQ(rayHits, 4) << "three boxes and the trigger";
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_TRUE(sphere);
    EXPECT_TRUE(box);
    EXPECT_EQ(overlaps, 2) << "the second box and the trigger";
    // The box reaches x = 6 and the trigger begins at 5, so it may be counted as well.
    EXPECT_GE(boxOverlaps, 2) << "the first box and the ground";
    EXPECT_TRUE(checkSphere);
    // The boxes end at y = 1, well below this one, which starts at 2.8.
    EXPECT_FALSE(checkBox);
}

}  // namespace
}  // namespace engine::physics_test
