// The level's mixer heard through the loopback device: the cab's levels by camera position, muting,
// and the master fades at 60 dB a second.

#include <gtest/gtest.h>

#include "engine/app/Modules.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "game/presentation/SoundManager.h"

namespace {

// Renders the mixer into memory and judges it by the energy of what comes out. The fixture resets
// the engine modules, selects the loopback device and sets up a SoundManager and three looping
// sources: noise in the Engine and Cab groups and a hum in Engine. Hear plays one of them alone
// and measures it, while Steps only lets frames pass. Both advance the player loop, so a running
// fade moves on during a measurement too.
constexpr int kRate = 48000;
constexpr float kDt = 0.02f;

class Mixer : public ::testing::Test {
  protected:
    // The modules are reset before the loopback is configured and the sources are made, so no
    // objects or levels of an earlier test remain.
    void SetUp() override {
        engine::ResetModules();
        engine::AudioEngine::Configure({engine::AudioOutput::Loopback, kRate, false});
        ASSERT_TRUE(engine::AudioEngine::isAvailable());
        manager = engine::GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
        manager->Init();
        engine = Noise("Engine");
        cab = Noise("Cab");
        hum = Hum("Engine");
    }
    void TearDown() override { engine::ResetModules(); }

    // A loud looping noise routed to `group`, heard straight (no position).
    static engine::AudioSource* Noise(const char* group) {
        std::vector<float> s(kRate);
        // A fixed seed gives the same noise on each run, which lets two measurements be compared
        // closely. The unsigned multiplication wraps by definition.
        uint32_t x = 7;
        for (float& v : s) {
            x = x * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly and give 0 up to just under 1; shifted and
            // scaled, that is -0.4 to 0.4.
            v = (static_cast<float>(x >> 8) / static_cast<float>(1u << 24) - 0.5f) * 0.8f;
        }
        auto* source = engine::GameObject::Create(group)->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(engine::AudioClip::FromSamples(group, s, 1, kRate));
        // The clip lasts one second, so it must loop to be still sounding in later measurements.
        source->SetLoop(true);
        source->SetOutputAudioMixerGroup(game::SoundManager::Group(group));
        return source;
    }

    // A low engine hum that no cab wall filters, to read the level by.
    static engine::AudioSource* Hum(const char* group) {
        std::vector<float> s(kRate);
        // 100 Hz makes 100 whole cycles in the one-second clip, so the loop joins without a click.
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 100.0f * static_cast<float>(i) / kRate);
        auto* source = engine::GameObject::Create("Hum")->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(engine::AudioClip::FromSamples("hum", s, 1, kRate));
        source->SetLoop(true);
        source->SetOutputAudioMixerGroup(game::SoundManager::Group(group));
        return source;
    }

    // Plain and high-frequency energy of `source` alone over a frame.
    struct Heard {
        // high sums the squared steps between neighbouring samples, which grow with frequency.
        // Divided by energy, it tells how bright a sound is, whatever its level.
        double energy = 0, high = 0;
    };
    Heard Hear(engine::AudioSource* source) {
        // All three are stopped first, so nothing but the chosen source is in the measurement.
        for (engine::AudioSource* s : {engine, cab, hum}) s->Stop();
        source->Play();
        engine::PlayerLoop::RunFrame(kDt);
        engine::AudioEngine::RenderLoopback(kRate / 20);  // past the filter's settling
        // Measures 4800 frames, 0.1 s, after throwing away 0.05 s.
        const std::vector<float> out = engine::AudioEngine::RenderLoopback(kRate / 10);
        Heard h;
        // The output is interleaved stereo, so a stride of 2 reads the left channel alone.
        for (size_t i = 0; i < out.size(); i += 2) h.energy += static_cast<double>(out[i]) * out[i];
        // Starts at the second left sample, since each step needs the one before it.
        for (size_t i = 2; i < out.size(); i += 2)
            h.high += std::pow(static_cast<double>(out[i] - out[i - 2]), 2);
        return h;
    }
    static void Steps(float seconds) {
        // The added half rounds to the nearest frame count: 0.5 s is 25 frames even if the float
        // quotient falls just short.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine::PlayerLoop::RunFrame(kDt);
    }

    game::SoundManager* manager = nullptr;
    // Shares its name with the namespace. engine::X still works inside the class, because the
    // lookup of a name before :: passes over variables.
    engine::AudioSource* engine = nullptr;
    engine::AudioSource* cab = nullptr;
    engine::AudioSource* hum = nullptr;
};

}  // namespace

