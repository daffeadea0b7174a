// The stage's air sounds follow a tyre inflation: the pump for as long as it lasts, the valve every
// 3 s of it; the inflator's beeps do not restart themselves.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Modules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerLoop.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/truck/Wheel.h"

namespace game::test {
namespace {

constexpr int kRate = 48000;
constexpr float kDt = 0.02f;

std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    return engine::AudioClip::FromSamples(name, s, 1, kRate);
}

class MenuSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetModules();
        engine::AudioEngine::Configure({engine::AudioOutput::Loopback, kRate, false});
        sound = engine::GameObject::Create("MenuManager")->AddComponent<MenuSound>();
        // Without the shared sounds the sources have no clips: these stand for them.
        sound->axleLift->SetClip(Tone("pump", 20.0f));
        sound->switchRelationAir->SetClip(Tone("valve", 0.3f));
        sound->airMachineBip->SetClip(Tone("beep", 0.5f));
        sound->airMachineFinishBip->SetClip(Tone("done", 0.5f));
    }
    void TearDown() override { engine::ResetModules(); }

    // Runs `seconds` of frames, counting how often the valve starts to sound.
    int Run(float seconds) {
        int valves = 0;
        bool was = sound->switchRelationAir->isPlaying();
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            if (inflation.IsInflatingTyre()) inflation.Step(kDt);
            engine::PlayerLoop::RunFrame(kDt);
            // The loopback device plays only what is rendered from it.
            engine::AudioEngine::RenderLoopback(static_cast<int>(kRate * kDt));
            const bool now = sound->switchRelationAir->isPlaying();
            valves += now && !was;
            was = now;
        }
        return valves;
    }

    MenuSound* sound = nullptr;
    MenuTyreInflation inflation;
    Wheel wheel;
};

TEST_F(MenuSoundTest, ThePumpRunsWhileATyreIsInflatedAndTheValveSoundsEveryThreeSeconds) {
    // A real inflation of about a second and a half: the pump only.
    wheel.hasMigredFromPressureToVolume = true;
    wheel.airVolume = 60.0f / MenuTyreInflation::PressureOf(1.0f);
    inflation.Start(wheel, 110);
    ASSERT_TRUE(inflation.IsInflatingTyre());
    engine::PlayerLoop::RunFrame(kDt);
    EXPECT_TRUE(sound->axleLift->isPlaying());
    EXPECT_EQ(Run(2.0f), 0) << "shorter than 3 s: no valve";
    EXPECT_FALSE(inflation.IsInflatingTyre());
    EXPECT_FALSE(sound->axleLift->isPlaying()) << "the pump stops with the inflation";

    // Seven seconds of inflation (a stuck gauge held by the stage): the valve at about 3 and 6 s.
    MenuTyreInflation::OnTyreAirStartChange.Invoke(wheel);
    const int valves = Run(7.0f);
    EXPECT_TRUE(sound->axleLift->isPlaying());
    EXPECT_EQ(valves, 2);
    MenuTyreInflation::OnTyreAirStopChange.Invoke(wheel);
    Run(0.1f);
    EXPECT_FALSE(sound->axleLift->isPlaying());
}

TEST_F(MenuSoundTest, ABeepAskedForWhileItSoundsIsNotRestarted) {
    sound->PlayAirMachineBip();
    Run(0.2f);
    const float into = sound->airMachineBip->time();
    EXPECT_GT(into, 0.1f);
    sound->PlayAirMachineBip();
    sound->PlayAirMachineFinishBip();
    Run(0.04f);
    EXPECT_GT(sound->airMachineBip->time(), into) << "carried on, not restarted";
    EXPECT_TRUE(sound->airMachineFinishBip->isPlaying()) << "the two beeps may overlap";
}

}  // namespace
}  // namespace game::test
