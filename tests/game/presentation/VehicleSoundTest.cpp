// The truck as it is heard, on the catalogue's trucks and sounds: the engine's layers follow its speed
// and the throttle, the engine brake and the service brake's air sound on their events, the horn
// follows its button, and the built-in stereo keeps its song across power cuts and drives.

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include "game/control/InputManager.h"
#include "game/data/CabSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/EngineSoundSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameSounds.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundClips.h"
#include "game/truck/PlayerDriveAssist.h"
#include "tests/game/presentation/TruckSoundFixture.h"

namespace {

// The numbers in the tests belong to this truck's engine as delivered: three running layers, two
// load layers, a bottom layer with its own speed at 720 rpm, and a jake brake.
constexpr const char* kTractor = "Kordane_K420";

// A missing source and one that has stopped both count as 0, whatever volume was last set on them.
// That is why silence can be compared exactly with 0.
float VolumeOf(const engine::Ref<engine::AudioSource>& s) {
    return s && s->isPlaying() ? s->volume() : 0.0f;
}

class EngineSound : public TruckSound {
  protected:
    // Revs the running engine in neutral until `rpm`, or lets it fall back to it.
    bool RevTo(float rpm) {
        // The direction is chosen once, from the speed at the call. The throttle is left where
        // this puts it: after revving up it is still fully down, which the tests use to find the
        // engine under load, and they have to release it themselves.
        const bool up = vehicle->engine.RPM() < rpm;
        input->held.throttleType = game::InputType::Analog;
        input->held.throttleInput = up ? 1.0f : 0.0f;
        // False if the speed is not reached within ten seconds.
        return HearUntil([&] { return up ? vehicle->engine.RPM() >= rpm : vehicle->engine.RPM() <= rpm; },
                         10.0f);
    }
};

}  // namespace

TEST_F(EngineSound, LayersCrossFadeByRpmAndTheLoadLayersFollowTheThrottle) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // The energy checks below measure the whole mix, so music would be counted as engine sound.
    RadioOff();
    game::VehicleSound* sound = Sound();
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->engineAS.size(), 3u) << "the engine's three running layers";
    ASSERT_EQ(sound->engineLoadAS.size(), 2u);
    EXPECT_EQ(VolumeOf(sound->engineAS[0]), 0.0f) << "a stopped engine is silent";
    EXPECT_LT(EnergyOfLast(0.5f), 1e-7);

    ASSERT_TRUE(StartEngine());
    // The heard samples are gathered by Hear alone. Three seconds leave the last half second,
    // which the idle energy is taken from, free of the starter.
    Hear(3.0f);  // the starter's sound dies away
    EXPECT_FALSE(sound->startEngineAS->isPlaying());
    const float idle = vehicle->engine.RPM();
    EXPECT_GT(VolumeOf(sound->engineAS[0]), 0.3f) << "idle is the bottom layer at " << idle << " rpm";
    EXPECT_EQ(VolumeOf(sound->engineAS[2]), 0.0f) << "the top layer waits for high revs";
    EXPECT_LT(sound->throttleForEngineLoad, 0.05f);
    EXPECT_LT(VolumeOf(sound->engineLoadAS[0]), 0.05f) << "no load at idle";
    // At 720 rpm the layer plays at pitch 1, and at 600 rpm it would play at 0.83.
    EXPECT_NEAR(sound->engineAS[0]->pitch(), idle / 720.0f, 0.01f) << "pitch is rpm over the layer's own";
    const double idleEnergy = EnergyOfLast(0.5f);
    EXPECT_GT(idleEnergy, 1e-5) << "the idle is heard";

    ASSERT_TRUE(RevTo(1300.0f));
    // The layers cross-fade, so the two are compared with each other and not with fixed volumes.
    EXPECT_GT(VolumeOf(sound->engineAS[1]), VolumeOf(sound->engineAS[0]))
        << "the middle layer has taken over";
    EXPECT_GT(sound->throttleForEngineLoad, 0.5f);
    // The load is shared by two layers that fade with the speed as well. At 1300 rpm either may
    // carry it, so their sum is checked.
    EXPECT_GT(VolumeOf(sound->engineLoadAS[0]) + VolumeOf(sound->engineLoadAS[1]), 0.3f) << "under load";

    ASSERT_TRUE(RevTo(1800.0f));
    EXPECT_EQ(VolumeOf(sound->engineAS[0]), 0.0f) << "the idle layer has faded out";
    EXPECT_GT(VolumeOf(sound->engineAS[2]), 0.5f) << "the top layer is full";
    EXPECT_GT(VolumeOf(sound->engineLoadAS[1]), 0.5f);
    // The energy is a mean of squares: four times the energy is twice the amplitude.
    EXPECT_GT(EnergyOfLast(0.3f), 4.0 * idleEnergy) << "the revving engine is far louder than its idle";

    // Off the throttle the load fades over a few steps, not at once.
    input->held.throttleInput = 0.0f;
    // One frame only, to catch the smoothed load value just after the release. It must still be
    // above 0.5 here.
    Hear(kDt);
    const float justReleased = sound->throttleForEngineLoad;
    EXPECT_GT(justReleased, 0.5f);
    Hear(1.5f);
    // Measured against the value one frame after the release: from 0.8 it would have to fall below
    // 0.08.
    EXPECT_LT(sound->throttleForEngineLoad, 0.1f * justReleased);
}

