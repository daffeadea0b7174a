// The cab's music player on a truck of the test ground: the player's own folder of Ogg, WAV and FLAC
// files (one broken) on USB, the built-in songs on CD, its screen, the power it needs, and its face
// in the cab with the buttons and keys.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameSounds.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/StereoFace.h"
#include "game/presentation/StereoMP3.h"
#include "tests/game/presentation/TruckSoundFixture.h"

namespace {

// Plays built-in songs and real audio files through the cab's music player, then checks what is
// heard, what the labels say and which state is kept. WriteTone makes tagged test tones,
// CabMusicPlayer ties a player to a spawned truck, and CabStereoFace adds the face with its
// buttons and scripted keys. A test normally sets the folder if it needs one, turns the contact on
// and only then presses power, since the player refuses to start without current. Hear lets time
// pass and records the sound, and EnergyOfLast measures the end of that recording.
void WriteTone(const std::string& path, int format, float hz, const char* title) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT returns from this function only, and the caller goes on. With a null handle,
    // sf_strerror reports why the last open failed.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The title is set before any samples are written, so it goes into the header, where Ogg and
    // FLAC keep their tags.
    if (title) sf_set_string(file, SF_STR_TITLE, title);
    // Four seconds of mono, longer than a test listens to one track, so a song does not end by
    // itself in the middle of a check.
    std::vector<float> s(48000 * 4);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 48000.0f);
    sf_write_float(file, s.data(), static_cast<sf_count_t>(s.size()));
    // Closing writes out what is still buffered and completes the file; before that it may not be
    // readable.
    sf_close(file);
}

