/*
 * Follows loads through their whole life: the request returns a handle at once, a later frame or
 * an explicit wait completes it, and releases give back references until the asset is freed. The
 * fixture writes a small set of good and broken files and scans them, and the cases then step
 * frames by hand to see when things happen. Failures are checked from three sides, the handle's
 * status, its message and the log, because a failed load must leave the rest working. Fake
 * textures, sprites and clips stand in for the real decoders.
 */
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/TextAsset.h"

namespace engine::test {
namespace {

using Status = AsyncOperationStatus;

class AssetLoaderTest : public AssetsTest {
  protected:
    // The base set-up has to come first, as the files are written into its folder, and the scan
    // last, as files written later are listed only after a refresh.
    void SetUp() override {
        AssetsTest::SetUp();
        Write("text/Stereo/README.txt", "Put your music here.\n");
        Write("lang/english.json", R"({"hello":"Hello"})");
        Write("lang/spanish.json", R"({"hello":"Hola"})");
        // The fakes read the two numbers as width and height, so this picture is 64 by 32. The
        // contents of Broken.png and Crackle.wav fit neither fake format and make the load fail.
        Write("textures/Tyre_Front_Destroyed.png", "PIC 64 32");
        Write("textures/Broken.png", "garbage");
        Write("sounds/Horn.wav", "SND 4410");
        Write("sounds/Crackle.wav", "not a sound at all");
        Write("maps/Ruta_Meta.json", R"({"name":"Ruta"})");
        Write("maps/Sierra_Meta.json", R"({"name":"Sierra"})");
        Write("maps/Valle_Meta.json", "");  // unreadable metadata is still listed, empty
        Scan();
    }
};

TEST_F(AssetLoaderTest, KeyLoadCompletesInALaterFrameAndRaisesCompletedOnce) {
    auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Stereo/README");
    int calls = 0;
    std::string seen;
    handle.completed() += [&](AsyncOperationHandle<TextAsset> h) {
        ++calls;
        seen = h.result() ? h.result()->text() : "null";
    };
    // The handle is usable from the start, but shows no result until a frame has run.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.isDone());
    EXPECT_EQ(handle.status(), Status::None);
    EXPECT_EQ(handle.result(), nullptr);

    Frame();
    ASSERT_TRUE(handle.isDone());
    EXPECT_EQ(handle.status(), Status::Succeeded);
    EXPECT_FLOAT_EQ(handle.percentComplete(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "Put your music here.\n");
    EXPECT_EQ(handle.result()->name(), "Stereo/README");
    EXPECT_EQ(handle.result()->bytes().size(), handle.result()->text().size());

    // Further frames must not raise the event again.
    Frame(2);
    EXPECT_EQ(calls, 1);
    // Subscribing after the end calls at once.
    handle.completed() += [&](AsyncOperationHandle<TextAsset>) { ++calls; };
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetLoaderTest, WaitForCompletionFinishesAtOnceWithoutAFrame) {
    auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Lang/spanish");
    TextAsset* text = handle.WaitForCompletion();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), R"({"hello":"Hola"})");
    // Waiting also takes the load out of the queue, so no later frame finds it there.
    EXPECT_EQ(AssetLoader::pendingCount(), 0);
    Frame();  // the frame hook must not complete it a second time
    EXPECT_EQ(handle.result(), text);
}

TEST_F(AssetLoaderTest, LoadsAreSpreadOverFramesByTheBudget) {
    AssetLoader::SetMaxLoadsPerFrame(2);
    std::vector<AsyncOperationHandle<TextAsset>> handles;
    for (const char* key : {"Lang/english", "Lang/spanish", "Stereo/README", "Ruta_Meta", "Sierra_Meta"}) {
        handles.push_back(AssetLoader::LoadAssetAsync<TextAsset>(key));
    }
    auto doneCount = [&] {
        int n = 0;
        for (auto& h : handles) n += h.isDone();
        return n;
    };
    Frame();
    // Five loads at two a frame finish as 2, 4 and 5.
    EXPECT_EQ(doneCount(), 2);
    EXPECT_TRUE(handles[0].isDone() && handles[1].isDone());  // oldest first
    Frame();
    EXPECT_EQ(doneCount(), 4);
    Frame();
    EXPECT_EQ(doneCount(), 5);
}

TEST_F(AssetLoaderTest, LabelLoadSpreadsOverFramesAndReportsProgress) {
    AssetLoader::SetMaxLoadsPerFrame(1);
    auto handle = AssetLoader::LoadAssetsAsync<TextAsset>("map_metadata");
    Frame();
    EXPECT_FALSE(handle.isDone());
    // A load by label counts against the budget asset by asset: one of the three is done after the
    // first frame.
    EXPECT_NEAR(handle.percentComplete(), 1.0f / 3.0f, 1e-6);
    Frame(2);
    ASSERT_TRUE(handle.isDone());
    EXPECT_EQ(handle.status(), Status::Succeeded);
    std::vector<std::string> names;
    for (TextAsset* t : handle.result()) names.push_back(t->name() + "=" + t->text());
    // The results come in the order of their keys, and the empty file is a success with empty
    // text, not a failure.
    EXPECT_EQ(names, (std::vector<std::string>{R"(Ruta_Meta={"name":"Ruta"})",
                                               R"(Sierra_Meta={"name":"Sierra"})", "Valle_Meta="}));
}

TEST_F(AssetLoaderTest, SecondLoadSharesTheAssetAndTheLastReleaseFreesIt) {
    auto first = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    // Asked for while the first load is still waiting, yet it ends up with the same asset; each
    // handle counts as one reference.
    auto second = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    Frame();
    ASSERT_NE(first.result(), nullptr);
    EXPECT_EQ(first.result(), second.result());
    EXPECT_EQ(AssetLoader::ReferenceCount("Lang/english"), 2);
    Ref<TextAsset> ref = first.result();

    AssetLoader::Release(first);
    // Release also ends the caller's handle: it gives no result any more, although the asset lives
    // on for the second one.
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.result(), nullptr);
    EXPECT_TRUE(ref);  // still held by the second handle
    EXPECT_EQ(AssetLoader::ReferenceCount("Lang/english"), 1);

