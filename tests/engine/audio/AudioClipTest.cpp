/*
 * Checks clips decoded from files or built from samples: their format, length and data, and what
 * comes back when decoding fails. WriteFile makes real files through libsndfile, so what was
 * written is known and can be compared with what AudioClip reports. A failed load gives an empty
 * clip and never null, and playing that clip must start no voice.
 */
#include "AudioFixture.h"

#include <sndfile.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {
namespace {

using AudioClipTest = LoopbackAudioTest;

// Writes `frames` frames of a 440 Hz tone in every channel.
bool WriteFile(const std::string& path, int format, int channels, int rate, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // libsndfile gives null when the path or the combination of format, channels and rate cannot
    // be opened.
    if (!f) return false;
    std::vector<float> data(static_cast<size_t>(frames * channels));
    // Samples are interleaved: in a stereo file, channel 1 of frame 3 lands at 3 * 2 + 1 = 7.
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = 0.5f * std::sin(6.2831853f * 440.0f * i / rate);
    }
    // This call counts frames, not single samples; passing the size of the vector would read past
    // its end for more than one channel.
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
    return true;
}

TEST_F(AudioClipTest, DecodesWavOggAndFlac) {
    const std::string dir = TempDir("formats");
    struct Case {
        const char* file;
        int format, channels, rate, frames;
    };
    // Rates and frame counts differ so that a mix-up of the two, or of frames and samples, shows
    // in the length: 12000 frames at 48000 last 0.25 s, however many channels there are.
    const Case cases[] = {
        {"pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 22050},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 12000},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 44100},
        {"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 32000, 16000},
        {"surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 48000, 4800},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.file;
        ASSERT_TRUE(WriteFile(path, c.format, c.channels, c.rate, c.frames)) << c.file;
        std::string error;
        auto clip = AudioClip::Load(path, &error);
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
        EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(clip->channels(), std::min(c.channels, 2));  // more channels fold to stereo
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.rate, 1e-4f);
        // Sized by the clip's channels, not the file's: the six-channel file comes back as stereo,
        // so 64 frames are 128 values.
        std::vector<float> probe(static_cast<size_t>(clip->channels()) * 64);
        // Read from the middle, so every case has 64 frames left; the shortest starts at 2400 of
        // 4800.
        ASSERT_TRUE(clip->GetData(probe, c.frames / 2));
        float peak = 0;
        // 64 frames always cover a crest of the tone: at 48000 Hz half a period of 440 Hz is about
        // 55 frames, and fewer at lower rates. The tolerance leaves room for lossy Vorbis.
        for (float v : probe) peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, 0.5f, 0.05f);
    }
}

TEST_F(AudioClipTest, BrokenFileGivesAClearErrorAndAnEmptyClip) {
    const std::string dir = TempDir("broken");
    std::ofstream(dir + "/garbage.wav") << "this is not a sound file at all";
    // A real header whose data was cut off after the header.
    ASSERT_TRUE(WriteFile(dir + "/cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 48000));
    // The header still announces 96000 bytes of samples, 48000 frames of two bytes, but none
    // follow.
    std::filesystem::resize_file(dir + "/cut.wav", 44);

    // The last name is never written, so a missing file is held to the same result as a damaged
    // one.
    for (const char* name : {"garbage.wav", "cut.wav", "missing.ogg"}) {
        SCOPED_TRACE(name);
        LogCapture capture;
        // No error string is passed here; the failure must still reach the log, once and with the
        // full path.
        auto clip = AudioClip::Load(dir + "/" + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
        EXPECT_TRUE(clip->empty());
        EXPECT_FLOAT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(capture.Count(LogLevel::Error, std::string("Cannot load \"") + dir + "/" + name), 1);

        // The game goes on: playing it is silence.
        auto* source = MakeSource("s", clip);
        // Both ways of starting a sound are tried, since each must refuse an empty clip by itself.
        source->Play();
        EXPECT_FALSE(source->isPlaying());
        source->PlayOneShot(clip);
        EXPECT_EQ(AudioEngine::activeVoices(), 0);
    }
}

// A file decoded ahead on its own thread loads as it would have: the same samples, the same error
// and warning on the loading thread; it is taken once, and a second load decodes the file anew.
TEST_F(AudioClipTest, AFileDecodedAheadLoadsAsItWouldHave) {
    const std::string dir = TempDir("ahead");
    ASSERT_TRUE(WriteFile(dir + "/tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 44100));
    std::ofstream(dir + "/garbage.wav") << "this is not a sound file at all";
    for (const char* name : {"tone.ogg", "garbage.wav", "missing.ogg"}) {
        SCOPED_TRACE(name);
        const std::string path = dir + "/" + name;
        std::string plainError, aheadError;
        // Loaded before any DecodeAhead call, so this is the ordinary path that the other is
        // measured against.
        const auto plain = AudioClip::Load(path, &plainError);
        AudioClip::DecodeAhead(path);
        AudioClip::DecodeAhead(path);  // a second request while the first runs changes nothing
        // Takes the result of the request above. Nothing waits for the thread here, so Load must
        // give the right clip whether or not decoding has finished.
        const auto ahead = AudioClip::Load(path, &aheadError);
        EXPECT_EQ(ahead->loadState(), plain->loadState());
        EXPECT_EQ(aheadError, plainError);
        // Fatal on purpose: both buffers below are sized from the plain clip, so a different count
        // would make the comparison meaningless.
        ASSERT_EQ(ahead->samples(), plain->samples());
        EXPECT_EQ(ahead->channels(), plain->channels());
        EXPECT_EQ(ahead->frequency(), plain->frequency());
        // The two failing files have no samples; their state and error text were compared above.
        if (plain->empty()) continue;
        std::vector<float> a(static_cast<size_t>(plain->samples() * plain->channels()));
        std::vector<float> b(a.size());
        ASSERT_TRUE(plain->GetData(a, 0));
        ASSERT_TRUE(ahead->GetData(b, 0));
        // Exact equality is meant: the same bytes decoded on another thread may not differ even by
        // rounding.
        EXPECT_EQ(a, b);
        // The result decoded ahead was used up by the earlier load, so this one has to decode the
        // file again.
        EXPECT_EQ(AudioClip::Load(path)->samples(), plain->samples());
    }
}

TEST_F(AudioClipTest, FromSamplesKeepsWhatItIsGiven) {
    const std::vector<float> s = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};  // three stereo frames, one clipped
    auto clip = AudioClip::FromSamples("made", s, 2, 8000);
    // Six values in two channels make three frames.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->length(), 3.0f / 8000.0f, 1e-7f);
    std::vector<float> back(6);
    ASSERT_TRUE(clip->GetData(back, 0));
    EXPECT_NEAR(back[1], 0.5f, 1e-4f);
    // The value 2.0 lies outside the range and comes back as 1.0.
    EXPECT_NEAR(back[5], 1.0f, 1e-4f);
    // The buffer's size sets how much is asked for: three frames from frame 1 would need frame 3,
    // and only 0 to 2 exist.
    EXPECT_FALSE(clip->GetData(back, 1));  // past the end

    LogCapture capture;
    // Six values divide evenly by three, so it is the channel count that is refused, not a
    // leftover sample.
    auto bad = AudioClip::FromSamples("bad", s, 3, 8000);
    EXPECT_EQ(bad->loadState(), AudioDataLoadState::Failed);
    EXPECT_EQ(capture.Count(LogLevel::Error, "\"bad\""), 1);
}

}  // namespace
}  // namespace engine::testing
