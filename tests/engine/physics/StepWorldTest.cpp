#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/StepIslands.h"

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

struct IslandMarks {
    std::vector<int> tags, companions;
    std::vector<float> hitFractions;
    std::vector<std::pair<int, int>> elements;  // union-find: island id, world index
};

IslandMarks RunIslandPass(btSimulationIslandManager& islands, physics_detail::StepWorld& world) {
    islands.updateActivationState(&world, world.getDispatcher());
    islands.storeIslandActivationState(&world);
    IslandMarks marks;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = world.getCollisionObjectArray()[i];
        marks.tags.push_back(o->getIslandTag());
        marks.companions.push_back(o->getCompanionId());
        marks.hitFractions.push_back(o->getHitFraction());
    }
    for (int i = 0; i < islands.getUnionFind().getNumElements(); ++i)
        marks.elements.emplace_back(islands.getUnionFind().getElement(i).m_id,
                                    islands.getUnionFind().getElement(i).m_sz);
    return marks;
}

// The island pass walks only what can move and must leave every object and island as Bullet's own
// pass does: bodies among the statics (a body's place in the world is not its place among the
// movers), a stack that is one island, a trigger riding a body, a body gone from the middle.
TEST_F(StepWorldTest, TheIslandPassMarksEveryObjectAsBulletsOwnDoes) {
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    std::vector<Rigidbody*> loose;
    for (int i = 0; i < 12; ++i) {
        Post({-20.0f + 3.0f * i, 1, 8});
        loose.push_back(Box({-20.0f + 3.0f * i, 0.5f, 0}, {1, 1, 1}, 5.0f, "Crate"));
    }
    Rigidbody* lower = Box({0, 0.5f, -6}, {1, 1, 1}, 5.0f, "Lower");
    Rigidbody* upper = Box({0, 1.5f, -6}, {1, 1, 1}, 5.0f, "Upper");
    auto* sensor = loose[3]->gameObject()->AddComponent<SphereCollider>();
    sensor->SetRadius(1.5f);
    sensor->SetIsTrigger(true);
    Steps(5);
    Object::DestroyImmediate(loose[5]->gameObject());
    Post({0, 1, -12});
    loose[7]->SetVelocity({0, 0, 3});
    Steps(20);

    physics_detail::StepWorld& world = physics_detail::PhysicsWorld::worlds().front()->bullet();
    btSimulationIslandManager bullets;
    const IslandMarks expected = RunIslandPass(bullets, world);
    physics_detail::StepIslands ours;
    const IslandMarks marks = RunIslandPass(ours, world);
    EXPECT_EQ(marks.tags, expected.tags);
    EXPECT_EQ(marks.companions, expected.companions);
    EXPECT_EQ(marks.hitFractions, expected.hitFractions);
    EXPECT_EQ(marks.elements, expected.elements);
    EXPECT_EQ(lower->data().body->getIslandTag(), upper->data().body->getIslandTag());
    EXPECT_NE(lower->data().body->getIslandTag(), loose[0]->data().body->getIslandTag());
    EXPECT_EQ(int(marks.elements.size()), 13);
}

}  // namespace
}  // namespace engine::physics_test
