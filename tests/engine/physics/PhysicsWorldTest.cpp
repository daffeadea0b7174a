#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace engine::physics_test {
namespace {

// Reads the body's height in FixedUpdate (before the step) and after WaitForFixedUpdate (after it).
class StepWatcher : public Behaviour {
  public:
    Rigidbody* body = nullptr;
    std::vector<std::pair<char, float>> seen;
    void FixedUpdate() override { seen.emplace_back('F', body->velocity().y); }
    void Start() override { StartCoroutine(AfterSteps()); }
    Routine AfterSteps() {
        while (true) {
            co_await WaitForFixedUpdate();
            seen.emplace_back('A', body->velocity().y);
        }
    }
};

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, OneBulletStepOfFixedDeltaTimeRunsBetweenFixedUpdateAndTheFixedStepRoutines) {
    Rigidbody* rb = Box({0, 100, 0}, {1, 1, 1}, 1.0f);
    auto* watcher = rb->gameObject()->AddComponent<StepWatcher>();
    watcher->body = rb;
    PlayerLoop::RunFrame(0.02f);
    PlayerLoop::RunFrame(0.02f);
    ASSERT_EQ(watcher->seen.size(), 4u);
    EXPECT_EQ(watcher->seen[0].first, 'F');
    EXPECT_EQ(watcher->seen[0].second, 0.0f);
    EXPECT_EQ(watcher->seen[1].first, 'A');
    EXPECT_NEAR(watcher->seen[1].second, -9.81f * 0.02f, 1e-6f);
    EXPECT_EQ(watcher->seen[2].second, watcher->seen[1].second);
    // A shorter fixed step: five of them in a 0.05 s frame, each of exactly that length.
    Time::SetFixedDeltaTime(0.01f);
    const float before = rb->velocity().y;
    PlayerLoop::RunFrame(0.05f);
    EXPECT_NEAR(rb->velocity().y - before, -9.81f * 0.05f, 1e-5f);
    // Paused: no steps, no motion.
    Time::SetTimeScale(0);
    const float y = rb->position().y;
    PlayerLoop::RunFrame(0.05f);
    EXPECT_EQ(rb->position().y, y);
}

TEST_F(PhysicsWorldTest, EachSceneHasItsOwnWorldAndQueriesSeeThemAll) {
    SceneManager::RegisterScene("Level", [](Scene&) {
        GameObject* go = GameObject::Create("LevelFloor");
        go->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    });
    SceneManager::LoadScene("Level");
    Rigidbody* kept = Box({20, 5, 0}, {1, 1, 1}, 1.0f, "Kept");
    Object::DontDestroyOnLoad(kept->gameObject());
    Steps(10);  // the kept body moves to the persistent scene's world and goes on falling
    EXPECT_LT(kept->velocity().y, -1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "LevelFloor");
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Kept");
    // Loading the level again drops the old one's world; the kept body lives on.
    SceneManager::LoadScene("Level");
    EXPECT_EQ(FindObjectsOfType<BoxCollider>().size(), 2u);
    Steps(1);
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, Vector3::down()).size(), 1u);
    EXPECT_TRUE(Physics::Raycast({20, 10, 0}, Vector3::down()));
}

TEST_F(PhysicsWorldTest, DebugDrawListsCollidersWheelsAndRaysOnlyWhenEnabled) {
    Ground();
    Chassis c = MakeChassis(ChassisBuild{}, {0, 1.2f, 0});
    Steps(2);
    Physics::Raycast({5, 5, 5}, Vector3::down());
    EXPECT_TRUE(PhysicsDebugDraw::lines().empty());
    PhysicsDebugDraw::SetEnabled(true);
    Steps(1);
    const size_t afterStep = PhysicsDebugDraw::lines().size();
    EXPECT_GT(afterStep, 24u);  // box edges at least
    int yellow = 0;
    for (const auto& l : PhysicsDebugDraw::lines()) yellow += l.color == Color::yellow() ? 1 : 0;
    EXPECT_EQ(yellow, 4);  // one suspension ray per wheel
    Physics::Raycast({5, 5, 5}, Vector3::down());
    ASSERT_EQ(PhysicsDebugDraw::lines().size(), afterStep + 1);
    EXPECT_EQ(PhysicsDebugDraw::lines().back().color, Color::green());
    EXPECT_NEAR(PhysicsDebugDraw::lines().back().to.y, 0.0f, 1e-4f);
    PhysicsDebugDraw::SetEnabled(false);
    EXPECT_TRUE(PhysicsDebugDraw::lines().empty());
    Steps(1);
    EXPECT_TRUE(PhysicsDebugDraw::lines().empty());
}

}  // namespace
}  // namespace engine::physics_test
