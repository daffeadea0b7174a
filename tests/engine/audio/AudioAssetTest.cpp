/*
 * Checks real sound files loaded by the names a "sounds.json" gives them. SetUp writes one good
 * and one broken WAV and the list that names both, then adds the folder to the catalogue; the
 * cases load by name and look at the clip, the handle's status and the log.
 */
#include "AudioFixture.h"

#include <sndfile.h>

#include <fstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

// Sounds listed in a "sounds.json" load by address through the audio module's loader.
class AudioAssetTest : public LoopbackAudioTest {
  protected:
    void SetUp() override {
        LoopbackAudioTest::SetUp();
        // Only the case's own folder: the default folders stay out.
        AssetLoader::Reset();
        root = TempDir("assets");
        std::filesystem::create_directories(root + "/sounds");
        // Zeroed first, because libsndfile reads this struct when it opens a file for writing;
        // channels, rate and format must all be set.
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = 22050;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((root + "/sounds/beep.wav").c_str(), SFM_WRITE, &info);
        // A fatal failure in SetUp keeps the test body from running, so no case meets a missing
        // file.
        ASSERT_NE(f, nullptr);
        // 11025 mono frames at 22050 per second last 0.5 s, the length that the list gives and the
        // first case expects.
        std::vector<short> samples(11025, 1000);
        sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        // Closing completes the file, so it must happen before anything loads it.
        sf_close(f);
        // Begins like a WAV but holds no format or data, so it is listed normally and fails only
        // when decoded.
        std::ofstream(root + "/sounds/broken.wav") << "RIFF but nothing after";
        std::ofstream(root + "/sounds/sounds.json") << R"({"sounds": [
            {"name": "beep", "file": "beep.wav", "length": 0.5, "loop": false},
            {"name": "broken", "file": "broken.wav", "length": 1.0, "loop": true}]})";
        AssetCatalog::AddFolder(root);
    }
    std::string root;
};

TEST_F(AudioAssetTest, ListedSoundsLoadByAddress) {
    auto handle = AssetLoader::LoadAssetAsync<AudioClip>("beep");
    AudioClip* clip = handle.WaitForCompletion();
    ASSERT_EQ(handle.status(), AsyncOperationStatus::Succeeded) << handle.operationException();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 22050);
    AssetLoader::Release(handle);
}

TEST_F(AudioAssetTest, BrokenSoundFailsWithTheReasonAndAnEmptyClip) {
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetAsync<AudioClip>("broken");
    AudioClip* clip = handle.WaitForCompletion();
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Failed);
    // The reason must name the file, which the key "broken" alone does not.
    EXPECT_NE(handle.operationException().find("broken.wav"), std::string::npos)
        << handle.operationException();
    ASSERT_NE(clip, nullptr);  // an empty clip: the game plays silence and goes on
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
    // The failure must be logged once, not again by each layer it passes through.
    EXPECT_EQ(capture.Count(LogLevel::Error, "broken.wav"), 1);
    // A failed handle is released like a good one.
    AssetLoader::Release(handle);
}

}  // namespace
}  // namespace engine::testing