TEST_F(EngineSound, TheEngineBrakeSoundsOnlyOffTheThrottleAndTheAirBrakeHissesWhenTheBrakeIsLetGo) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    // A source for a kind of engine brake that the engine lacks is null, so the pointers tell
    // which kind is fitted.
    ASSERT_NE(sound->engineJakeBrakeAS, nullptr) << "this engine has a jake brake";
    EXPECT_EQ(sound->exhaustBrakeLoopAS, nullptr) << "and no exhaust brake";
    ASSERT_TRUE(StartEngine());
    // Engaged before the revs go up, so that only the pressed throttle keeps it quiet on the way
    // to 1800 rpm.
    vehicle->engine.EngageBrakeEngine(true);
    ASSERT_TRUE(RevTo(1800.0f));
    EXPECT_FALSE(sound->engineJakeBrakeAS->isPlaying()) << "not while the throttle is down";
    // Off the throttle the revs fall against the brake.
    float loudest = 0.0f;
    input->held.throttleInput = 0.0f;
    // The condition also does the measuring. HearUntil calls it before each frame and once more at
    // the end, so the loudest moment is kept even if the brake is silent again when the wait is
    // over. The result of the wait is not used, as the volume is what counts.
    HearUntil(
        [&] {
            loudest = std::max(loudest, VolumeOf(sound->engineJakeBrakeAS));
            return vehicle->engine.RPM() < 900.0f;
        },
        6.0f);
    EXPECT_GT(loudest, 0.2f) << "the jake brake barks while the revs fall";

    // The service brake: a hard stop from 30 km/h, then the pedal is let go.
    vehicle->engine.EngageBrakeEngine(false);
    SelectForward();
    ASSERT_TRUE(AccelerateTo(30.0f));
    EXPECT_FALSE(sound->brakeAir->isPlaying());
    input->held.brakeInput = 1.0f;
    HearUntil([&] { return Speed() < 1.0f; }, 10.0f);
    Hear(0.5f);
    // Braking adds to this value, and it has to pass the medium limit for the release to be one of
    // the two clips accepted below.
    EXPECT_GT(sound->brakeAirReleaseValve, game::VehicleSound::kBrakeAirMedRelease)
        << "air used while braking";
    EXPECT_FALSE(sound->brakeAir->isPlaying()) << "held, the brake makes no release";
    input->held.brakeInput = 0.0f;
    // The hiss may come some frames after the pedal is released, so it is awaited for up to a
    // second. The assert after it is what fails if it does not come.
    HearUntil([&] { return sound->brakeAir->isPlaying(); }, 1.0f);
    ASSERT_TRUE(sound->brakeAir->isPlaying()) << "letting go of the brake lets the air out";
    const std::string clip = game::VehicleSound::ClipName(sound->brakeAir.get());
    EXPECT_TRUE(clip == "sfx_brake_air_med" || clip == "sfx_brake_air_max") << clip;
    // The release empties the store, so the next use of the brake counts from zero.
    EXPECT_EQ(sound->brakeAirReleaseValve, 0.0f);

    // A dab of the brake uses too little air to be heard.
    Hear(2.5f);
    // The wait above lets the first hiss end, as a clip still sounding would spoil the last check.
    // Then the pedal is pressed by a twentieth for a tenth of a second, too little to reach a
    // release.
    input->held.brakeInput = 0.05f;
    Hear(0.1f);
    input->held.brakeInput = 0.0f;
    Hear(0.5f);
    EXPECT_FALSE(sound->brakeAir->isPlaying());
}

