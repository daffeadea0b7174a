// The folder music player on the player's own files: the four formats a music folder holds, tags
// read from the files, a broken file skipped, and what lies outside the folder (its sub-folders,
// where links lead) left alone.

#include <sndfile.h>

#include <fstream>

#include "AudioFixture.h"
#include "engine/audio/FolderMusicPlayer.h"
#include "engine/core/PlayerLoop.h"

namespace engine::testing {

namespace {

// A tone written by libsndfile in `format`, with tags where given.
void WriteTone(const std::string& path, int format, float hz, float seconds, const char* artist = nullptr,
               const char* title = nullptr) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal assertion leaves only this function, so the caller goes on without the file. With no
    // handle to ask, sf_strerror(nullptr) tells why the last open failed.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Tags go in before the samples, because some formats store them in a header ahead of the
    // audio.
    if (artist) sf_set_string(file, SF_STR_ARTIST, artist);
    if (title) sf_set_string(file, SF_STR_TITLE, title);
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    sf_write_float(file, s.data(), static_cast<sf_count_t>(s.size()));
    // Closing writes what the encoder still holds and completes the header, so the file is not
    // ready to be read before this.
    sf_close(file);
}

// A music folder with one file per case and a player pointed at it. The tones differ in frequency,
// so a test can tell from the sound alone which file is playing, whatever the player reports.
class FolderMusicPlayerTest : public LoopbackAudioTest {
  protected:
    void SetUp() override {
        // Comes first, because it resets the modules and opens the loopback output that the player
        // created below will use.
        LoopbackAudioTest::SetUp();
        folder = TempDir("music");
        WriteTone(folder + "/01 Open Road.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 440.0f, 0.5f,
                  "The Long Mile", "Open Road");
        // Bytes with a music file's name: a download that broke off.
        std::ofstream(folder + "/02 Broken.ogg") << "OggS this is not a stream";
        WriteTone(folder + "/03 Dust.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 660.0f, 0.5f, "Gravel Choir",
                  "Dust");
        // Written without tags, so its title has to come from the file name.
        WriteTone(folder + "/04 Night.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 880.0f, 0.5f);
        // The upper-case extension is deliberate: a file has to be recognised whatever the case of
        // its ending.
        WriteTone(folder + "/05 Highway.MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 550.0f, 0.5f,
                  "Mile Marker", "Highway");
        std::ofstream(folder + "/cover.txt") << "not music";
        // A sub-folder is not read: the folder's README says so.
        std::filesystem::create_directory(folder + "/Live");
        WriteTone(folder + "/Live/06 Encore.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 350.0f, 0.2f);
        player = GameObject::Create("Turntable")->AddComponent<FolderMusicPlayer>();
        // Set after the files are written, so the folder is complete when the player reads it.
        player->SetFolderPaths({folder});
    }

    // Frames of the game with the output mixed as it goes; the right channel of what was heard.
    std::vector<float> Play(float seconds) {
        std::vector<float> heard;
        // Adding 0.5 rounds to the nearest count. A quotient such as 14.999 for 0.3 / 0.02 would
        // otherwise be cut to 14 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            PlayerLoop::RunFrame(0.02f);
            // Frames do not mix sound in this fixture, so the same 0.02 s is rendered by hand.
            // Game time and sound then stay level, and the player sees a track end in the frame
            // after it ran out.
            const std::vector<float> frame = Render(0.02f);
            for (size_t k = 1; k < frame.size(); k += 2) heard.push_back(frame[k]);
        }
        return heard;
    }

    std::string folder;
    FolderMusicPlayer* player = nullptr;
};

}  // namespace

TEST_F(FolderMusicPlayerTest, PlaysTheFolderInOrderAndSkipsABrokenFile) {
    // The broken file is still counted, as the list goes by file names. It drops out only when its
    // turn comes and it cannot be opened.
    ASSERT_EQ(player->records().size(), 5u) << "the folder's music files, not the text nor the sub-folder";
    player->Play();
    ASSERT_NE(player->record(), nullptr);
    EXPECT_EQ(player->record()->artist, "The Long Mile") << "tags come from the file";
    EXPECT_EQ(player->record()->title, "Open Road");
    EXPECT_TRUE(player->isAudioPlaying());
    EXPECT_NEAR(ZeroCrossingFrequency(Play(0.3f)), 440.0, 15.0) << "the WAV";

    // At its end the broken file is passed over for the FLAC.
    const std::vector<float> after = Play(0.5f);
    ASSERT_NE(player->record(), nullptr);
    EXPECT_EQ(player->record()->title, "Dust");
    EXPECT_EQ(player->records().size(), 4u) << "the broken file is dropped from the list";
    // Only the last 0.2 s are measured. The FLAC starts about 0.2 s into the 0.5 s, which leaves
    // 0.1 s between the change and the part examined.
    EXPECT_NEAR(ZeroCrossingFrequency({after.end() - kRate / 5, after.end()}), 660.0, 20.0) << "the FLAC";

    player->Next();
    EXPECT_EQ(player->record()->title, "04 Night") << "untagged: its file name";
    EXPECT_NEAR(ZeroCrossingFrequency(Play(0.3f)), 880.0, 25.0) << "the Ogg Vorbis";
    player->Next();
    EXPECT_EQ(player->record()->artist, "Mile Marker");
    EXPECT_EQ(player->record()->title, "Highway");
    EXPECT_NEAR(ZeroCrossingFrequency(Play(0.3f)), 550.0, 20.0) << "the MP3";
    player->Next();
    EXPECT_EQ(player->record()->title, "Open Road") << "round again after the last";
    // Going back from the first track wraps to the last one.
    player->Previous();
    EXPECT_EQ(player->record()->title, "Highway");
}

TEST_F(FolderMusicPlayerTest, PauseKeepsItsPlaceStopStartsOverAndVolumeIsHeard) {
    player->Play();
    Play(0.2f);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isAudioPlaying());
    EXPECT_LT(Energy(Play(0.1f)), 1e-8) << "silent while paused";
    // Read after 0.1 s of paused frames, so it also shows that the position stood still.
    const float place = player->source()->time();
    EXPECT_GT(place, 0.15f);
    player->Play();
    EXPECT_FALSE(player->isPaused());
    EXPECT_NEAR(player->source()->time(), place, 0.03f) << "play after pause goes on";

