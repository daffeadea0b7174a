// The sound of a frame — spatial sources moving past a listener, one of them pitched and filtered
// as an engine sound is — takes nothing from the heap once warm.

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerLoop.h"
#include "tests/AllocationCounter.h"

namespace engine::testing {
namespace {

using AudioFrameAllocationTest = LoopbackAudioTest;

TEST_F(AudioFrameAllocationTest, PlayingSourcesAllocateNothingOnceWarm) {
    // Mixed at the game clock's pace, as in a headless run.
    AudioEngine::Configure({AudioOutput::Loopback, kRate, true});
    ASSERT_TRUE(AudioEngine::isAvailable());
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioSource* engineSound = MakeSource("engine", Tone(110.0f, 0.5f));
    engineSound->SetSpatialBlend(1.0f);
    engineSound->Play();
    AudioSource* wind = MakeSource("wind", Noise(0.5f));
    wind->SetSpatialBlend(1.0f);
    wind->Play();
    int frame = 0;
    const auto Frame = [&] {
        const float t = static_cast<float>(frame++) * 0.02f;
        engineSound->transform()->SetPosition({-20.0f + 10.0f * t, 0, 3});
        engineSound->SetPitch(0.8f + 0.2f * t);
        wind->SetVolume(0.5f + 0.1f * t);
        PlayerLoop::RunFrame(0.02f);
    };
    for (int i = 0; i < 10; ++i) Frame();

    hv_test::AllocationCount count;
    for (int i = 0; i < 100; ++i) Frame();
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_EQ(AudioEngine::activeVoices(), 2);
}

}  // namespace
}  // namespace engine::testing
