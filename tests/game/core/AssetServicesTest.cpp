/*
 * Covers three asset services: key lookup across asset sources, timed collection of unused assets,
 * and shader warm-up. The runtime and the asset loader are reset around each test, so no component
 * or loaded asset carries over. Timing is driven by frames of chosen length, which lets the tests
 * land exactly on an interval and then just past it.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/core/AddressableManager.h"
#include "game/core/GarbageCollectorManager.h"
#include "game/core/PrewarmManager.h"

using namespace game;

namespace {

class AssetServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
};

TEST_F(AssetServicesTest, KeyExistsAsksEverySourceForAnyKindOfAsset) {
    EXPECT_FALSE(AddressableManager::KeyExists("USA-WEST_Meta"));
    EXPECT_TRUE(AddressableManager::GetLocations("USA-WEST_Meta").empty());
    engine::AssetCatalog::RegisterObject("USA-WEST_Meta",
                                         std::make_shared<engine::TextAsset>("USA-WEST_Meta", "{}"));
    engine::AssetCatalog::RegisterTemplate("USA-WEST_Meta", [] { return engine::GameObject::Create("m"); });
    EXPECT_TRUE(AddressableManager::KeyExists("USA-WEST_Meta"));
    const auto locations = AddressableManager::GetLocations("USA-WEST_Meta");
    // One key registered both as an object and as a template gives two locations, one for each
    // source.
    ASSERT_EQ(locations.size(), 2u);
    // Keys are compared with their case, so the lower-case spelling is a different key.
    EXPECT_EQ(AddressableManager::KeyExists("usa-west_meta"), false);
}

TEST_F(AssetServicesTest, CollectsOnceMoreThanTheIntervalOfRealTimeHasPassed) {
    auto* collector = engine::GameObject::Create("gc")->AddComponent<GarbageCollectorManager>();
    // The capture must exist before SetTime, which writes the message while it runs.
    engine::LogCapture capture;
    collector->SetTime(10);
    EXPECT_TRUE(capture.Contains("[GarbageCollectorManager] Garbage Collector every 10 seconds."));
    // The counter is static and may already have counted, so the checks compare with this value
    // rather than with zero.
    const int before = GarbageCollectorManager::collectionCount();
    // Slow motion does not stretch the interval: it is real time.
    engine::Time::SetTimeScale(0.25f);
    // At a time scale of 0.25 these ten frames are just 2.5 s of game time, so a collector on
    // scaled time would also miss the collection expected at 10.5 s.
    for (int i = 0; i < 10; ++i) engine::PlayerLoop::RunFrame(1.0f);  // exactly 10 s: not more than 10
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before);
    engine::PlayerLoop::RunFrame(0.5f);
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before + 1);
    // Shows that the timer restarts from zero: if the 0.5 s beyond the interval were carried over,
    // it would reach 10.5 s here and collect too early.
    for (int i = 0; i < 10; ++i) engine::PlayerLoop::RunFrame(1.0f);
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before + 1);
    engine::PlayerLoop::RunFrame(0.5f);
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before + 2);
    engine::Time::SetTimeScale(1.0f);

    // With an interval of zero, a frame of no length still does not exceed it, while each frame
    // that takes any time collects once.
    collector->SetTime(0);
    engine::PlayerLoop::RunFrame(0.0f);
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before + 2);
    engine::PlayerLoop::RunFrame(0.01f);
    engine::PlayerLoop::RunFrame(0.01f);
    EXPECT_EQ(GarbageCollectorManager::collectionCount(), before + 4);
}

TEST_F(AssetServicesTest, ACollectionFreesAssetsNothingHolds) {
    auto* collector = engine::GameObject::Create("gc")->AddComponent<GarbageCollectorManager>();
    collector->SetTime(1);
    engine::AssetCatalog::RegisterTemplate("Crate", [] { return engine::GameObject::Create("Crate"); });
    {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TemplateAsset>("Crate");
        ASSERT_NE(handle.WaitForCompletion(), nullptr);
    }  // dropped without a release
    // The handle is gone but the asset stays loaded: dropping a handle frees nothing until a
    // collection runs.
    EXPECT_TRUE(engine::AssetLoader::IsLoaded("Crate"));
    engine::PlayerLoop::RunFrame(0.6f);
    // The first 0.6 s is below the interval of 1 s; the second brings the total to 1.2 s and
    // triggers the collection.
    engine::PlayerLoop::RunFrame(0.6f);
    EXPECT_FALSE(engine::AssetLoader::IsLoaded("Crate"));
}

TEST_F(AssetServicesTest, PrewarmCompilesAtCreationAndOnRequest) {
    auto collection = std::make_shared<ShaderVariantCollection>();
    auto* first = engine::GameObject::Create("prewarm")->AddComponent<PrewarmManager>(collection);
    EXPECT_EQ(PrewarmManager::Instance.get(), first);
    // No frame has run yet, so the warm-up has to happen while the component is being added.
    EXPECT_EQ(collection->warmUpCount(), 1);

    // The count is read straight after the call, so the warm-up must run inside StartCoroutine.
    // Passing true compiles again even though creation already did.
    first->StartCoroutine(first->EnsureWarmedUp(true));
    EXPECT_EQ(collection->warmUpCount(), 2);
    first->StartCoroutine(first->EnsureWarmedUp(false));  // a warm-up on request has run
    EXPECT_EQ(collection->warmUpCount(), 2);
    first->StartCoroutine(first->EnsureWarmedUp(true));
    EXPECT_EQ(collection->warmUpCount(), 3);

    // A copy brought by a later scene removes itself and compiles nothing.
    auto other = std::make_shared<ShaderVariantCollection>();
    engine::GameObject* copy = engine::GameObject::Create("prewarm copy");
    copy->AddComponent<PrewarmManager>(other);
    // The copy's removal is checked after a frame, which gives a deferred destroy time to take
    // effect.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(other->warmUpCount(), 0);
    EXPECT_EQ(PrewarmManager::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("prewarm copy"), nullptr);
}

}  // namespace