TEST_F(EngineSound, TheHornBlowsWhileHeldAndLetsItsAirOut) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    RadioOff();
    game::VehicleSound* sound = Sound();
    // The call to HornSwitch is the press, and the flag on the input manager says that the button
    // is still down. Both are needed for the horn to keep blowing, so the flag is set before the
    // call.
    auto* buttons = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
    buttons->hornSwitch = true;
    sound->HornSwitch();
    Hear(0.5f);
    EXPECT_TRUE(sound->hornLoopAS->isPlaying());
    EXPECT_FALSE(sound->hornEndAS->isPlaying());
    EXPECT_GT(EnergyOfLast(0.3f), 1e-4) << "the horn is heard";
    // Only the flag changes. The horn notices it by itself in the next frames, stops the loop and
    // starts the release.
    buttons->hornSwitch = false;
    Hear(0.1f);
    EXPECT_FALSE(sound->hornLoopAS->isPlaying());
    EXPECT_TRUE(sound->hornEndAS->isPlaying()) << "the release";
    // Pressed again during the release: the release is cut and the horn blows again.
    buttons->hornSwitch = true;
    // No frame is stepped between this call and the checks, so the release is cut and the loop
    // restarted within the call itself.
    sound->HornSwitch();
    EXPECT_FALSE(sound->hornEndAS->isPlaying());
    EXPECT_TRUE(sound->hornLoopAS->isPlaying());
}

TEST_F(EngineSound, CrashesTakeFreeVoicesAndPickTheirSetByForce) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    // The upper limits belong to the softer set: 100 is still soft and 500 still medium, while 501
    // is hard.
    const struct {
        float force;
        const char* set;
    } cases[] = {{50.0f, "sfx_crash_soft"},
                 {100.0f, "sfx_crash_soft"},
                 {500.0f, "sfx_crash_med"},
                 {501.0f, "sfx_crash_hard"}};
    // No sound is mixed between the crashes, so the earlier voices are still busy and crash number
    // i lands on voice i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        sound->PlayCrashSound({}, cases[i].force);
        const std::string clip = game::VehicleSound::ClipName(sound->crashSoundAS[i].get());
        // Only the start of the name is compared, as a set can hold several clips.
        EXPECT_TRUE(clip.starts_with(cases[i].set)) << cases[i].force << ": " << clip;
        // The pitch is varied by at most 15 percent either way.
        EXPECT_GE(sound->crashSoundAS[i]->pitch(), 0.85f);
        EXPECT_LE(sound->crashSoundAS[i]->pitch(), 1.15f);
    }
    // A fifth while four still sound is not heard.
    const std::string first = game::VehicleSound::ClipName(sound->crashSoundAS[0].get());
    // A force of 900 would pick a hard clip, while voice 0 holds a soft one. If the fifth crash
    // took that voice over, its clip name would change.
    sound->PlayCrashSound({}, 900.0f);
    EXPECT_EQ(game::VehicleSound::ClipName(sound->crashSoundAS[0].get()), first);
    for (auto& voice : sound->crashSoundAS) EXPECT_TRUE(voice->isPlaying());
}

