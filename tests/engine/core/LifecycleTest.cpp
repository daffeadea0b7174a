/*
 * Pins down when engine callbacks reach a component as its object is created, activated, disabled
 * and destroyed, and what lookups return in between. The lifecycle tests attach Recorder
 * components that append to one shared journal, so comparing that vector checks both which
 * callbacks ran and in what order. Calls made between frames show what happens at once; Frame then
 * shows what the loop does. Other tests use small Behaviour structs that count calls or sample
 * their own state.
 */
#include <algorithm>
#include <functional>

#include "CoreFixture.h"

using namespace engine;
using Journal = std::vector<std::string>;

// The journal outlives the objects: the fixture tears the engine down before it goes.
class LifecycleTest : public CoreTest {
  protected:
    void TearDown() override { CoreTest::TearDown(); }
    Journal j;
};

// AddComponent on an active object runs Awake and OnEnable before it returns, while Start waits
// for the next frame and comes ahead of that frame's FixedUpdate. The second frame shows that
// Start is not repeated.
TEST_F(LifecycleTest, LifecycleRunsInOrderThroughAFrame) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    j.clear();
    Frame();
    EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    j.clear();
    Frame();
    EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Activity is inherited: the child's own flag is untouched, yet the component added to it stays
// silent because the parent is off, even through a whole frame. Turning the parent on runs Awake
// and OnEnable inside SetActive, and later toggles bring OnDisable and OnEnable alone.
TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    j.clear();
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotStartedOrUpdated) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
    j.clear();
    Frame();
    EXPECT_TRUE(j.empty());
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(j, (Journal{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadNull) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>(&j, "p");
    auto* c = child->AddComponent<Recorder>(&j, "c");
    // After the frame only these Refs are asked about the objects, since the raw pointers no
    // longer name anything live. Destroying the parent takes the child's component with it, so
    // both Refs turn null.
    Ref<Recorder> ref = c;
    Ref<GameObject> parentRef = parent;
    Frame();
    j.clear();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(GameObject::Find("P"), nullptr) << "pending objects are not found";
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // Parent disabled before children, destroy notifications after every disable.
    EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>(&j, "a");
    auto* b = go->AddComponent<Recorder>(&j, "b");
    j.clear();
    Object::Destroy(a);
    EXPECT_EQ(go->GetComponent<Recorder>(), b) << "a pending component is skipped by lookups";
    Frame();
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    auto has = [&](const char* e) { return std::find(j.begin(), j.end(), e) != j.end(); };
    EXPECT_TRUE(has("a.OnDisable"));
    EXPECT_TRUE(has("a.OnDestroy"));
    EXPECT_FALSE(has("a.Start")) << "a component waiting for destruction gets no more callbacks";
    EXPECT_FALSE(has("a.Update"));
    EXPECT_TRUE(has("b.Update"));
    Ref<GameObject> ref = go;
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
}

// Four frames make 0.08 s, short of the 0.1 s delay, and six make 0.12 s, past it. Neither check
// falls on 0.1 s itself, where summed float steps could land on either side.
TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.1f);
    Frame(4);
    EXPECT_TRUE(ref);
    Frame(2);
    EXPECT_FALSE(ref);
}

namespace {
struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};
struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
struct NoCallbacks : Behaviour {};
// Notes what it reads of itself as it is enabled and disabled.
struct ActivityProbe : Behaviour {
    std::vector<bool> inOnEnable, inOnDisable;
    void OnEnable() override { inOnEnable.push_back(isActiveAndEnabled()); }
    void OnDisable() override { inOnDisable.push_back(isActiveAndEnabled()); }
};
}  // namespace