class CabMusicPlayer : public TruckSound {
  protected:
    void SetUp() override {
        TruckSound::SetUp();
        ASSERT_NE(Spawn("Kordane_K420"), nullptr);
        // The dashboard's own radio is switched off by hand, so only this player is heard.
        Sound()->StereoManualTurnOn();
        // This Init runs before the player has a vehicle. The face needs one, so CabStereoFace
        // calls Init a second time.
        stereo = engine::GameObject::Create("StereoMP3")->AddComponent<game::StereoMP3>();
        stereo->Init();
        stereo->vehicle = engine::Ref<game::Vehicle>(vehicle);
    }
    std::string MusicFolder(bool withFiles) {
        // The folder carries the running test's name, so tests do not see each other's files.
        // HV_TEST_TMP has to be set, because a path cannot be built from a null pointer.
        const auto dir = std::filesystem::path(std::getenv("HV_TEST_TMP")) / "music" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run are removed, or the empty folder would not be empty.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (withFiles) {
            // The leading numbers put the names in the order in which the tests expect the songs.
            WriteTone((dir / "1 Highway.wav").string(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 440.0f, "Highway");
            // Has the right extension and the FLAC marker but no stream behind it, so it is only
            // found to be broken when it is opened.
            std::ofstream(dir / "2 Cut short.flac") << "fLaC but nothing more";
            WriteTone((dir / "3 Valley.flac").string(), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 550.0f, "Valley");
            WriteTone((dir / "4 Summit.ogg").string(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 660.0f, "Summit");
        }
        return dir.string();
    }
    // Presses the start key and lets a second pass, so the truck has current before the player is
    // switched on.
    void ContactOn() {
        input->Press(Request::StartEngine);
        Hear(1.0f);
    }

    game::StereoMP3* stereo = nullptr;
};

}  // namespace

TEST_F(CabMusicPlayer, PlaysThePlayersFolderOnUsbAndSkipsABrokenFile) {
    stereo->simplePlayer->SetFolderPaths({MusicFolder(true)});
    ContactOn();
    stereo->PowerSwitch();
    ASSERT_TRUE(stereo->isOn);
    EXPECT_EQ(stereo->source, game::StereoSource::CD) << "it starts on the built-in songs";
    Hear(2.0f);
    EXPECT_EQ(stereo->status, game::StereoStatus::Playing);
    EXPECT_TRUE(stereo->cdAudioSource->isPlaying());
    EXPECT_EQ(stereo->labelSource, "CD") << "the source shows for the first 4 s";

    stereo->SourceSwitch();
    EXPECT_EQ(stereo->source, game::StereoSource::USB_IPOD);
    EXPECT_FALSE(stereo->cdAudioSource->isPlaying());
    Hear(0.3f);
    EXPECT_EQ(stereo->labelSource, "USB_IPOD");
    EXPECT_TRUE(stereo->simplePlayer->isAudioPlaying());
    // The window of 0.2 s lies inside the 0.3 s since the switch, so the CD's sound cannot pass
    // for the file's.
    EXPECT_GT(EnergyOfLast(0.2f), 1e-5) << "the player's WAV is heard";
    Hear(2.0f);
    // By now 2.3 s of the four-second tone have played, so this is still the first file.
    EXPECT_EQ(stereo->labelTitle, "Highway");

    stereo->NextButton();
    Hear(0.3f);
    EXPECT_EQ(stereo->labelTitle, "Valley") << "the broken FLAC is passed over";
    // Four files in the folder, three records: the broken one is dropped from the list, not merely
    // skipped.
    EXPECT_EQ(stereo->simplePlayer->records().size(), 3u);
    EXPECT_GT(EnergyOfLast(0.2f), 1e-5);
    stereo->NextButton();
    Hear(0.3f);
    EXPECT_EQ(stereo->labelTitle, "Summit") << "the Ogg";
    EXPECT_GT(EnergyOfLast(0.2f), 1e-5);

    stereo->PlayPauseButton();
    EXPECT_EQ(stereo->status, game::StereoStatus::Paused);
    Hear(0.3f);
    // Only the last 0.2 s of the 0.3 s count, which leaves out the moment of the pause itself.
    EXPECT_LT(EnergyOfLast(0.2f), 1e-8);
    stereo->PlayPauseButton();
    EXPECT_EQ(stereo->status, game::StereoStatus::Playing);
}

TEST_F(CabMusicPlayer, AnEmptyFolderShowsNoDataAndTheVolumeShowsInTenths) {
    stereo->simplePlayer->SetFolderPaths({MusicFolder(false)});
    ContactOn();
    stereo->PowerSwitch();
    stereo->SourceSwitch();
    Hear(1.0f);
    EXPECT_EQ(stereo->labelSource, "USB_IPOD");
    // Together with the first second this is 4.5 s, past the 4 s for which the source name shows.
    Hear(3.5f);
    EXPECT_EQ(stereo->labelSource, "NO DATA");
    EXPECT_TRUE(stereo->labelTitle.empty());
    stereo->NextButton();
    EXPECT_FALSE(stereo->simplePlayer->isAudioPlaying());

    stereo->volume = 0.95f;
    stereo->VolumeUpButton();
    // A press changes the volume by 0.1, so 0.95 would become 1.05; it is held at exactly 1, shown
    // as 10.
    EXPECT_EQ(stereo->volume, 1.0f);
    Hear(0.1f);
    EXPECT_EQ(stereo->labelSource, "VOLUME: 10");
    stereo->volume = 0.05f;
    // The lower end works alike: 0.05 - 0.1 is held at 0.
    stereo->VolumeDownButton();
    Hear(0.1f);
    EXPECT_EQ(stereo->labelSource, "VOLUME: 0");
    Hear(2.1f);
    EXPECT_EQ(stereo->labelSource, "NO DATA") << "back to the track after 2 s";
}

TEST_F(CabMusicPlayer, NeedsTheIgnitionAndTurnsOffWithIt) {
    engine::LogCapture capture;
    // The contact is still off, so the press changes nothing but the log. The next button then
    // logs that the player is off, a different message.
    stereo->PowerSwitch();
    EXPECT_FALSE(stereo->isOn);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "[StereoMP3] El Stereo no tiene corriente."), 1);
    stereo->NextButton();
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "[StereoMP3] El Stereo esta apagado."), 1);

    ContactOn();
    stereo->PowerSwitch();
    ASSERT_TRUE(stereo->isOn);
    // CD: next wraps from the last song to the first, previous stays at the first.
    for (int i = 0; i < stereo->cdQtyTracks; ++i) stereo->NextButton();
    EXPECT_EQ(stereo->cdCurrentTrack, 0);
    stereo->PrevButton();
    EXPECT_EQ(stereo->cdCurrentTrack, 0);

    // Lowers the battery directly while the ignition stays on, so it is the missing tension that
    // switches the player off.
    vehicle->battery.tension = 12.0f;
    Hear(kDt);
    EXPECT_FALSE(stereo->isOn) << "off within a physics step";
    EXPECT_EQ(stereo->status, game::StereoStatus::Stopped);
    vehicle->battery.tension = 24.0f;
    Hear(0.5f);
    EXPECT_FALSE(stereo->isOn) << "power back does not turn it on by itself";
}

