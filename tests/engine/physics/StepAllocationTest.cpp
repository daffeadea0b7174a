#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsWorld.h"

// Counts heap allocations while a test asks for it; everything else allocates as usual.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this operator new hands out malloc's memory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 50; ++i) physics_detail::PhysicsWorld::StepAll();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(car.speed(), 0.2f);  // the scene was alive while counting
}

}  // namespace
}  // namespace engine::physics_test
