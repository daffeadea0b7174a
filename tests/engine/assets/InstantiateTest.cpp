/*
 * Follows instances made from a template by key: when they appear, where they stand, and how their
 * end frees the template. Each instance adds one reference to the template, dropped by releasing
 * the instance or its handle, or by the sweep when the object was destroyed elsewhere. Creation
 * waits for a later frame unless WaitForCompletion forces it, and destruction shows after the next
 * Frame, so the position of the Frame calls matters in these cases.
 */
#include "AssetsFixture.h"
#include "engine/assets/TemplateAsset.h"

namespace engine::test {
namespace {

class InstantiateTest : public AssetsTest {
  protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The object is called "city" but instances are named after the key, so a search for
        // "city" finds only a stray object from the builder.
        AssetCatalog::RegisterTemplate("ciudad_a", [] {
            GameObject* city = GameObject::Create("city");
            city->transform()->SetLocalPosition({1, 2, 3});
            GameObject::Create("plaza", city->transform());
            return city;
        });
        // The cast gives the lambda the return type GameObject*; a plain nullptr would make it
        // std::nullptr_t.
        AssetCatalog::RegisterTemplate("empty", [] { return static_cast<GameObject*>(nullptr); });
    }

    static bool TemplateLoaded() { return AssetLoader::IsLoaded("ciudad_a"); }
};

TEST_F(InstantiateTest, BuildsUnderTheParentWithItsLocalPoseInALaterFrame) {
    GameObject* root = GameObject::Create("map");
    // The offset tells a kept local pose from a kept world pose: at local (1, 2, 3) the city
    // stands at world (101, 2, 3), while keeping the world pose would make its local position
    // (-99, 2, 3).
    root->transform()->SetPosition({100, 0, 0});
    auto handle = AssetLoader::InstantiateAsync("ciudad_a", root->transform());
    // Nothing is built inside the call itself; the result stays null until a frame has run.
    EXPECT_EQ(handle.result(), nullptr);
    Frame();
    GameObject* city = handle.result();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(city->name(), "ciudad_a(Clone)");
    EXPECT_EQ(city->transform()->parent(), root->transform());
    EXPECT_EQ(city->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(city->transform()->Find("plaza"), nullptr);

    // The given position replaces the template's own (1, 2, 3).
    auto world = AssetLoader::InstantiateAsync("ciudad_a", Vector3(0, 200, 0), Quaternion::identity());
    ASSERT_NE(world.WaitForCompletion(), nullptr);
    EXPECT_EQ(world.result()->transform()->position(), Vector3(0, 200, 0));
    EXPECT_EQ(AssetLoader::ReferenceCount("ciudad_a"), 2);  // one template, held per instance
}

TEST_F(InstantiateTest, ReleaseInstanceDestroysItAndFreesTheTemplateAtTheLast) {
    GameObject* a = AssetLoader::InstantiateAsync("ciudad_a").WaitForCompletion();
    GameObject* b = AssetLoader::InstantiateAsync("ciudad_a").WaitForCompletion();
    ASSERT_TRUE(a && b);
    // The Ref turns false when the object is destroyed; the raw pointer could not be tested after
    // that.
    Ref<GameObject> refA = a;
    EXPECT_TRUE(AssetLoader::ReleaseInstance(a));
    Frame();  // destroyed at the end of the frame
    EXPECT_FALSE(refA);
    // The second instance still holds the template, so one release must not free it.
    EXPECT_TRUE(TemplateLoaded());
    EXPECT_TRUE(AssetLoader::ReleaseInstance(b));
    EXPECT_FALSE(TemplateLoaded());

    // Objects not made by address are left alone.
    GameObject* plain = GameObject::Create("plain");
    EXPECT_FALSE(AssetLoader::ReleaseInstance(plain));
    EXPECT_FALSE(AssetLoader::ReleaseInstance(nullptr));
    Frame();
    EXPECT_TRUE(IsAlive(plain));
}

TEST_F(InstantiateTest, ReleasingTheHandleDestroysTheInstance) {
    auto handle = AssetLoader::InstantiateAsync("ciudad_a");
    // Kept as a Ref because the object is gone by the time it is checked.
    Ref<GameObject> city = handle.WaitForCompletion();
    AssetLoader::Release(handle);
    Frame();
    EXPECT_FALSE(city);
    EXPECT_FALSE(TemplateLoaded());
}

TEST_F(InstantiateTest, InstanceDestroyedElsewhereLetsTheSweepFreeTheTemplate) {
    GameObject* city = AssetLoader::InstantiateAsync("ciudad_a").WaitForCompletion();
    ASSERT_NE(city, nullptr);
    Object::Destroy(city);
    Frame();
    // Destroying the object directly does not drop its reference, so the template stays until
    // ReleaseUnused finds the dead instance and reports one asset freed.
    EXPECT_TRUE(TemplateLoaded());
    EXPECT_EQ(AssetLoader::ReleaseUnused(), 1);
    EXPECT_FALSE(TemplateLoaded());
}

TEST_F(InstantiateTest, FailuresGiveAFailedHandleAndHoldNothing) {
    LogCapture capture;
    auto missing = AssetLoader::InstantiateAsync("ciudad_z");
    auto empty = AssetLoader::InstantiateAsync("empty");
    GameObject* parent = GameObject::Create("parent");
    auto orphan = AssetLoader::InstantiateAsync("ciudad_a", parent->transform());
    // Must come before Frame, while the request is still waiting. Destroy would leave the parent
    // in place until the end of the frame, so the instance could still be built under it.
    Object::DestroyImmediate(parent);
    Frame();
    EXPECT_EQ(missing.status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(capture.Contains("No asset with key 'ciudad_z'"));
    EXPECT_EQ(empty.status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(empty.result(), nullptr);
    EXPECT_EQ(orphan.status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(capture.Contains("parent for an instance of 'ciudad_a' was destroyed"));
    // A builder that returned null, like a lost parent, must leave no reference behind.
    EXPECT_EQ(AssetLoader::ReferenceCount("empty"), 0);
    EXPECT_FALSE(TemplateLoaded());
    EXPECT_EQ(GameObject::Find("city"), nullptr);
}

}  // namespace
}  // namespace engine::test