    AssetLoader::Release(second);
    EXPECT_FALSE(ref);  // freed at zero, even though a Ref points to it
    EXPECT_FALSE(AssetLoader::IsLoaded("Lang/english"));

    // Loading again reads the file again.
    auto third = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    ASSERT_NE(third.WaitForCompletion(), nullptr);
    EXPECT_EQ(third.result()->text(), R"({"hello":"Hello"})");
}

TEST_F(AssetLoaderTest, ReleasingTwiceOnlyWarnsAndLeavesOtherHoldersAlone) {
    auto a = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    auto b = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    a.WaitForCompletion();
    b.WaitForCompletion();
    LogCapture capture;
    AssetLoader::Release(a);
    AssetLoader::Release(a);
    // A handle that never belonged to a load is treated like one already released. These two calls
    // make the two warnings, and neither takes away the reference that b holds.
    AssetLoader::Release(AsyncOperationHandle<TextAsset>());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "not valid"), 2);
    EXPECT_EQ(AssetLoader::ReferenceCount("Lang/english"), 1);
    ASSERT_NE(b.result(), nullptr);
    EXPECT_EQ(b.result()->text(), R"({"hello":"Hello"})");
}

TEST_F(AssetLoaderTest, ReleaseByAssetGivesBackOneReference) {
    auto a = AssetLoader::LoadAssetAsync<FakeClip>("Horn");
    auto b = AssetLoader::LoadAssetAsync<FakeClip>("Horn");
    FakeClip* clip = a.WaitForCompletion();
    b.WaitForCompletion();
    Ref<FakeClip> ref = clip;
    // Giving back by pointer needs no handle: each call takes one reference from the asset, so the
    // second call frees it even though a and b were never released themselves.
    AssetLoader::Release(clip);
    EXPECT_EQ(AssetLoader::ReferenceCount("Horn"), 1);
    EXPECT_TRUE(ref);
    AssetLoader::Release(clip);
    EXPECT_FALSE(ref);

    LogCapture capture;
    // This asset lives on the stack and did not come from the loader, so releasing it may only log
    // and must not delete it.
    TextAsset stray("stray", "");
    AssetLoader::Release(&stray);
    EXPECT_TRUE(capture.Contains("no load by address holds"));
}

TEST_F(AssetLoaderTest, ReleaseBeforeCompletionCancelsTheLoad) {
    auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
    int calls = 0;
    handle.completed() += [&](AsyncOperationHandle<TextAsset>) { ++calls; };
    AssetLoader::Release(handle);
    Frame();
    // A cancelled load does not tell its subscribers, neither with success nor with failure.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.isDone());
    EXPECT_FALSE(AssetLoader::IsLoaded("Lang/english"));
    EXPECT_EQ(AssetLoader::pendingCount(), 0);
}