// Whether a voice is still free follows the mixer's clock, not the game's: a sound's draws taken
// from the simulation's stream would change the traffic and wear after them with the machine's load.
TEST_F(EngineSound, SoundDrawsLeaveTheSimulationsRandomStreamAlone) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    // A fixed seed gives the stream a known state. The whole state is compared at the end, so even
    // one draw from it by a sound would show.
    engine::Random::InitState(7);
    const engine::RandomState before = engine::Random::state();
    sound->PlayCrashSound({}, 600.0f);
    sound->PlayBrokeGlassSound(600.0f);
    // Ten times the truck's own threshold, so the hit is strong enough whatever the threshold is
    // set to.
    sound->PlaySuspensionHitFrontSound(game::Side::Left, 10.0f * sound->suspensionHitFrontTreshold);
    // The sounds must really have started, or an untouched random stream would prove nothing.
    EXPECT_TRUE(sound->crashSoundAS[0]->isPlaying());
    EXPECT_TRUE(sound->brokenGlassAS[0]->isPlaying());
    EXPECT_TRUE(sound->suspensionFrontHitL->isPlaying());
    EXPECT_EQ(engine::Random::state(), before);
}

// ---- The dashboard stereo ----

class Stereo : public TruckSound {
  protected:
    game::Cockpit* Dashboard() const { return vehicle->GetComponent<game::Cockpit>(); }
    // The ignition's first turn: the contact, not the starter.
    void ContactOn() {
        // This second is heard as well, so it counts in the song times that the tests work out.
        input->Press(Request::StartEngine);
        Hear(1.0f);
    }
};

TEST_F(Stereo, ResumesTheSongAtItsSecondWhenThePowerReturns) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    EXPECT_FALSE(Dashboard()->dashboard.isStereoOn) << "no power without the key";
    ContactOn();
    ASSERT_TRUE(Dashboard()->dashboard.isStereoOn);
    ASSERT_TRUE(sound->stereoMusicAS->isPlaying());
    EXPECT_EQ(sound->currentSong, 0);
    EXPECT_EQ(sound->currentSongName, "music_open_road");
    EXPECT_EQ(sound->currentBandName, "The Long Mile");
    Hear(3.0f);
    const float second = sound->currentSongTimeSeconds;
    // Four seconds have been heard since the key was pressed, one in ContactOn and three here. The
    // song lags behind them by its start delay and a little more, hence the wide tolerance.
    EXPECT_NEAR(second, 4.0f - 0.5f - game::VehicleSound::kStereoStartDelay, 0.3f) << "1.5 s after the power";
    EXPECT_GT(EnergyOfLast(0.5f), 1e-6) << "the song is heard";

    // Switched off by hand: the place is kept, the music stops.
    sound->StereoManualTurnOn();
    Hear(0.5f);
    EXPECT_FALSE(sound->stereoMusicAS->isPlaying());
    EXPECT_NEAR(sound->currentSongTimeSeconds, second, 0.1f);
    // Another full second, so that the half second measured next lies wholly after the music
    // stopped.
    Hear(1.0f);
    EXPECT_LT(EnergyOfLast(0.5f), 1e-8);

    // On again: the same song from the same second, 1.5 s later.
    sound->StereoManualTurnOn();
    Hear(0.1f);
    // During the delay the source already counts as playing, but its time does not move. That is
    // why the place is checked as well.
    EXPECT_TRUE(sound->stereoMusicAS->isPlaying());
    EXPECT_NEAR(sound->stereoMusicAS->time(), second, 0.15f) << "waiting at its place";
    Hear(1.0f);
    EXPECT_NEAR(sound->stereoMusicAS->time(), second, 0.15f) << "still within the delay";
    Hear(1.0f);
    // Since switching on, 0.1 + 1 + 1 = 2.1 s have been heard. Less the delay of 1.5 s, the song
    // has moved on by 0.6 s.
    EXPECT_NEAR(sound->stereoMusicAS->time(), second + 0.6f, 0.2f);
    EXPECT_EQ(sound->currentSong, 0);

    // The place goes into the truck's record.
    game::StereoSaveData record;
    sound->WriteStereo(record);
    EXPECT_EQ(record.currentSong, 0);
    EXPECT_NEAR(record.currentSongTime, sound->currentSongTimeSeconds, 1e-3f);
    // The seconds are cut, not rounded: 3.1 s reads 00:03. The fixed zero in front holds because
    // the song has played for less than ten seconds.
    EXPECT_EQ(sound->GetCurrentTimeFormatted(),
              "00:0" + std::to_string(static_cast<int>(sound->currentSongTimeSeconds)));
}