// ---- The face in the cab ----

namespace {

class CabStereoFace : public CabMusicPlayer {
  protected:
    void SetUp() override {
        CabMusicPlayer::SetUp();
        // The player set up for this truck builds its face over the stack's screen glass.
        stereo->Init();
        face = stereo->face.get();
        ASSERT_NE(face, nullptr);
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(keys);
    }
    // Fires the button's event directly, without a pointer. The player changes at once, but the
    // screen text needs a Hear before it is read.
    void Click(game::StereoFace::Control c) { face->buttons[static_cast<size_t>(c)]->onClick.Invoke(); }
    // Schedules the press for the coming frame and the release for the one after, with a step run
    // for each, so the same key can be pressed again later.
    void Key(engine::KeyCode key) {
        keys->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        Hear(kDt);
        keys->AtFrame(engine::Time::frameCount() + 1).KeyUp(key);
        Hear(kDt);
    }
    // Index 0 is the badge and 1 to 3 are the lines from top to bottom; other values would read
    // outside the array.
    std::string Line(int i) const {
        const engine::Ref<engine::Text>* lines[] = {&face->badge, &face->lineTop, &face->lineMiddle,
                                                    &face->lineBottom};
        return (*lines[i])->text();
    }
    game::Cockpit& Cockpit() const { return *vehicle->GetComponent<game::Cockpit>(); }

    game::StereoFace* face = nullptr;
    std::shared_ptr<engine::ScriptedInput> keys;
};

}  // namespace

