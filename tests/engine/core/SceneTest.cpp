/*
 * Checks how scenes replace one another and what becomes of their objects. A scene is registered
 * as a name with a function that fills it; loading runs that function and removes the objects of
 * the scene before, except those moved to the persistent scene. Between frames LoadScene switches
 * at once, inside a frame it waits for the end, and LoadSceneAsync advances over frames until
 * activation is allowed. Ref handles show which objects are gone, since they read null once their
 * target is destroyed.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
struct Marker : Behaviour {};

// Destroys other roots at once while the scene is torn down.
struct Wrecker : Behaviour {
    // Refs, because an earlier victim's teardown may already have taken a later one; such an entry
    // reads null and is skipped.
    std::vector<Ref<GameObject>> victims;
    // Must be set before the object is destroyed, since OnDestroy writes through it.
    int* destroyed = nullptr;
    void OnDestroy() override {
        ++*destroyed;
        for (auto& v : victims)
            if (v) Object::DestroyImmediate(v.get());
    }
};
}  // namespace

TEST_F(CoreTest, UnloadingASceneWhoseObjectsDestroyOtherRootsIsSafe) {
    int destroyed = 0;
    SceneManager::RegisterScene("A", [&destroyed](Scene&) {
        std::vector<GameObject*> roots;
        for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create("Root" + std::to_string(i)));
        // The first root's teardown takes the rest before the walk reaches them.
        auto* wrecker = roots[0]->AddComponent<Wrecker>();
        wrecker->destroyed = &destroyed;
        for (int i = 1; i < 6; ++i) wrecker->victims.emplace_back(roots[i]);
        auto* second = roots[3]->AddComponent<Wrecker>();
        second->destroyed = &destroyed;
        // Root5 is a victim of both. Root0 destroys Root1 to Root3 in turn, Root3's own teardown
        // takes Root5, and when Root0's loop gets there the Ref is null. One OnDestroy per Wrecker
        // gives two.
        second->victims.emplace_back(roots[5]);
    });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    EXPECT_NE(GameObject::Find("Root5"), nullptr);
    SceneManager::LoadScene("B");
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(GameObject::Find("Root0"), nullptr);
    EXPECT_EQ(GameObject::Find("Root5"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(CoreTest, LoadSceneReplacesObjectsAndKeepsPersistentOnes) {
    SceneManager::RegisterScene("Menu", [](Scene&) { GameObject::Create("MenuThing"); });
    SceneManager::RegisterScene("Level", [](Scene&) { GameObject::Create("LevelThing"); });
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded += [&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); };

    SceneManager::LoadScene("Menu");
    GameObject* manager = GameObject::Create("Manager");
    GameObject* managerChild = GameObject::Create("Child", manager->transform());
    manager->AddComponent<Marker>();
    Object::DontDestroyOnLoad(managerChild);  // the whole root goes along
    Ref<GameObject> menuThing = GameObject::Find("MenuThing");
    // Without this check a failed Find would make the later null test pass for nothing.
    ASSERT_TRUE(menuThing);

    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_FALSE(menuThing);
    EXPECT_NE(GameObject::Find("LevelThing"), nullptr);
    EXPECT_EQ(GameObject::Find("Manager"), manager);
    EXPECT_EQ(manager->scene(), &SceneManager::persistentScene());
    EXPECT_EQ(managerChild->scene(), &SceneManager::persistentScene());
    EXPECT_EQ(FindObjectOfType<Marker>(), manager->GetComponent<Marker>());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Level"}));
}

TEST_F(CoreTest, LoadSceneInsideAFrameWaitsForTheEndOfTheFrame) {
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    struct Loader : Behaviour {
        std::string sceneDuringUpdate;
        void Update() override {
            SceneManager::LoadScene("B");
            sceneDuringUpdate = SceneManager::GetActiveScene().name();
        }
    };
    Ref<Loader> loader = GameObject::Create("L")->AddComponent<Loader>();
    Frame();
    EXPECT_FALSE(loader) << "the old scene's objects are gone after the switch";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(CoreTest, AsyncLoadProgressesOverFramesAndWaitsForActivation) {
    SceneManager::RegisterScene("Level", [](Scene&) { GameObject::Create("LevelThing"); });
    auto op = SceneManager::LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    // Below the lowest progress, so the first comparison passes even at 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Progress stops at 0.9 while activation is held back; the rest comes with the scene's objects
    // in the frame after release.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelThing"), nullptr);
    bool completed = false;
    op->completed += [&](AsyncOperation&) { completed = true; };
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("LevelThing"), nullptr);
}

TEST_F(CoreTest, UnknownSceneIsRefusedWithAnError) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // A refused load still returns an operation, already done, so code that polls it does not wait
    // forever.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
}

// Objects come and go every frame (sparks, traffic): the list stays close to what lives, in order.
TEST_F(CoreTest, ObjectsDestroyedOverManyFramesLeaveTheRestInOrder) {
    std::vector<Ref<GameObject>> kept;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Kept" + std::to_string(i));
        go->AddComponent<Marker>();
        kept.emplace_back(go);
    }
    for (int frame = 0; frame < 300; ++frame) {
        // One made and destroyed at the end, and every few frames one of the kept from the middle.
        Object::Destroy(GameObject::Create("Spark"));
        // Thirty of the 300 frames qualify, which takes kept from 40 down to 10.
        if (frame % 10 == 0 && kept.size() > 10) {
            Object::Destroy(kept[kept.size() / 2].get());
            kept.erase(kept.begin() + static_cast<long>(kept.size() / 2));
        }
        Frame();
    }
    const Scene& scene = SceneManager::GetActiveScene();
    // With 10 kept the bound is 40 / 3 + 1 = 14 in integers, so the list may hold a few entries
    // beyond the living but not the 300 sparks.
    EXPECT_LE(scene.objects().size(), kept.size() * 4 / 3 + 1);
    std::vector<Marker*> expected;
    for (const Ref<GameObject>& go : kept) {
        ASSERT_TRUE(go);
        expected.push_back(go->GetComponent<Marker>());
        EXPECT_EQ(GameObject::Find(go->name()), go.get());
    }
    // Comparing whole vectors checks creation order as well as membership.
    EXPECT_EQ(FindObjectsOfType<Marker>(), expected);
    EXPECT_EQ(GameObject::Find("Spark"), nullptr);
}