TEST_F(Stereo, StartsWhereTheRecordLeftItAndASavedPlaceOutsideTheSongsStartsTheFirst) {
    // The song and the second are judged apart. A song number outside the list falls back to the
    // first song at its start, even if the second was fine: 99 at 10 s gives song 0 at 0 s. A
    // second that is negative, past the end or not a number keeps the song and starts it from the
    // beginning.
    const struct {
        int song;
        float seconds;
        int expectedSong;
        float expectedSeconds;
    } cases[] = {
        {1, 127.0f, 1, 0.0f},  // beyond the second song's length: its start
        {2, 42.0f, 2, 42.0f},  // a place in the third song
        {99, 10.0f, 0, 0.0f},  // a song the stereo does not have
        {-3, 10.0f, 0, 0.0f}, {1, -5.0f, 1, 0.0f}, {1, std::numeric_limits<float>::quiet_NaN(), 1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.song) + " at " + std::to_string(c.seconds));
        ResetGround();
        // The audio is configured afresh for each new world, as in SetUp, and before the truck
        // with its sources is spawned.
        Listen();
        ASSERT_NE(Spawn(kTractor, 0.0f, 0.0f,
                        [&](game::TruckSaveData& record) {
                            // Written into the save record before the truck is built from it, so
                            // the stereo finds the place on its first start.
                            record.stereoData = std::make_shared<game::StereoSaveData>();
                            record.stereoData->currentSong = c.song;
                            record.stereoData->currentSongTime = c.seconds;
                        }),
                  nullptr);
        game::VehicleSound* sound = Sound();
        ContactOn();
        EXPECT_EQ(sound->currentSong, c.expectedSong);
        // ContactOn has let one second pass, which is still within the start delay, so the song
        // waits at exactly the place it was given.
        EXPECT_NEAR(sound->stereoMusicAS->time(), c.expectedSeconds, 0.05f);
        EXPECT_TRUE(sound->stereoMusicAS->isPlaying());
    }
}

// A song decoded as it starts stalled the drive for a third of a second: the truck's set-up starts
// decoding them all in the background, and every song the stereo plays is the reference's own clip.
TEST_F(Stereo, TheSongsAreDecodedWithTheTruckAndPlayedFromTheirReferences) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    const game::GameSounds* sounds = game::SoundClips::Sounds();
    ASSERT_NE(sounds, nullptr);
    ASSERT_GE(sounds->stereoMusicAC.size(), 2u);
    for (const auto& song : sounds->stereoMusicAC) {
        const std::shared_ptr<engine::AudioClip> clip = game::SoundClips::Take(song);
        ASSERT_NE(clip, nullptr);
        // The same clip object, not an equal one: taking the song hands out the reference's own
        // clip.
        EXPECT_EQ(clip.get(), song.clip());
        EXPECT_GT(clip->length(), 10.0f);
    }
    ContactOn();
    // Each turn checks the song now chosen and then moves on. No frame is stepped in between, so
    // PlayNextSong changes the song number and the clip at once. After the last turn the number
    // has wrapped round to 0.
    for (int i = 0; i < static_cast<int>(sounds->stereoMusicAC.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sound->currentSong, i);
        EXPECT_EQ(sound->stereoMusicAS->clip().get(), sounds->stereoMusicAC[static_cast<size_t>(i)].clip());
        sound->PlayNextSong();
    }
    EXPECT_EQ(sound->currentSong, 0) << "after the last song the first";
}

TEST_F(Stereo, VolumeStepsStayWithinTheirRangeAndNeedPower) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    // Set directly, so the unchanged value can be compared exactly.
    sound->stereoVol = 0.5f;
    sound->StereoVolumeUp();
    EXPECT_EQ(sound->stereoVol, 0.5f) << "no power, no change";
    ContactOn();
    // Close enough to the end for a step to reach past it: the result is exactly 1, and in the
    // same way exactly 0 from 0.05.
    sound->stereoVol = 0.95f;
    sound->StereoVolumeUp();
    EXPECT_EQ(sound->stereoVol, 1.0f);
    sound->stereoVol = 0.05f;
    sound->StereoVolumeDown();
    EXPECT_EQ(sound->stereoVol, 0.0f);
    // The new volume is passed on to the source as the frames run, so a short stretch is heard
    // before it is read.
    Hear(0.1f);
    EXPECT_EQ(sound->stereoMusicAS->volume(), 0.0f);
}

