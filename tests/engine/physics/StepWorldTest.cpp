#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::physics_test {
namespace {

using StepWorldTest = PhysicsTest;

BoxCollider* Post(const Vector3& at) {
    GameObject* go = GameObject::Create("Post");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 2, 0.5f});
    return box;
}

// What the step walks: every object that can move, none of the map's statics, in the world's order.
void ExpectWalked(physics_detail::StepWorld& world, const std::vector<const btCollisionObject*>& expected) {
    const std::vector<btCollisionObject*>& walked = world.movingObjects();
    ASSERT_EQ(walked.size(), expected.size());
    for (const btCollisionObject* o : expected)
        EXPECT_NE(std::find(walked.begin(), walked.end(), o), walked.end());
    for (size_t i = 1; i < walked.size(); ++i)
        EXPECT_LT(walked[i - 1]->getWorldArrayIndex(), walked[i]->getWorldArrayIndex());
}

TEST_F(StepWorldTest, TheStepWalksOnlyWhatCanMoveInTheWorldsOrderAsObjectsComeAndGo) {
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    for (int i = 0; i < 30; ++i) Post({-20.0f + 1.5f * i, 1, 8});
    Rigidbody* crate = Box({0, 0.5f, 0}, {1, 1, 1}, 5.0f, "Crate");
    Rigidbody* cart = Box({4, 0.5f, 0}, {1, 1, 1}, 5.0f, "Cart");
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(cart->transform(), false);
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    Steps(2);
    physics_detail::StepWorld& world = physics_detail::PhysicsWorld::worlds().front()->bullet();
    ASSERT_GT(world.getNumCollisionObjects(), 30);
    auto bodyOf = [](Rigidbody* rb) { return static_cast<const btCollisionObject*>(rb->data().body.get()); };
    const btCollisionObject* sensorObject = trigger->data().object.get();
    ASSERT_NE(sensorObject, nullptr);
    ExpectWalked(world, {bodyOf(crate), bodyOf(cart), sensorObject});

    // A body leaves (the last object of the world takes its place), a post and a body come.
    Object::DestroyImmediate(crate->gameObject());
    Post({0, 1, -8});
    Rigidbody* barrel = Box({-4, 0.5f, 0}, {1, 1, 1}, 5.0f, "Barrel");
    Steps(2);
    ExpectWalked(world, {bodyOf(cart), sensorObject, bodyOf(barrel)});

    // The walked objects still move and meet the statics: the cart pushed into a post stops at it.
    cart->SetUseGravity(false);  // no load on the ground, no friction: it slides on to the post
    cart->SetVelocity({0, 0, 6});
    Steps(60);
    EXPECT_LT(cart->position().z, 8.0f - 0.25f - 0.5f + 0.05f);
    EXPECT_GT(cart->position().z, 5.0f);
}

// A static the game moves (a recentred map, a raised barrier) is updated where it moves, not by
// the step's walk: a body dropped where it went lands on it.
TEST_F(StepWorldTest, AStaticMovedByTheGameStopsWhatFallsOntoIt) {
    Physics::SetGravity({0, -9.81f, 0});
    BoxCollider* post = Post({30, 1, 0});
    Steps(10);  // settled into the broadphase's resting set
    post->transform()->SetPosition({0, 1, 0});
    Rigidbody* crate = Box({0, 4, 0}, {1, 1, 1}, 5.0f, "Crate");
    Steps(100);
    EXPECT_NEAR(crate->position().y, 2.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics_test