// isActiveAndEnabled follows every way a component, its object or one above it changes activity.
TEST_F(CoreTest, ActiveAndEnabledFollowsObjectsParentsAndFlags) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    auto* probe = leaf->AddComponent<ActivityProbe>();
    Transform* t = leaf->transform();
    ActivityProbe* late = nullptr;
    // One change, and what isActiveAndEnabled must then read on the probe and on the leaf's
    // Transform. The two differ when the behaviour's own flag is off but its object is active.
    struct Step {
        const char* what;
        std::function<void()> op;
        bool probe, transform;
    };
    // The steps build on each other: each starts from the state the one before left, so reordering
    // or dropping one changes what later ones expect, and the callback counts at the end.
    const std::vector<Step> steps = {
        {"start", [] {}, true, true},
        {"disable the behaviour", [&] { probe->SetEnabled(false); }, false, true},
        {"deactivate the parent", [&] { mid->SetActive(false); }, false, false},
        {"enable under an inactive parent", [&] { probe->SetEnabled(true); }, false, false},
        {"reactivate the parent", [&] { mid->SetActive(true); }, true, true},
        {"deactivate the root", [&] { root->SetActive(false); }, false, false},
        {"reactivate the root", [&] { root->SetActive(true); }, true, true},
        {"deactivate the object", [&] { leaf->SetActive(false); }, false, false},
        {"reactivate the object", [&] { leaf->SetActive(true); }, true, true},
        {"move under an inactive parent", [&] { t->SetParent(shelf->transform()); }, false, false},
        {"move back", [&] { t->SetParent(mid->transform()); }, true, true},
        {"add to an inactive object",
         [&] {
             leaf->SetActive(false);
             late = leaf->AddComponent<ActivityProbe>();
         },
         false, false},
        {"activate it", [&] { leaf->SetActive(true); }, true, true},
    };
    for (const Step& s : steps) {
        s.op();
        EXPECT_EQ(probe->isActiveAndEnabled(), s.probe) << s.what;
        EXPECT_EQ(t->isActiveAndEnabled(), s.transform) << s.what;
        if (late) EXPECT_EQ(late->isActiveAndEnabled(), s.probe) << s.what << " (added late)";
    }
    EXPECT_TRUE(std::ranges::all_of(probe->inOnEnable, [](bool b) { return b; })) << "OnEnable sees it on";
    EXPECT_TRUE(std::ranges::none_of(probe->inOnDisable, [](bool b) { return b; }))
        << "OnDisable sees it off";
    // OnEnable comes from AddComponent, the reactivations of parent, root and object, the move
    // back and the last activation: six. Enabling under an inactive parent adds none. OnDisable
    // comes from the flag, the root, the object twice and the move under the shelf: five.
    // Deactivating the parent adds none, as the probe was already disabled.
    EXPECT_EQ(probe->inOnEnable.size(), 6u);
    EXPECT_EQ(probe->inOnDisable.size(), 5u);
}

// Thrower and Counter share one object, so equal counts show that an exception ends just the
// callback that threw it. Thrower also stays in the loop and logs one error a frame.
TEST_F(CoreTest, ExceptionInCallbackIsLoggedWithTagAndLoopGoesOn) {
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    auto* t = go->AddComponent<Thrower>();
    auto* c = go->AddComponent<Counter>();
    Frame(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Thrower] Exception in Update: boom"), 3);
}

// The mask holds a bit for a callback the class overrides, so NoCallbacks has none and Counter
// just the Update one. An empty mask does not keep a component from being marked as started by its
// first frame.
TEST_F(CoreTest, CallbackMaskSkipsWhatIsNotOverridden) {
    GameObject* go = GameObject::Create("A");
    auto* n = go->AddComponent<NoCallbacks>();
    auto* c = go->AddComponent<Counter>();
    EXPECT_EQ(n->callbackMask(), 0);
    EXPECT_EQ(c->callbackMask(), kCallsUpdate);
    Frame();
    EXPECT_TRUE(n->hasStarted());
}

TEST_F(CoreTest, ComponentLookupsInSelfChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    auto* rootCounter = root->AddComponent<Counter>();
    auto* leafCounter = leaf->AddComponent<Counter>();
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Counter>(), rootCounter);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u) << "inactive children skipped";
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 2u);
    EXPECT_EQ(leaf->GetComponentInParent<Counter>(true), leafCounter);
    EXPECT_EQ(leaf->GetComponentsInParent<Counter>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(leafCounter->transform()->root(), root->transform());
}

// The registered function builds the whole object; the clone's root then carries the (Clone)
// suffix, while the Lid below keeps its own name. An unknown name gives null and a log entry that
// names it.
TEST_F(CoreTest, TemplatesInstantiateNamedClones) {
    Templates::Register("Crate", [] {
        GameObject* go = GameObject::Create("Crate");
        GameObject::Create("Lid", go->transform());
        return go;
    });
    GameObject* parent = GameObject::Create("Yard");
    GameObject* clone = Templates::Instantiate("Crate", parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Crate(Clone)");
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_NE(clone->transform()->Find("Lid"), nullptr);
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Missing"));
}