TEST_F(EngineSound, AnEngineSwapLeavesOnlyTheNewEnginesSourcesAndItsKindOfEngineBrake) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    game::VehicleSound* sound = Sound();
    // The first swap goes to an engine with an exhaust brake and the second to one with a jake
    // brake, so each kind of brake has to appear and to go again.
    const struct {
        const char* engine;
        bool exhaustBrake;
    } swaps[] = {{"Engine_Tessaro_TS11_380", true}, {"Engine_Kordane_KD13_420", false}};
    for (const auto& swap : swaps) {
        SCOPED_TRACE(swap.engine);
        const game::EngineSpecs* specs = game::DataCatalogue::Find<game::EngineSpecs>(swap.engine);
        ASSERT_NE(specs, nullptr);
        vehicle->PutEngine(specs, engine::Vector3::zero());
        Hear(kDt);
        EXPECT_EQ(sound->exhaustBrakeLoopAS != nullptr, swap.exhaustBrake);
        EXPECT_EQ(sound->exhaustBrakeEndAS != nullptr, swap.exhaustBrake);
        EXPECT_EQ(sound->engineJakeBrakeAS != nullptr, !swap.exhaustBrake);
        // The children are compared as a whole list, in order. A source left over from the engine
        // before, a double one or numbering that carries on from the old engine would all show.
        std::vector<std::string> names;
        engine::Transform* container = sound->engineASContainer->transform();
        for (int i = 0; i < container->childCount(); ++i)
            names.push_back(container->GetChild(i)->gameObject()->name());
        const std::vector<std::string> brake =
            swap.exhaustBrake ? std::vector<std::string>{"EngineExhausBrakeLoop", "EngineExhaustBrakeEnd"}
                              : std::vector<std::string>{"EngineJakeBrake"};
        std::vector<std::string> expected = {"Engine0",     "Engine1",       "Engine2",         "EngineLoad0",
                                             "EngineLoad1", "EngineBroken0", "EngineRetention", "Start",
                                             "Stop",        "StartLowBatt"};
        // The brake's sources are created between the starter sounds and the last one, so they are
        // inserted at that point.
        expected.insert(expected.end(), brake.begin(), brake.end());
        expected.push_back("PenteNaTurbina");
        EXPECT_EQ(names, expected) << "the new engine's sources alone, numbered from 0";
    }
}

TEST_F(EngineSound, TheExhaustBrakeLoopsAndItsValveBlowsOffEveryFewSeconds) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    RadioOff();
    game::VehicleSound* sound = Sound();
    // The tractor's own engine has a jake brake, so it is exchanged before the start for one with
    // an exhaust brake.
    vehicle->PutEngine(game::DataCatalogue::Find<game::EngineSpecs>("Engine_Tessaro_TS11_380"),
                       engine::Vector3::zero());
    ASSERT_TRUE(StartEngine());
    vehicle->engine.EngageBrakeEngine(true);
    ASSERT_TRUE(RevTo(1900.0f));
    // The loop and the valve need not sound in the same frame, so each is remembered once it has
    // been heard.
    bool looped = false, blew = false;
    input->held.throttleInput = 0.0f;
    // As the revs fall, the condition samples both sources before each frame. It ends below 800
    // rpm or after eight seconds, and the two flags decide the test, not the way the wait ended.
    HearUntil(
        [&] {
            looped = looped || VolumeOf(sound->exhaustBrakeLoopAS) > 0.1f;
            blew = blew || sound->exhaustBrakeEndAS->isPlaying();
            return vehicle->engine.RPM() < 800.0f;
        },
        8.0f);
    EXPECT_TRUE(looped) << "the brake's roar while the revs fall";
    EXPECT_TRUE(blew) << "the release valve lets the pressure out";
}
