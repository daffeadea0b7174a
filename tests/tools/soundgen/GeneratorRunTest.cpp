/*
 * Runs the sound generator as a separate process on a small made-up data folder and checks the
 * manifest, the clips and the printed text that come out. The fixture writes three JSON files, a
 * test starts the generator, and the results are read back from the output folder. That folder
 * stays in place between runs within a test, so rewriting a data file and running again shows what
 * is kept, remade or removed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundMeasures.h"
#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;
using soundtest::MonoSamples;
using soundtest::PowerDb;

namespace {

// The generator run on a small data folder of its own, as the build runs it on the game's.
class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::path(std::getenv("HV_TEST_TMP")) /
                ("soundgen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        data_ = root_ / "data";
        out_ = root_ / "out";
        fs::remove_all(root_);
        fs::create_directories(data_);
        // The type carries the cylinder count that the firing check depends on, and
        // engineSoundSpecs names the sound set written next.
        Write("EngineSpecs/Engine_Test_V12.json", R"({"type": "V12, diesel", "displacement": 20.0, "hp": 800,
            "RPMRalenti": 550, "RPMMax": 1800, "engineSoundSpecs": "Sound_Engine_Test_V12"})");
        // The empty string and the null are two ways for data to say "no clip here"; neither may
        // make the run fail.
        Write("EngineSoundSpecs/Sound_Engine_Test_V12.json", R"({
            "engineSound": [{"clip": "Sound_Engine_Test_V12_idle_0", "rpmReference": 800}],
            "engineExhaustBrakeSound": {"loopClip": "", "endClip": null},
            "startStopSound": {"startClip": "Sound_Engine_Test_V12_start", "startDuration": 1.0}})");
        // The key under bellOnTheRoofAC has to get a clip and also be mentioned in the output. The
        // text under bandName must not be taken for a sound key.
        Write("GameSounds/GameSounds.json", R"({"windAC": "sfx_test_wind",
            "crashSoundHardAC": ["sfx_test_crash_a", "sfx_test_crash_b"],
            "bellOnTheRoofAC": "sfx_test_unheard_of", "bandName": ["Not A Sound"]})");
    }

    // Replaces the whole file, so a later call must repeat every key that should survive. The
    // stream is closed on return, and a run started next sees the full text.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((data_ / file).parent_path());
        std::ofstream(data_ / file) << text;
    }

    // Runs the generator; its exit code, and what it printed in `output`.
    int Run(std::string& output) {
        // The output folder comes first and the data folder second. The quotes keep a path with
        // spaces in one piece.
        const std::string command =
            std::string(HV_SOUNDGEN_PATH) + " '" + out_.string() + "' '" + data_.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        output.clear();
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // pclose returns a wait status rather than an exit code: on Linux an exit with 1 arrives
        // as 256, and WEXITSTATUS takes the 1 back out.
        return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    }

    // Reads the manifest afresh on each call, so a copy taken before another Run is out of date.
    // If two entries had the same name, the later one would win.
    std::map<std::string, nlohmann::json> Manifest() const {
        std::ifstream in(out_ / "sounds.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::map<std::string, nlohmann::json> entries;
        for (const auto& e : doc["sounds"]) entries[e["name"].get<std::string>()] = e;
        return entries;
    }

    std::vector<double> Samples(const std::string& file) const {
        std::string error;
        auto clip = engine::AudioClip::Load((out_ / file).string(), &error);
        EXPECT_TRUE(error.empty()) << error;
        return MonoSamples(*clip);
    }

    fs::path root_, data_, out_;
};

TEST_F(GeneratorRun, GivesEveryKeyOfNewContentAClipInItsOwnVoice) {
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    const auto manifest = Manifest();
    // The last key, engine_idle, appears in none of the data written above: the generator has to
    // supply it unasked.
    for (const char* key : {"sfx_test_wind", "sfx_test_crash_a", "sfx_test_crash_b", "sfx_test_unheard_of",
                            "Sound_Engine_Test_V12_idle_0", "Sound_Engine_Test_V12_start", "engine_idle"}) {
        // This has to stop the test, because at() on the next line throws for a key that is not
        // there.
        ASSERT_TRUE(manifest.count(key)) << key << " has no clip\n" << output;
        EXPECT_TRUE(fs::exists(out_ / manifest.at(key)["file"].get<std::string>())) << key;
    }
    EXPECT_FALSE(manifest.count("Not A Sound")) << "a band name is not a sound";
    EXPECT_NE(output.find("sfx_test_unheard_of"), std::string::npos) << "an unknown field should be reported";

    // The engine layer: a loop at its reference speed, firing twelve times in two turns.
    const auto& idle = manifest.at("Sound_Engine_Test_V12_idle_0");
    EXPECT_TRUE(idle["loop"].get<bool>());
    EXPECT_EQ(idle["rpm"].get<double>(), 800.0);
    const std::vector<double> x = Samples(idle["file"]);
    // A four-stroke engine fires each cylinder once in two turns, which gives rpm x cylinders /
    // 120. At 800 rpm twelve cylinders make 80 Hz, six make 40 Hz and eight about 53 Hz. The lead
    // of 15 dB asked for below is about thirty times the power.
    const double firing = PowerDb(x, 800.0 * 12 / 120, 44100);
    EXPECT_GT(firing, PowerDb(x, 800.0 * 6 / 120, 44100) + 15.0);
    EXPECT_GT(firing, PowerDb(x, 800.0 * 8 / 120, 44100) + 15.0);
    // The start cranks for the data's start duration: the clip runs on past it while the engine catches.
    EXPECT_GT(manifest.at("Sound_Engine_Test_V12_start")["length"].get<double>(), 1.5);

    // Two crashes of one list are variants, not copies.
    const std::vector<double> a = Samples(manifest.at("sfx_test_crash_a")["file"]);
    const std::vector<double> b = Samples(manifest.at("sfx_test_crash_b")["file"]);
    EXPECT_TRUE(a.size() != b.size() || a != b);
}

TEST_F(GeneratorRun, MakesNothingAgainForUnchangedInputAndDropsClipsTheDataNoLongerNames) {
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    const fs::path wind = out_ / "sfx_test_wind.wav";
    // The write time is compared because a clip made again with identical samples would look the
    // same by its content.
    const auto made = fs::last_write_time(wind);
    ASSERT_EQ(Run(output), 0) << output;
    EXPECT_NE(output.find("up to date"), std::string::npos) << output;
    EXPECT_EQ(fs::last_write_time(wind), made);

    // A change elsewhere in a data file that asks for no other clip makes nothing again either.
    Write("GameSounds/GameSounds.json", R"({"windAC": "sfx_test_wind", "stereoVol": 0.3,
        "crashSoundHardAC": ["sfx_test_crash_a", "sfx_test_crash_b"],
        "bellOnTheRoofAC": "sfx_test_unheard_of"})");
    // The new text adds a volume and drops the band name, and neither asks for a clip. Reuse
    // therefore has to depend on the sounds requested, not on the data file being untouched.
    ASSERT_EQ(Run(output), 0) << output;
    EXPECT_NE(output.find("up to date"), std::string::npos) << output;

    // One crash key is left, so the wind and the second crash must lose their files while the
    // first crash stays.
    Write("GameSounds/GameSounds.json", R"({"crashSoundHardAC": ["sfx_test_crash_a"]})");
    ASSERT_EQ(Run(output), 0) << output;
    EXPECT_FALSE(fs::exists(wind)) << "a clip no key names would still be found by the catalogue";
    EXPECT_FALSE(fs::exists(out_ / "sfx_test_crash_b.wav"));
    const auto manifest = Manifest();
    EXPECT_FALSE(manifest.count("sfx_test_wind"));
    EXPECT_TRUE(manifest.count("sfx_test_crash_a"));
}

TEST_F(GeneratorRun, ABrokenDataFileIsReportedAndTheRestStillGetsItsClips) {
    // The text stops after a comma and cannot be parsed. The exit code must still be 0, since the
    // engine's two files are sound and their clips are wanted.
    Write("GameSounds/GameSounds.json", R"({"windAC": "sfx_test_wind", )");
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    EXPECT_NE(output.find("GameSounds.json"), std::string::npos) << output;
    const auto manifest = Manifest();
    EXPECT_TRUE(manifest.count("Sound_Engine_Test_V12_idle_0"));
    // The wind key stands before the break in the text, yet nothing is salvaged from a file that
    // does not parse.
    EXPECT_FALSE(manifest.count("sfx_test_wind"));

    // A key that is no safe file name still gets a clip, under a file name of its own.
    Write("GameSounds/GameSounds.json", R"({"windAC": "../sfx wind?"})");
    ASSERT_EQ(Run(output), 0) << output;
    const auto cleaned = Manifest();
    // The manifest keeps the key exactly as the data spells it, so lookups by key still work; only
    // the file name is changed.
    ASSERT_TRUE(cleaned.count("../sfx wind?"));
    const std::string file = cleaned.at("../sfx wind?")["file"];
    // With a slash left in, the leading "../" would place the clip outside the output folder.
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_TRUE(fs::exists(out_ / file));
}

}  // namespace
