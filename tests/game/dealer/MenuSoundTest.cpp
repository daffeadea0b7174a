// The stage's air sounds follow the stage vehicle's tyre inflation: the pump for as long as it
// lasts, the valve every 3 s of it, the vehicle registered last followed; the inflator's beeps do
// not restart themselves.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Modules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerLoop.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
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
        truck = engine::GameObject::Create("StageTruck")->AddComponent<VehicleConcessionary>();
        trailer = engine::GameObject::Create("StageTrailer")->AddComponent<TrailerConcessionary>();
        truck->menuSound = sound;
        trailer->menuSound = sound;
    }
    void TearDown() override { engine::ResetModules(); }

    // Runs `seconds` of frames, counting how often the valve starts to sound.
    int Run(float seconds) {
        int valves = 0;
        bool was = sound->switchRelationAir->isPlaying();
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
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
    VehicleConcessionary* truck = nullptr;
    TrailerConcessionary* trailer = nullptr;
    Wheel wheel;
};

TEST_F(MenuSoundTest, ThePumpRunsWhileATyreIsInflatedAndTheValveSoundsEveryThreeSeconds) {
    // A real inflation on the stage's truck, of about a second: the pump only.
    sound->SetVehicle(truck);
    wheel.hasMigredFromPressureToVolume = true;
    wheel.airVolume = 60.0f / MenuTyreInflation::PressureOf(1.0f);
    truck->StartCoroutine(truck->InflarTyre(wheel, 110));
    ASSERT_TRUE(truck->IsInflatingTyre());
    engine::PlayerLoop::RunFrame(kDt);
    EXPECT_TRUE(sound->axleLift->isPlaying());
    EXPECT_TRUE(sound->isPumping());
    EXPECT_EQ(Run(2.0f), 0) << "shorter than 3 s: no valve";
    EXPECT_FALSE(truck->IsInflatingTyre());
    EXPECT_GE(wheel.airPressure, 105.0f);
    EXPECT_FALSE(sound->axleLift->isPlaying()) << "the pump stops with the inflation";
    EXPECT_FALSE(sound->isPumping());

    // Seven seconds of inflation (a tyre held by the stage): the valve at about 3 and 6 s.
    truck->isInflatingTyre = true;
    sound->StartCoroutine(sound->PlayTyreInflateSound());
    const int valves = Run(7.0f);
    EXPECT_TRUE(sound->axleLift->isPlaying());
    EXPECT_EQ(valves, 2);
    truck->isInflatingTyre = false;
    Run(0.1f);
    EXPECT_FALSE(sound->axleLift->isPlaying());
}

// The trailer put on the stage after the truck is the one the pump follows from then on, and a
// vehicle taken off the stage stops it.
TEST_F(MenuSoundTest, ThePumpFollowsTheVehicleRegisteredLastAndStopsWithItsGoing) {
    sound->SetVehicle(truck);
    sound->SetTrailer(trailer);
    EXPECT_FALSE(sound->vehicle);
    truck->isInflatingTyre = true;
    sound->StartCoroutine(sound->PlayTyreInflateSound());
    Run(0.1f);
    EXPECT_FALSE(sound->isPumping()) << "the truck's air is not the trailer's";

    trailer->isInflatingTyre = true;
    sound->StartCoroutine(sound->PlayTyreInflateSound());
    Run(0.1f);
    ASSERT_TRUE(sound->isPumping());
    engine::Object::DestroyImmediate(trailer->gameObject());
    trailer = nullptr;
    Run(0.1f);
    EXPECT_FALSE(sound->isPumping());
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
