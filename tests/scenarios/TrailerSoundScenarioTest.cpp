// The trailer as it is heard, on the catalogue's curtain trailer: the clunk of the coupling, the crank
// of its legs, the bang of a hard hit in its suspension, and the tyres it drags.

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "game/presentation/TrailerSound.h"
#include "tests/scenarios/TrailerScenarioFixture.h"

namespace {

class TrailerSoundScenario : public TrailerScenario {
  protected:
    void SetUp() override {
        TrailerScenario::SetUp();
        // Mixed as the game goes, so the sounds move on with its clock.
        engine::AudioEngine::Configure({engine::AudioOutput::Loopback, 48000, true});
    }
    void TearDown() override {
        engine::AudioEngine::Reset();
        game::TrailerSound::legsMayBeHeard = nullptr;
        TrailerScenario::TearDown();
    }
    game::TrailerSound* Sound() const { return trailer->GetComponent<game::TrailerSound>(); }
};

}  // namespace

TEST_F(TrailerSoundScenario, TheCouplingClunksOnceAndTheLegsCrankAtEveryTurn) {
    engine::LogCapture capture;
    ASSERT_TRUE(SpawnApart(kCurtain, 0.0f));
    game::TrailerSound* sound = Sound();
    ASSERT_NE(sound, nullptr) << "every trailer model carries its sound";
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "[TrailerSound] ProcessAudio() - Start."), 1)
        << "the first step's trace, once";
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "[TrailerSound] ProcessAudio() - Finish."), 1);
    EXPECT_FALSE(sound->hookingAS->isPlaying());

    ASSERT_TRUE(RollOntoFifthWheel());
    ASSERT_TRUE(sound->hookingAS->isPlaying()) << "the coupling is heard";
    Frames(5);
    const float into = sound->hookingAS->time();
    EXPECT_GT(into, 0.05f);
    sound->PlayHookingSound();
    EXPECT_GE(sound->hookingAS->time(), into) << "a second clunk does not restart the first";

    trailer->UnHookTrailer();
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::NotConnected; }, 8.0f));
    Seconds(1.0f);
    trailer->LegsRise(true);
    ASSERT_TRUE(sound->legsAS->isPlaying()) << "a turn of the crank";
    Frames(5);
    EXPECT_GT(sound->legsAS->time(), 0.05f);
    trailer->LegsRise(true);
    EXPECT_LT(sound->legsAS->time(), 0.01f) << "each turn starts the crank sound again";
}

TEST_F(TrailerSoundScenario, BangsAreAsLoudAsTheirForceAndTheLegsMotorKeepsQuietOverTheEndOfJobScreen) {
    ASSERT_TRUE(SpawnApart(kCurtain, 0.0f));
    game::TrailerSound* sound = Sound();
    const struct { float force, volume; } cases[] = {{160000.0f, 1.0f}, {320000.0f, 1.0f}, {80000.0f, 0.5f}};
    for (const auto& c : cases) {
        sound->bumpMetalAS->Stop();
        sound->PlayBumpMetalSound(c.force, 0.0f);
        EXPECT_TRUE(sound->bumpMetalAS->isPlaying());
        EXPECT_FLOAT_EQ(sound->bumpMetalAS->volume(), c.volume) << c.force;
        EXPECT_GE(sound->bumpMetalAS->pitch(), 0.8f);
        EXPECT_LE(sound->bumpMetalAS->pitch(), 1.0f);
    }

    // The legs moving on their own (a coupling raises them) are heard unless a screen hides the rig.
    bool screenUp = true;
    game::TrailerSound::legsMayBeHeard = [&] { return !screenUp; };
    trailer->isLegsRaising = true;
    Frames(3);
    EXPECT_FALSE(sound->legsAS->isPlaying()) << "silent under the end-of-job screen";
    screenUp = false;
    Frames(1);
    EXPECT_TRUE(sound->legsAS->isPlaying());
    trailer->isLegsRaising = false;
}

TEST_F(TrailerSoundScenario, TheTrailersTyresAreHeardWhenTheySlip) {
    ASSERT_TRUE(SpawnRig());
    Seconds(1.0f);
    game::TrailerSound* sound = Sound();
    EXPECT_FALSE(sound->slipTyreAsphalt->isPlaying()) << "a standing trailer is silent";
    // A locked trailer axle dragged along the road.
    trailer->slipForAudioAsphalt = 1.0f;
    trailer->kmhRigidbody = 60.0f;
    sound->ProcessAudio();
    EXPECT_TRUE(sound->slipTyreAsphalt->isPlaying());
    EXPECT_FLOAT_EQ(sound->slipTyreAsphalt->volume(), 1.0f);
    ASSERT_NE(sound->slipTyreAsphalt->clip(), nullptr);
    EXPECT_EQ(sound->slipTyreAsphalt->clip()->name(), "sfx_slip_asphalt_trailer") << "the trailer's own skid";
}