TEST_F(Mixer, TheCabDampsAndDarkensTheOutsideAndLeavesTheInside) {
    // What the camera owner sets for the chase camera, then for a cockpit position.
    manager->SetInsideCabineAudio(0.0f);
    manager->SetOutsideCabineAudio(0.0f, game::SoundManager::kOpenOutsideCutoffHz);
    const Heard outsideEngine = Hear(engine), outsideCab = Hear(cab), outsideHum = Hear(hum);
    manager->SetInsideCabineAudio(0.0f);
    manager->SetOutsideCabineAudio(game::SoundManager::kCabOutsideDb,
                                   game::SoundManager::kCabOutsideCutoffHz);
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("OutsideCabineVol"), -3.0f);
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("OutsideCabineCutoff"), 5000.0f);
    const Heard insideEngine = Hear(engine), insideCab = Hear(cab), insideHum = Hear(hum);
    // -3 dB leaves 10^-0.3 = 0.501 of the energy. The 100 Hz hum lies far below the 5000 Hz
    // cutoff, so it shows the level without the filter.
    EXPECT_NEAR(insideHum.energy / outsideHum.energy, 0.5, 0.08) << "the outside 3 dB down";

    EXPECT_LT(insideEngine.energy, 0.5 * outsideEngine.energy) << "3 dB down and filtered";
    // Both sides are divided by their own energy, so the 3 dB cancel out and only the filter's
    // effect is compared.
    EXPECT_LT(insideEngine.high / insideEngine.energy, 0.8 * outsideEngine.high / outsideEngine.energy)
        << "the walls take the highs";
    EXPECT_NEAR(insideCab.energy / outsideCab.energy, 1.0, 0.02) << "the cab's own sounds stay";
}

TEST_F(Mixer, MuteSilencesAtOnceAndTheFadesRunAtSixtyDecibelsASecond) {
    const double open = Hear(engine).energy;
    manager->MuteAllSound();
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), -80.0f);
    // -80 dB alone would leave 1e-8 of the energy; the bound is ten times lower, so muting has to
    // give real silence.
    EXPECT_LT(Hear(engine).energy, 1e-9 * open + 1e-12);
    manager->UnMuteAllSound();
    EXPECT_NEAR(Hear(engine).energy / open, 1.0, 0.02);

    manager->MuteAllSound();
    manager->StartFadeInMasterChannel();
    Steps(0.5f);
    // 0.5 s at 60 dB a second gives -50 dB. The tolerance is a little over one frame's 1.2 dB.
    EXPECT_NEAR(game::SoundManager::MixerValue("MasterVol"), -80.0f + 60.0f * 0.5f, 1.5f);
    const double halfway = Hear(engine).energy;
    EXPECT_GT(halfway, 0.0);
    EXPECT_LT(halfway, 0.01 * open);
    // Pausing during the fade: muted at once, then the fade goes on from where it was.
    manager->MuteAllSound();
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), -80.0f);
    Steps(kDt);
    // The fade goes on from about -49 dB; had it begun again from -80, one frame would reach only
    // about -79.
    EXPECT_GT(game::SoundManager::MixerValue("MasterVol"), -52.0f);
    // 35 frames add 42 dB, which leaves the level a few decibels below 0; the next 0.2 s would add
    // 12 and must stop at 0.
    Steps(0.7f);
    EXPECT_LT(game::SoundManager::MixerValue("MasterVol"), 0.0f) << "a full fade takes 1.33 s";
    Steps(0.2f);
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), 0.0f);
    EXPECT_NEAR(Hear(engine).energy / open, 1.0, 0.02);

    manager->StartFadeOutMasterChannel();
    Steps(1.0f);
    EXPECT_NEAR(game::SoundManager::MixerValue("MasterVol"), -60.0f, 1.5f);
    // Another 24 dB would go beyond -80, so the level has to stop at that floor.
    Steps(0.4f);
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), -80.0f);
}

TEST_F(Mixer, ANewLevelsManagerStartsFromTheMixersOwnLevels) {
    // Both levels are moved off their defaults, so anything left over from this manager would show
    // below.
    manager->MuteAllSound();
    manager->SetOutsideCabineAudio(-3.0f, 5000.0f);
    engine::Object::Destroy(manager->gameObject());
    Steps(kDt);
    // Without a manager the mixer plays at its own levels, not muted by the one gone.
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), 0.0f);
    // Adding the component must by itself leave the levels at their defaults, since Init is not
    // called here.
    engine::GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("MasterVol"), 0.0f);
    EXPECT_FLOAT_EQ(game::SoundManager::MixerValue("OutsideCabineVol"), 0.0f);
    EXPECT_GT(game::SoundManager::MixerValue("OutsideCabineCutoff"), 19999.0f);
}