TEST_F(AssetLoaderTest, MissingKeyGivesAFailedHandleNamingTheKey) {
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Lang/klingon");
    Status seen = Status::None;
    handle.completed() += [&](AsyncOperationHandle<TextAsset> h) { seen = h.status(); };
    Frame();
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(seen, Status::Failed);
    EXPECT_EQ(handle.result(), nullptr);
    EXPECT_NE(handle.operationException().find("key 'Lang/klingon'"), std::string::npos);
    // The error is logged once, and the handle carries the key in its own message too, so a caller
    // can report it without the log.
    EXPECT_EQ(capture.Count(LogLevel::Error, "[AssetLoader] No asset with key 'Lang/klingon'"), 1);
    EXPECT_FALSE(AssetLoader::KeyExists("Lang/klingon"));

    // A missing label fails the same way; the game goes on.
    auto labels = AssetLoader::LoadAssetsAsync<TextAsset>("no_such_label");
    Frame();
    EXPECT_EQ(labels.status(), Status::Failed);
    // A failed load by label gives an empty list, where a failed load by key gives null.
    EXPECT_TRUE(labels.result().empty());
    EXPECT_EQ(AssetLoader::LoadAssetAsync<TextAsset>("Lang/english").WaitForCompletion()->text(),
              R"({"hello":"Hello"})");
}

// A broken file: a clear error naming key and file, a failed handle whose result is the empty
// asset, and nothing held.
TEST_F(AssetLoaderTest, BrokenFilesGiveAnErrorAndAnEmptyAsset) {
    LogCapture capture;

    auto picture = AssetLoader::LoadAssetAsync<FakeTexture>("Broken");
    FakeTexture* texture = picture.WaitForCompletion();
    EXPECT_EQ(picture.status(), Status::Failed);
    // Unlike a missing key, a broken file gives a non-null result. Code that must tell failure
    // from success has to look at the status, not at the pointer.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 0);
    EXPECT_NE(picture.operationException().find("key 'Broken'"), std::string::npos);
    EXPECT_NE(picture.operationException().find("Broken.png"), std::string::npos);
    EXPECT_NE(picture.operationException().find("not a picture"), std::string::npos);

    auto sound = AssetLoader::LoadAssetAsync<FakeClip>("Crackle");
    FakeClip* clip = sound.WaitForCompletion();
    EXPECT_EQ(sound.status(), Status::Failed);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, 0);

    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not load key 'Broken' (texture)"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not load key 'Crackle' (audio)"), 1);
    // A failed load adds no reference and does not count as loaded, although its handle still
    // shows the empty asset.
    EXPECT_EQ(AssetLoader::ReferenceCount("Broken"), 0);
    EXPECT_FALSE(AssetLoader::IsLoaded("Crackle"));
    AssetLoader::Release(sound);  // releasing a failed load is fine

    // A file deleted after the scan.
    std::filesystem::remove(dir + "/lang/spanish.json");
    auto gone = AssetLoader::LoadAssetAsync<TextAsset>("Lang/spanish");
    ASSERT_NE(gone.WaitForCompletion(), nullptr);
    EXPECT_EQ(gone.status(), Status::Failed);
    EXPECT_TRUE(gone.result()->empty());
    EXPECT_TRUE(capture.Contains("does not exist"));
}

TEST_F(AssetLoaderTest, LabelLoadKeepsTheGoodAssetsWhenOneIsBroken) {
    Write("textures/gallery/A.png", "PIC 8 8");
    Write("textures/gallery/B.png", "PIC broken");
    Write("textures/gallery/C.png", "PIC 16 16");
    // These pictures were written after the fixture's scan, so they need a refresh before their
    // folder name works as a label.
    AssetCatalog::Refresh();
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetsAsync<FakeSprite>("gallery");
    std::vector<FakeSprite*> sprites = handle.WaitForCompletion();
    // One broken picture does not fail the group. The error is still in the handle's message, so a
    // success here may come with a message as well.
    EXPECT_EQ(handle.status(), Status::Succeeded);
    ASSERT_EQ(sprites.size(), 3u);  // the broken one stands as an empty sprite
    EXPECT_EQ(sprites[0]->width, 8);
    EXPECT_EQ(sprites[1]->width, 0);
    // The empty sprite keeps its place in the list, so the pictures after it do not move up.
    EXPECT_EQ(sprites[2]->width, 16);
    EXPECT_EQ(capture.Count(LogLevel::Error, "key 'B'"), 1);
    EXPECT_NE(handle.operationException().find("key 'B'"), std::string::npos);
    // The group holds a reference to each good asset under that asset's own key, and none to the
    // broken one.
    EXPECT_EQ(AssetLoader::ReferenceCount("A"), 1);
    EXPECT_EQ(AssetLoader::ReferenceCount("B"), 0);
}

