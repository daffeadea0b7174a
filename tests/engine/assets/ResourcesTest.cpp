/*
 * Checks which assets a sweep frees and which it keeps. An asset survives while a live handle or a
 * Ref points to it; a raw pointer does not keep it, and a handle dropped without a release leaves
 * its count standing until the sweep. The cases watch assets through weak pointers to their life
 * records, so that watching itself holds nothing.
 */
#include "AssetsFixture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace engine::test {
namespace {

class ReleaseUnusedTest : public AssetsTest {
  protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Write("lang/english.json", "{}");
        Write("sounds/Horn.wav", "SND 10");
        Write("resources/Readme.txt", "fixed");
        Write("resources/Sprites/Logo.png", "PIC 4 4");
        Scan();
    }

    // Watches an asset without holding it.
    static std::weak_ptr<detail::ObjectLife> Watch(const Object* asset) { return asset->life(); }
    // The life record can outlast its object, so an expired record and a record with a null object
    // both mean gone. Locking once keeps the record valid for both tests.
    static bool Gone(const std::weak_ptr<detail::ObjectLife>& watch) {
        auto life = watch.lock();
        return !life || !life->object;
    }
};

TEST_F(ReleaseUnusedTest, FreesAssetsWhoseHandlesWereDroppedUnlessARefPointsToThem) {
    std::weak_ptr<detail::ObjectLife> text;
    std::weak_ptr<detail::ObjectLife> clip;
    Ref<FakeClip> keptClip;
    {
        // The handle is a temporary that dies with this statement, which drops it without calling
        // Release.
        text = Watch(AssetLoader::LoadAssetAsync<TextAsset>("Lang/english").WaitForCompletion());
        keptClip = AssetLoader::LoadAssetAsync<FakeClip>("Horn").WaitForCompletion();
        clip = Watch(keptClip.get());
    }
    // The handles are gone without a release: the references stand until the sweep.
    EXPECT_EQ(AssetLoader::ReferenceCount("Lang/english"), 1);
    EXPECT_FALSE(Gone(text));

    // Two assets have no handle left, but only the text is freed; the Ref holds the clip back
    // until it is cleared below.
    EXPECT_EQ(AssetLoader::ReleaseUnused(), 1);
    EXPECT_TRUE(Gone(text));
    EXPECT_FALSE(Gone(clip));  // a Ref still points to it
    EXPECT_TRUE(keptClip);

    keptClip = nullptr;
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(Gone(clip));
}

TEST_F(ReleaseUnusedTest, KeepsWhatLiveHandlesHold) {
    auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    handle.WaitForCompletion();
    // Same asset as in the case above, but the handle is still in scope, so nothing is counted as
    // freed.
    EXPECT_EQ(AssetLoader::ReleaseUnused(), 0);
    ASSERT_NE(handle.result(), nullptr);
    EXPECT_TRUE(AssetLoader::IsLoaded("Lang/english"));
}

TEST_F(ReleaseUnusedTest, ResourcesLoadByPathWithoutExtensionAndStayUntilUnused) {
    TextAsset* readme = Resources::Load<TextAsset>("Readme");
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->text(), "fixed");
    // Both spellings must end at one cache entry, hence the comparison of pointers and not of
    // text.
    EXPECT_EQ(Resources::Load<TextAsset>("Readme.txt"), readme);  // the same, shared
    FakeSprite* logo = Resources::Load<FakeSprite>("Sprites/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width, 4);
    // One picture file answers to two types, each through its own loader.
    EXPECT_NE(Resources::Load<FakeTexture>("Sprites/Logo"), nullptr);
    // Resource files are not addresses.
    EXPECT_FALSE(AssetLoader::KeyExists("Readme"));

    Ref<TextAsset> keep = readme;
    // The logo has only a raw pointer, so the next sweep takes it, while the readme stays through
    // its Ref.
    auto logoWatch = Watch(logo);
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(keep);
    EXPECT_TRUE(Gone(logoWatch));
    keep = nullptr;
    // The watch has to be set before the sweep, since the raw pointer must not be used after it.
    auto readmeWatch = Watch(readme);
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Gone(readmeWatch));

    LogCapture capture;
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    // The file exists but is text, so the result is null and the message names the requested type,
    // unlike the missing file above.
    EXPECT_EQ(Resources::Load<FakeClip>("Readme"), nullptr);
    EXPECT_TRUE(capture.Contains("resources/Missing"));
    EXPECT_TRUE(capture.Contains("'resources/Readme' is no FakeClip"));
}

}  // namespace
}  // namespace engine::test
