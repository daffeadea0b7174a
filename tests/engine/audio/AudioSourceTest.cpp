/*
 * Checks a source's playback by rendering it and reading the result: pitch, panning, distance,
 * position in the clip, pausing, one-shots and the voices in use. Sound advances with Render,
 * while a delayed start counts down with PlayerLoop frames, so each test drives the clock it is
 * about. AudioEngine::Update stands in for a frame where a test needs moved sources or finished
 * voices to be taken up without game time passing.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerLoop.h"

namespace engine::testing {
namespace {

using AudioSourceTest = LoopbackAudioTest;

TEST_F(AudioSourceTest, PitchScalesTheHeardFrequency) {
    auto* source = MakeSource("tone", Tone(400.0f, 1.0f));
    source->Play();
    // At pitch 1.5 the one-second clip lasts 0.67 s, so the second render runs past its end. The
    // source loops, and 400 whole cycles join without a step that would disturb the count.
    const double base = ZeroCrossingFrequency(Channel(Render(1.0f), 0, 512));
    EXPECT_NEAR(base, 400.0, 2.0);

    source->SetPitch(1.5f);
    source->Play();
    const double raised = ZeroCrossingFrequency(Channel(Render(1.0f), 0, 512));
    EXPECT_NEAR(raised / base, 1.5, 0.01);
    EXPECT_NEAR(raised, 600.0, 3.0);
}

TEST_F(AudioSourceTest, SpatialSourcePansAndFallsOffWithDistance) {
    auto listener = GameObject::Create("Ears");
    listener->AddComponent<AudioListener>();
    listener->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x: +x is ahead, -z is right

    auto* source = MakeSource("right", Tone(300.0f, 1.0f));
    // Fully spatial: direction and distance shape the sound only to the extent of the blend.
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(1.0f);
    source->transform()->SetPosition({0, 0, -2});
    source->Play();
    auto near = Render(0.5f);
    // Four times the energy is twice the amplitude.
    EXPECT_GT(Energy(Channel(near, 1, 512)), 4.0 * Energy(Channel(near, 0, 512))) << "right of the listener";

    // Still straight to the right, so panning is the same in both recordings and cancels out of
    // the ratio, leaving distance alone.
    source->transform()->SetPosition({0, 0, -20});
    AudioEngine::Update();
    auto far = Render(0.5f);
    // Logarithmic roll-off from 1 m: 1/2 at 2 m, 1/20 at 20 m, so a tenth of the level, 1/100 of the energy.
    // OpenAL glides to a new gain over its first few thousand frames: measure after that.
    const double ratio = Energy(Channel(far, 1, 8192)) / Energy(Channel(near, 1, 8192));
    EXPECT_NEAR(ratio, 0.01, 0.002);
}

TEST_F(AudioSourceTest, RolloffModesFollowTheirCurves) {
    // No clip is needed, as DistanceGain is computed without playing anything.
    auto* s = MakeSource("r", nullptr);
    s->SetMinDistance(5.0f);
    s->SetMaxDistance(90.0f);
    struct Case {
        AudioRolloffMode mode;
        float distance, gain;
    };
    // The curve runs over distance / max distance and takes no account of the minimum: 45 / 90 =
    // 0.5 gives 0.5. Past the maximum it holds its end value.
    s->SetCustomRolloffCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    // Logarithmic is min / distance with the distance held between min and max, so 500 m gives the
    // same 5 / 90 as 90 m. Linear falls from min to max: (90 - 47.5) / 85 = 0.5.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 5.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 10.0f, 0.5f},
        {AudioRolloffMode::Logarithmic, 90.0f, 5.0f / 90.0f},
        {AudioRolloffMode::Logarithmic, 500.0f, 5.0f / 90.0f},
        {AudioRolloffMode::Linear, 5.0f, 1.0f},
        {AudioRolloffMode::Linear, 47.5f, 0.5f},
        {AudioRolloffMode::Linear, 90.0f, 0.0f},
        {AudioRolloffMode::Linear, 200.0f, 0.0f},
        {AudioRolloffMode::Custom, 0.0f, 1.0f},
        {AudioRolloffMode::Custom, 45.0f, 0.5f},
        {AudioRolloffMode::Custom, 90.0f, 0.0f},
        {AudioRolloffMode::Custom, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        s->SetRolloffMode(c.mode);
        EXPECT_NEAR(s->DistanceGain(c.distance), c.gain, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST_F(AudioSourceTest, NonLoopingSourceEndsAndFreesItsVoice) {
    auto* source = MakeSource("blip", Tone(500.0f, 0.1f), false);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioEngine::activeVoices(), 1);
    Render(0.05f);
    EXPECT_NEAR(source->time(), 0.05f, 0.005f);
    Render(0.1f);
    EXPECT_FALSE(source->isPlaying());
    // The source reports its end right after the render, but the voice count is checked after an
    // update, which is when finished voices are collected.
    AudioEngine::Update();
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStarts) {
    // First half silent, second half a tone: started at 0.5 s the tone is heard at once.
    std::vector<float> s(kRate);
    // The first half keeps the zeros the vector was created with. Started from 0, the 0.1 s
    // rendered below would have no energy at all.
    for (int i = kRate / 2; i < kRate; ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / kRate);
    auto* source = MakeSource("half", AudioClip::FromSamples("half", s, 1, kRate), false);
    source->SetTime(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.5f, 0.001f);
    EXPECT_GT(Energy(Channel(Render(0.1f), 0, 256)), 0.01);
    source->Stop();
    // Stop goes back to the beginning, not to the 0.5 s set before.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsInRealTimeAndCountsAsPlaying) {
    auto* source = MakeSource("song", Tone(200.0f, 1.0f), false);
    source->PlayDelayed(0.05f);
    EXPECT_TRUE(source->isPlaying());
    // A waiting source counts as playing but holds no voice yet. Two frames make 0.04 s, short of
    // the 0.05 s delay, and the third passes it with 0.06 s.
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
    PlayerLoop::RunFrame(0.02f);
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(AudioEngine::activeVoices(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseGoesOn) {
    auto* source = MakeSource("t", Tone(200.0f, 1.0f), false);
    source->Play();
    Render(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float at = source->time();
    EXPECT_NEAR(at, 0.2f, 0.01f);
    // Rendering while paused must neither sound nor move the position. The skipped 512 frames
    // leave room for the voice to fall silent.
    EXPECT_LT(Energy(Channel(Render(0.1f), 0, 512)), 1e-8);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Render(0.1f);
    EXPECT_NEAR(source->time(), at + 0.1f, 0.01f);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTheirOwnVoice) {
    auto* source = MakeSource("fx", nullptr);
    auto click = Tone(1000.0f, 0.05f);
    // The source is set to loop, MakeSource's default, yet one-shots have to end. The same clip
    // twice takes two voices, as each shot is mixed separately.
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click, 1.0f);
    EXPECT_EQ(AudioEngine::activeVoices(), 2);
    EXPECT_FALSE(source->isPlaying());  // the source's own clip is not playing
    EXPECT_GT(Energy(Channel(Render(0.03f), 0, 128)), 0.01);
    // With the 0.03 s above, 0.08 s have been mixed, more than the clip's 0.05 s.
    Render(0.05f);
    AudioEngine::Update();
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
    auto* source = MakeSource("t", Tone(200.0f, 1.0f));
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioEngine::activeVoices(), 0);
    source->Play();  // a disabled source does not play
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    // With play-on-awake set, switching the source off and on again starts it without a call to
    // Play.
    source->SetPlayOnAwake(true);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    auto a = Tone(200.0f, 1.0f);
    auto* source = MakeSource("t", a);
    source->Play();
    // Setting the clip it already has must not interrupt the sound; only a different clip does.
    source->SetClip(a);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(Tone(300.0f, 1.0f));
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine::testing