    Play(0.02f);
    // From the 0.2 s already played, these four stretches reach about 0.4 s. The track lasts 0.5
    // s, so neither measurement runs into its end.
    const double loud = Energy(Play(0.08f));
    player->SetVolume(0.25f);
    Play(0.02f);  // OpenAL eases a change of gain over one mix
    const double soft = Energy(Play(0.08f));
    // Energy goes with the square of the volume: a quarter of the level leaves a sixteenth,
    // 0.0625.
    EXPECT_NEAR(soft / loud, 0.25 * 0.25, 0.02);
    // Volumes above 1 are held at 1.
    player->SetVolume(7.0f);
    EXPECT_EQ(player->volume(), 1.0f);

    player->Stop();
    EXPECT_FALSE(player->isAudioPlaying());
    player->Play();
    EXPECT_LT(player->source()->time(), 0.05f) << "after a stop, from the start";
}

TEST_F(FolderMusicPlayerTest, EmptyMissingAndAllBrokenFoldersPlayNothing) {
    const std::string empty = TempDir("empty");
    std::ofstream(empty + "/only.wav") << "RIFF broken";
    // One player goes through all the cases, so each new list must replace the previous one,
    // beginning with the tracks found in SetUp. Among the cases are no folder at all, a folder
    // that does not exist and one whose only track cannot be decoded.
    for (const std::vector<std::string>& folders :
         {std::vector<std::string>{}, {empty + "/none"}, {empty}, {std::string()}}) {
        player->SetFolderPaths(folders);
        player->Play();
        EXPECT_EQ(player->record(), nullptr);
        EXPECT_FALSE(player->isAudioPlaying());
        // With no tracks there is nothing to wrap round to, and stepping either way must leave the
        // player without a record.
        player->Next();
        player->Previous();
        EXPECT_EQ(player->record(), nullptr);
    }
}

TEST_F(FolderMusicPlayerTest, LinksOutOfTheFolderAreNotFollowed) {
    const std::string outside = TempDir("outside");
    // A sound file that would play if it were listed, so the empty list below is due to the links
    // and not to the content.
    WriteTone(outside + "/secret.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 300.0f, 0.2f);
    const std::string linked = TempDir("linked");
    // One link to a file and one to a directory, since a folder scan can meet either.
    std::filesystem::create_symlink(outside + "/secret.wav", linked + "/song.wav");
    std::filesystem::create_directory_symlink(outside, linked + "/album");
    player->SetFolderPaths({linked});
    EXPECT_TRUE(player->records().empty());
}

}  // namespace engine::testing