TEST_F(CabStereoFace, TheButtonsChangeTheSongAndTheVolumeAndTheScreenFollows) {
    // With a single song, Next would wrap to track 0 and the check for track 1 could not hold.
    ASSERT_GE(stereo->cdQtyTracks, 2);
    // A clip name loses its music_ prefix, its underscores become spaces and its words get
    // capitals.
    EXPECT_EQ(game::StereoFace::DisplayTitle("music_night_shift"), "Night Shift");
    ContactOn();
    EXPECT_TRUE(face->ScreenText().empty()) << "dark with the player off and the radio switched off";
    Click(game::StereoFace::Control::Power);
    ASSERT_TRUE(stereo->isOn);
    Hear(0.2f);
    EXPECT_EQ(Line(0), "CD");
    EXPECT_EQ(Line(2), "CD") << "the source shows first";
    // In all 4.7 s since power on, so the middle line has gone from the source to the song title.
    Hear(4.5f);
    const std::string first = Line(2);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, game::StereoFace::DisplayTitle(stereo->labelTitle));
    EXPECT_FALSE(Line(1).empty()) << "the band";
    EXPECT_GT(EnergyOfLast(0.5f), 1e-6) << "the first song is heard";

    Click(game::StereoFace::Control::Next);
    EXPECT_EQ(stereo->cdCurrentTrack, 1);
    Hear(0.2f);
    EXPECT_NE(Line(2), first);
    EXPECT_EQ(Line(2), game::StereoFace::DisplayTitle(stereo->labelTitle));
    // Leaves time for the pause between songs, so that the last 0.5 s hold music.
    Hear(2.0f);
    const double loud = EnergyOfLast(0.5f);
    EXPECT_GT(loud, 1e-6) << "the next song starts after its pause";

    for (int i = 0; i < 4; ++i) Click(game::StereoFace::Control::VolumeDown);
    // Four steps of 0.1 down from the starting 0.5.
    EXPECT_NEAR(stereo->volume, 0.1f, 1e-4f);
    Hear(0.1f);
    EXPECT_EQ(Line(2), "VOLUME: 1");
    EXPECT_NEAR(face->volumeBar->value(), 0.1f, 1e-4f);
    Hear(0.5f);
    // A fifth of the amplitude would be 1/25 of the energy; the bound of a quarter leaves room for
    // louder and softer passages in the song.
    EXPECT_LT(EnergyOfLast(0.4f), loud * 0.25) << "a fifth of the volume is heard much softer";

    Click(game::StereoFace::Control::Previous);
    EXPECT_EQ(stereo->cdCurrentTrack, 0);
    // Longer than the 2 s for which the volume text holds the line, so the title can be compared.
    Hear(2.3f);
    EXPECT_EQ(Line(2), first);

    Click(game::StereoFace::Control::Power);
    EXPECT_FALSE(stereo->isOn);
    Hear(0.1f);
    EXPECT_TRUE(face->ScreenText().empty());
}

TEST_F(CabStereoFace, TheKeysPressTheButtonsAndTheRadioShowsWhileThePlayerIsOff) {
    ContactOn();
    Key(engine::KeyCode::F6);
    ASSERT_TRUE(stereo->isOn) << "F6 is the power button";
    Key(engine::KeyCode::RightBracket);
    EXPECT_EQ(stereo->cdCurrentTrack, 1);
    Key(engine::KeyCode::Equals);
    // One step up from the starting 0.5.
    EXPECT_NEAR(stereo->volume, 0.6f, 1e-4f);
    Key(engine::KeyCode::F8);
    EXPECT_EQ(stereo->source, game::StereoSource::USB_IPOD);
    // The badge shortens the source name, which labelSource gives as USB_IPOD.
    EXPECT_EQ(Line(0), "USB");
    Key(engine::KeyCode::F6);
    ASSERT_FALSE(stereo->isOn);

    // The radio comes back on its own button; its song, band and time show, and the volume keys work it.
    Key(engine::KeyCode::F7);
    Hear(2.5f);
    EXPECT_EQ(Line(0), "RADIO");
    EXPECT_EQ(Line(2), game::StereoFace::DisplayTitle(Sound()->currentSongName));
    EXPECT_FALSE(Line(2).empty());
    EXPECT_EQ(Line(1), Sound()->currentSongTimeText);
    // Read beforehand, because the radio's starting volume is not set here; the expected value
    // stops at 0 in case it was below one step.
    const float before = Sound()->stereoVol;
    Key(engine::KeyCode::Minus);
    EXPECT_NEAR(Sound()->stereoVol, std::max(0.0f, before - 0.1f), 1e-4f);

    // Turning the player on silences the radio, and turning it off gives it back.
    Key(engine::KeyCode::F6);
    Hear(0.1f);
    // The radio is still switched on by its own button; the dashboard flag goes false while the
    // player has the speakers and returns when F6 turns it off.
    EXPECT_FALSE(Cockpit().dashboard.isStereoOn);
    Key(engine::KeyCode::F6);
    Hear(0.2f);
    EXPECT_TRUE(Cockpit().dashboard.isStereoOn);
}
