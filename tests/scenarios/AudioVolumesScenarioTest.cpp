// The player's volumes as they are heard through the loopback device: a lower stored volume plays
// the menu's music and the level's sounds quieter from the start, and the audio screen's sliders
// are heard at once and undone when the player leaves without applying.

#include <cmath>
#include <numbers>
#include <vector>

#include "LevelScenarioFixture.h"
#include "SettingsScenarioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/settings/SettingsMenuAudio.h"

namespace {

constexpr int kRate = 48000;

// The amplitude of `hz` in the mix (Goertzel), so other sounds of the scene do not count.
double Amplitude(float hz, float seconds) {
    // The mixer glides a new gain in over its first block: past it.
    engine::AudioEngine::RenderLoopback(kRate / 20);
    const std::vector<float> out = engine::AudioEngine::RenderLoopback(static_cast<int>(seconds * kRate));
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    double s1 = 0, s2 = 0;
    size_t n = 0;
    for (size_t i = 0; i < out.size(); i += 2, ++n) {
        const double s = out[i] + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    return n ? 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n) : 0.0;
}

// Everything but the test's tones silenced (the menu's music, the turntable truck, button clicks).
void OnlyTones() {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        source->SetMute(source->gameObject()->name().rfind("Tone", 0) != 0);
}

std::shared_ptr<engine::AudioClip> ToneClip(float hz) {
    std::vector<float> s(kRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] =
            0.4f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return engine::AudioClip::FromSamples("tone", s, 1, kRate);
}

// A steady tone routed to the mixer group `group`, heard straight.
engine::AudioSource* Tone(const char* group, float hz) {
    auto* source =
        engine::GameObject::Create(std::string("Tone") + group)->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(ToneClip(hz));
    source->SetLoop(true);
    source->SetSpatialBlend(0.0f);
    source->SetOutputAudioMixerGroup(game::SoundManager::Group(group));
    source->Play();
    return source;
}

// The menu booted with the loopback device as its sound card.
class MenuVolumes : public SettingsScenario {
  protected:
    void SetUp() override {
        setenv("HV_AUDIO_OUTPUT", "loopback", 1);
        SettingsScenario::SetUp();
    }
    void TearDown() override {
        SettingsScenario::TearDown();
        engine::AudioEngine::Reset();
        unsetenv("HV_AUDIO_OUTPUT");
    }
    // The level of the menu's music player once the fade-in and its glide are over, read on a
    // steady tone it is given in place of its track (a track's loudness moves with its bars).
    static double MenuMusic() {
        SettleMenu();
        auto* music = engine::FindObjectOfType<game::MenuAudioManager>();
        EXPECT_TRUE(music && music->audioSource && music->audioSource->isPlaying()) << "the menu plays music";
        if (!music || !music->audioSource) return 0;
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source != music->audioSource.get()) source->SetMute(true);
        music->audioSource->SetClip(ToneClip(440.0f));
        music->audioSource->Play();
        Frames(2);
        return Amplitude(440.0f, 0.5f);
    }
};

}  // namespace

TEST_F(MenuVolumes, LowerStoredVolumesPlayTheMenuMusicQuieterFromTheStart) {
    const double full = MenuMusic();
    ASSERT_GT(full, 0.005) << "the music is heard at the stored full volumes";

    // Main at -8 dB and music at -12 dB: the music 20 dB down, a tenth of its level.
    Held().audios.mainVolume = -8.0f;
    Held().audios.musicVolume = -12.0f;
    Held().audios.Save();
    Restart();
    const double lower = MenuMusic();
    EXPECT_NEAR(lower / full, 0.1, 0.02);

    // Effects alone do not touch the music.
    Held().audios = {};
    Held().audios.fxVolume = -30.0f;
    Held().audios.Save();
    Restart();
    EXPECT_NEAR(MenuMusic() / full, 1.0, 0.05);
}

TEST_F(MenuVolumes, SlidersAreHeardAtOnceAndUndoneWhenLeftWithoutApplying) {
    game::UISettings* hub = OpenSettings();
    // Two steady tones to read the levels by.
    // The menu's own sounds (its music, the turntable truck's engine) out of the way.
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        source->SetMute(true);
    Tone("Music", 440.0f);
    Tone("Engine", 1000.0f);
    Frames(2);
    OnlyTones();
    const double music = Amplitude(440.0f, 0.5f);
    const double effects = Amplitude(1000.0f, 0.5f);
    ASSERT_GT(music, 0.01);
    ASSERT_GT(effects, 0.01);

    game::SettingsMenuAudio* audio = hub->panels.audio.get();
    ASSERT_TRUE(audio->gameObject()->activeInHierarchy());
    SlideTo(audio->musicVolume.get(), 0.5f);
    const float slid = audio->musicVolume->value();
    ASSERT_LT(slid, -6.0f);
    OnlyTones();
    EXPECT_NEAR(Amplitude(440.0f, 0.5f) / music, engine::AudioMixerGroup::DbToGain(slid), 0.03)
        << "the music drops as the slider moves";
    EXPECT_NEAR(Amplitude(1000.0f, 0.5f) / effects, 1.0, 0.03) << "the effects stay";

    // Left without applying: the stored volume is heard again.
    hub->Close();
    Frames(3);
    OnlyTones();
    EXPECT_NEAR(Amplitude(440.0f, 0.5f) / music, 1.0, 0.03);
    EXPECT_FLOAT_EQ(Held().audios.musicVolume, 0.0f);

    // Applied: kept, and still heard after the screen closes.
    hub = OpenSettings();
    audio = hub->panels.audio.get();
    SlideTo(audio->fxVolume.get(), 0.5f);
    const float fx = audio->fxVolume->value();
    ClickApply(audio);
    ExpectSavedAndClose();
    hub->Close();
    Frames(3);
    OnlyTones();
    EXPECT_FLOAT_EQ(Held().audios.fxVolume, fx);
    EXPECT_NEAR(Amplitude(1000.0f, 0.5f) / effects, engine::AudioMixerGroup::DbToGain(fx), 0.03);
}

TEST_F(LevelScenario, TheStoredEffectsVolumeIsHeardInTheLevel) {
    game::Settings& settings = *game::Settings::Existing();
    settings.audios.fxVolume = -20.0f;
    settings.audios.Save();
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    // The level opens muted behind its fader and fades the sound in with the picture.
    ASSERT_TRUE(Until(
        [] {
            float db = game::SoundManager::kMutedDb;
            return game::SoundManager::MasterMixer()->GetFloat("MasterVol", db) && db >= 0.0f;
        },
        10.0f))
        << "the level's sound fades in";
    engine::AudioEngine::Configure({engine::AudioOutput::Loopback, kRate, false});
    ASSERT_TRUE(engine::AudioEngine::isAvailable());
    // The cab's effects and its stereo sit under the same cab level; the stereo follows the music.
    Tone("Cab", 1000.0f);
    Tone("Stereo", 440.0f);
    engine::PlayerLoop::RunFrame(kDt);
    OnlyTones();
    const double effects = Amplitude(1000.0f, 0.5f);
    const double music = Amplitude(440.0f, 0.5f);
    ASSERT_GT(music, 0.01) << "the level is heard";
    EXPECT_NEAR(effects / music, 0.1, 0.01) << "effects 20 dB under the music";
    engine::AudioEngine::Reset();
}
