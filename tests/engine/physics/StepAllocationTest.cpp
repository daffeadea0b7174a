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
    trigger->SetRadius(3);
    trigger->SetIsTrigger(true);
    for (int i = 0; i < 100; ++i) physics_detail::PhysicsWorld::StepAll();
    hv_test::AllocationCount count;
    for (int i = 0; i < 50; ++i) physics_detail::PhysicsWorld::StepAll();
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);
    EXPECT_GT(car.speed(), 0.2f);  // the scene was alive while counting
}

}  // namespace
}  // namespace engine::physics_test