TEST_F(AssetLoaderTest, APictureLoadsAsTextureOrSpriteByTheRequestedType) {
    auto texture = AssetLoader::LoadAssetAsync<FakeTexture>("Tyre_Front_Destroyed");
    // The same key names both a texture and a sprite entry; the requested type picks between them,
    // and both are read from one file.
    auto sprite = AssetLoader::LoadAssetAsync<FakeSprite>("Tyre_Front_Destroyed");
    Frame();
    ASSERT_NE(texture.result(), nullptr);
    ASSERT_NE(sprite.result(), nullptr);
    EXPECT_EQ(texture.result()->height, 32);
    EXPECT_EQ(sprite.result()->width, 64);

    LogCapture capture;
    auto wrong = AssetLoader::LoadAssetAsync<FakeClip>("Tyre_Front_Destroyed");
    wrong.WaitForCompletion();
    // The key exists but has no audio entry, so the load fails instead of handing back an asset of
    // another type.
    EXPECT_EQ(wrong.status(), Status::Failed);
    EXPECT_TRUE(capture.Contains("Key 'Tyre_Front_Destroyed' has no asset of type FakeClip"));

    // The untyped view of a handle sees the same asset.
    AsyncOperationHandle<Object> untyped = sprite;
    EXPECT_EQ(untyped.result(), sprite.result());
    // Converting back to the original type gives the same object, not a second load.
    EXPECT_EQ(untyped.Convert<FakeSprite>().result(), sprite.result());
}

TEST_F(AssetLoaderTest, KindWithoutALoaderFailsWithAClearMessage) {
    // The file and its catalogue entry stay; only the function that reads this kind is gone, and
    // the message names the kind so that the cause is clear.
    AssetCatalog::UnregisterLoader("audio");
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetAsync<FakeClip>("Horn");
    handle.WaitForCompletion();
    EXPECT_EQ(handle.status(), Status::Failed);
    EXPECT_TRUE(capture.Contains("audio (no module registered a loader for it)"));
}

TEST_F(AssetLoaderTest, LoaderThatThrowsFailsTheLoadOnly) {
    // Takes the place of the fixture's audio loader, so that the next clip load runs into the
    // exception.
    AssetCatalog::RegisterLoader<FakeClip>("audio", [](const AssetLocation&) -> AssetLoadResult {
        throw std::runtime_error("decoder exploded");
    });
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetAsync<FakeClip>("Horn");
    Frame();
    EXPECT_EQ(handle.status(), Status::Failed);
    EXPECT_TRUE(capture.Contains("decoder exploded"));
    // One more frame shows that the exception was dealt with and the loop keeps running.
    Frame();
}

TEST_F(AssetLoaderTest, RoutineAwaitsAHandle) {
    struct Loader : Behaviour {
        std::string text;
        // Stays at -1 if the routine never gets past its wait.
        int frameDone = -1;
        Routine Load() {
            auto handle = AssetLoader::LoadAssetAsync<TextAsset>("Lang/english");
            // Suspends the routine until the handle is done, so the result can be read on the next
            // line without a check of its own.
            co_await handle;
            text = handle.result()->text();
            frameDone = static_cast<int>(Time::frameCount());
        }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load());
    const int startFrame = static_cast<int>(Time::frameCount());
    Frame(3);
    EXPECT_EQ(loader->text, R"({"hello":"Hello"})");
    // The load finishes in the first frame after the start and the routine goes on in that same
    // frame, not one later; the other two frames change nothing.
    EXPECT_EQ(loader->frameDone, startFrame + 1);
}

TEST_F(AssetLoaderTest, LocationsOfKeysAndLabels) {
    auto handle = AssetLoader::LoadResourceLocationsAsync("map_metadata");
    // Looking up locations reads no asset, so the handle is done without a frame.
    EXPECT_TRUE(handle.isDone());
    std::vector<std::string> keys;
    for (const auto& location : handle.result()) keys.push_back(location.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Ruta_Meta", "Sierra_Meta", "Valle_Meta"}));
    EXPECT_TRUE(AssetLoader::LoadResourceLocationsAsync("nothing").result().empty());
    // Finding nothing is a success with an empty list here, whereas loading assets by an unknown
    // label fails.
    EXPECT_EQ(AssetLoader::LoadResourceLocationsAsync("nothing").status(), Status::Succeeded);
    EXPECT_TRUE(AssetLoader::KeyExists("Ruta_Meta"));
    EXPECT_TRUE(AssetLoader::KeyExists("map_metadata"));
    // Part of a key is not a match: "Ruta" does not find "Ruta_Meta".
    EXPECT_FALSE(AssetLoader::KeyExists("Ruta"));
}

}  // namespace
}  // namespace engine::test
