/*
 * Exercises the two singleton bases through one scene-bound class and one persistent class, on an
 * engine runtime that is reset around each test. A scene is built by registering a builder and
 * loading it at once, so loading a second name stands for a scene change. Lookups go through
 * Existing, which makes no object, and Instance, which makes one for the scene-bound class when
 * none is found. LogCapture counts what the lookups report, and frames are run by hand where Start
 * or a delayed destruction matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonPersistant.h"
#include "tests/AllocationCounter.h"

namespace game::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The class name turns up in the log messages matched below, so renaming it breaks those tests.
class SceneTool : public Singleton<SceneTool> {};
class RunManager : public SingletonPersistant<RunManager> {
  public:
    // Shows whether the surviving copy was started again by a scene change.
    int starts = 0;
    void Start() override { ++starts; }
};

class SingletonTest : public ::testing::Test {
  protected:
    // Managers and scenes outlive a single test body, so the runtime is reset on both sides:
    // nothing left by an earlier test is found here, and nothing made here reaches the next.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // The counts are captured by value, so the builder holds its own copies after this call
    // returns. Zero for both gives an empty scene, which still replaces the one before.
    static void LoadScene(const char* name, int tools, int managers) {
        engine::SceneManager::RegisterScene(name, [tools, managers](engine::Scene&) {
            for (int i = 0; i < tools; ++i) engine::GameObject::Create("Tool")->AddComponent<SceneTool>();
            for (int i = 0; i < managers; ++i)
                engine::GameObject::Create("Manager")->AddComponent<RunManager>();
        });
        engine::SceneManager::LoadScene(name);
    }
};

TEST_F(SingletonTest, TheFirstOfSeveralIsUsedAndEachLookupReportsTheDuplicate) {
    LoadScene("A", 2, 0);
    LogCapture log;
    // Fetched by a plain search before the first lookup, so the expected object does not depend on
    // the code under test.
    SceneTool* first = engine::FindObjectsOfType<SceneTool>(true).front();
    EXPECT_EQ(SceneTool::Instance(), first);
    EXPECT_EQ(log.Count(LogLevel::Error, "There is more than one SceneTool in the scene."), 1);
    EXPECT_EQ(SceneTool::Instance(), first);  // cached: no second lookup
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Code that runs every step asks for managers a scene may not have: asking again costs nothing
// until an object is made, and then the new manager is found.
TEST_F(SingletonTest, AManagerMissingIsNotSearchedForAgainUntilAnObjectIsMade) {
    LoadScene("A", 0, 0);
    ASSERT_EQ(SceneTool::Existing(), nullptr);
    int found = 0;
    // Counting starts after one lookup has already missed, so that first search may allocate; the
    // hundred repeats may not. It stops before the expectations, whose own allocations would
    // otherwise be counted.
    hv_test::AllocationCount count;
    for (int i = 0; i < 100; ++i) found += SceneTool::Existing() != nullptr;
    count.Stop();
    EXPECT_EQ(found, 0);
    EXPECT_EQ(count.allocations(), 0) << "a scene-wide search per call";

    // An unrelated object allows a new search but must not be taken for a manager.
    engine::GameObject::Create("Other");
    EXPECT_EQ(SceneTool::Existing(), nullptr);
    SceneTool* tool = engine::GameObject::Create("Tool")->AddComponent<SceneTool>();
    EXPECT_EQ(SceneTool::Existing(), tool);
}

TEST_F(SingletonTest, InactiveObjectsAreFoundToo) {
    engine::GameObject* go = engine::GameObject::Create("Hidden tool");
    SceneTool* tool = go->AddComponent<SceneTool>();
    // Switched off before the first lookup, so the result cannot come from a lookup made while the
    // object was active.
    go->SetActive(false);
    EXPECT_EQ(SceneTool::Instance(), tool);
}

TEST_F(SingletonTest, AMissingManagerGetsAHiddenObjectThatOutlivesTheScene) {
    LoadScene("A", 0, 0);
    LogCapture log;
    SceneTool* made = SceneTool::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.Contains("La instancia de SceneTool es null. Creando nuevo gameobject."));
    // Compared as a whole: a missing flag or an additional one fails.
    EXPECT_EQ(made->gameObject()->hideFlags(), engine::kHideInHierarchy | engine::kDontSave);
    // Scene B brings no tool of its own, so the one found afterwards can only be the object made
    // in A or a new one; comparing with made rules out the new one.
    LoadScene("B", 0, 0);
    EXPECT_TRUE(engine::IsAlive(made));
    EXPECT_EQ(SceneTool::Instance(), made);
}

TEST_F(SingletonTest, ASceneManagerIsLookedUpAgainAfterItsSceneIsGone) {
    LoadScene("A", 1, 0);
    const engine::Ref<SceneTool> inA = SceneTool::Instance();  // a weak reference: safe to ask later
    LoadScene("B", 1, 0);
    SceneTool* inB = SceneTool::Instance();
    EXPECT_FALSE(inA);
    EXPECT_NE(inB, nullptr);
    EXPECT_EQ(inB->gameObject()->scene()->name(), "B");
}

TEST_F(SingletonTest, ThePersistentFirstCopyWinsAndLaterCopiesRemoveThemselves) {
    LoadScene("A", 0, 1);
    RunManager* first = RunManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::PlayerLoop::RunFrame(0.02f);
    LoadScene("B", 0, 1);
    // This frame lets the copy from scene B remove itself before the copies are counted; the
    // earlier frame let the first copy start.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(RunManager::Instance(), first);
    EXPECT_TRUE(engine::IsAlive(first));
    EXPECT_EQ(engine::FindObjectsOfType<RunManager>(true).size(), 1u);
    EXPECT_EQ(first->starts, 1);
}

TEST_F(SingletonTest, ExistingNeverCreatesAndOnlyASceneManagerIsMadeOnDemand) {
    LoadScene("A", 0, 0);
    LogCapture log;
    EXPECT_EQ(SceneTool::Existing(), nullptr);
    EXPECT_EQ(RunManager::Existing(), nullptr);
    EXPECT_EQ(RunManager::Instance(), nullptr);  // persistent managers come from the boot only
    EXPECT_TRUE(engine::FindObjectsOfType<SceneTool>(true).empty());
    EXPECT_TRUE(engine::FindObjectsOfType<RunManager>(true).empty());
    EXPECT_EQ(log.Count(LogLevel::Info), 0);

    SceneTool* made = SceneTool::Instance();
    // Existing sees what Instance made, so both answer from the same state.
    EXPECT_EQ(SceneTool::Existing(), made);

    LoadScene("B", 0, 1);
    RunManager* manager = RunManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(RunManager::Existing(), manager);
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(RunManager::Existing(), nullptr);  // a destroyed manager counts as none
    EXPECT_EQ(RunManager::Instance(), nullptr);
}

// Managers register as they are made and leave the register when destroyed: one being destroyed
// is none at once, and the next one made takes over.
TEST_F(SingletonTest, AManagerBeingDestroyedIsNoneAtOnceAndTheNextTakesOver) {
    LoadScene("A", 1, 0);
    SceneTool* first = SceneTool::Existing();
    ASSERT_NE(first, nullptr);
    const engine::Ref<SceneTool> firstRef(first);
    engine::Object::Destroy(first->gameObject());  // gone at the end of the frame
    EXPECT_EQ(SceneTool::Existing(), nullptr);
    SceneTool* next = engine::GameObject::Create("Tool")->AddComponent<SceneTool>();
    EXPECT_EQ(SceneTool::Existing(), next);
    // The first manager goes for good only here, after its successor has registered. Its late
    // departure must not clear the successor's entry.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(firstRef.get(), nullptr);
    EXPECT_EQ(SceneTool::Existing(), next);
    engine::Object::DestroyImmediate(next->gameObject());
    EXPECT_EQ(SceneTool::Existing(), nullptr);
}

TEST_F(SingletonTest, ExistingReportsADuplicateLikeInstance) {
    LoadScene("A", 2, 0);
    LogCapture log;
    // Existing is the first lookup in this test, so the report comes from it and not from an
    // earlier Instance.
    EXPECT_EQ(SceneTool::Existing(), engine::FindObjectsOfType<SceneTool>(true).front());
    EXPECT_EQ(log.Count(LogLevel::Error, "There is more than one SceneTool in the scene."), 1);
}

}  // namespace
}  // namespace game::test
