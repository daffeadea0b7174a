#include "AudioFixture.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine::testing {
namespace {

class AudioSilentTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetModules(); }
    void TearDown() override { ResetModules(); }
    static AudioSource* Source(float clipSeconds, bool loop) {
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(AudioClip::FromSamples("c", std::vector<float>(static_cast<size_t>(clipSeconds * 1000)), 1,
                                          1000));
        s->SetLoop(loop);
        return s;
    }
};

// A device that cannot open (here a loopback format OpenAL refuses) leaves the game running
// silently, with one warning however many sounds are played.
TEST_F(AudioSilentTest, FailingDeviceWarnsOnceAndSourcesKeepTheirTiming) {
    LogCapture capture;
    AudioEngine::Configure({AudioOutput::Loopback, 100, false});
    auto* a = Source(0.5f, false);
    auto* b = Source(0.3f, true);
    a->Play();
    b->SetPitch(2.0f);
    b->Play();
    b->PlayOneShot(a->clip());
    EXPECT_FALSE(AudioEngine::isAvailable());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "[Audio] Sound is off"), 1);
    EXPECT_TRUE(AudioEngine::RenderLoopback(100).empty());

    for (int i = 0; i < 10; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 0.2f, 1e-4f);
    EXPECT_NEAR(b->time(), 0.1f, 1e-4f);  // 0.4 s at double speed, looped over 0.3 s
    for (int i = 0; i < 16; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(a->isPlaying());  // ended after its 0.5 s
    EXPECT_TRUE(b->isPlaying());
    a->Play();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "[Audio]"), 1);
}

TEST_F(AudioSilentTest, SilentOutputNeedsNoOpenAL) {
    LogCapture capture;
    AudioEngine::Configure({AudioOutput::Silent});
    auto* a = Source(0.1f, false);
    a->PlayDelayed(0.04f);
    EXPECT_TRUE(a->isPlaying());
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(0.02f);  // 0.04 s waiting, then playing
    EXPECT_TRUE(a->isPlaying());
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(AudioEngine::isAvailable());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

// Headless runs mix each frame's duration on the loopback device, so sounds end in game time.
TEST_F(AudioSilentTest, LoopbackFollowingTheClockEndsSoundsOnTime) {
    AudioEngine::Configure({AudioOutput::Loopback, 48000, true});
    ASSERT_TRUE(AudioEngine::isAvailable());
    auto* a = Source(0.1f, false);
    a->Play();
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(a->isPlaying());
    for (int i = 0; i < 2; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
}

}  // namespace
}  // namespace engine::testing
