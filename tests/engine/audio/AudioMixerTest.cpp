/*
 * Checks a tree of mixer groups in two ways: as plain arithmetic on decibels, cutoffs, names and
 * JSON, and by ear on rendered sound. The arithmetic tests need no audio device. The render tests
 * route looping sources to groups, change an exposed parameter, run a frame and then measure the
 * output. That order matters, as the change has to reach the playing voices before the next
 * stretch is mixed.
 */
#include "AudioFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine::testing {
namespace {

// The level's mixer as the game describes it.
const char* kLevelMixer = R"({
    "name": "Level",
    "groups": [
        {"name": "InsideCabine", "parent": "Master"},
        {"name": "OutsideCabine", "parent": "Master"},
        {"name": "Engine", "parent": "OutsideCabine"},
        {"name": "EngineLoad", "parent": "Engine", "volume": -6},
        {"name": "UI", "parent": "Master"}
    ],
    "exposed": [
        {"name": "MasterVol", "group": "Master", "kind": "volume"},
        {"name": "InsideCabineVol", "group": "InsideCabine", "kind": "volume"},
        {"name": "OutsideCabineVol", "group": "OutsideCabine", "kind": "volume"},
        {"name": "OutsideCabineCutoff", "group": "OutsideCabine", "kind": "cutoff"}
    ]
})";

// A new mixer for each call, so parameters set in one test do not show up in another. A parse
// error fails the calling test but still returns what FromJson gave.
std::shared_ptr<AudioMixer> LevelMixer() {
    std::string error;
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(kLevelMixer), &error);
    EXPECT_TRUE(error.empty()) << error;
    return mixer;
}

TEST(AudioMixerGroupTest, DecibelsAndCutoffsMapToGains) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1 and -6 about 0.501. From -80 down it is exactly 0,
    // while -79.9 still follows the formula.
    const Case cases[] = {{-80, 0}, {-100, 0}, {-79.9f, 1.0116e-4f}, {-20, 0.1f}, {-6, 0.50119f},
                          {0, 1},   {20, 10}};
    // The tolerance is a thousandth of the gain plus a small constant, because a purely relative
    // one would be zero where the expected gain is 0.
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixerGroup::DbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db;
    // The shelf's floor is what a second-order low-pass passes at 10 kHz.
    EXPECT_NEAR(AudioMixerGroup::CutoffToHighGain(10000), std::sqrt(0.5f), 1e-5f);
    // The formula is 1 / sqrt(1 + (10000 / cutoff)^4). At 5000 Hz the ratio is 2, its fourth power
    // 16, hence 1 / sqrt(17), about 0.243.
    EXPECT_NEAR(AudioMixerGroup::CutoffToHighGain(5000), 1 / std::sqrt(17.0f), 1e-5f);
    // The formula alone would give about 0.98 here. The top cutoff has to be exactly 1, so that an
    // open group does not dull its sound.
    EXPECT_FLOAT_EQ(AudioMixerGroup::CutoffToHighGain(22000), 1.0f);
    EXPECT_GT(AudioMixerGroup::CutoffToHighGain(20000), 0.95f);
    EXPECT_LT(AudioMixerGroup::CutoffToHighGain(1000), 0.01f);
    EXPECT_LT(AudioMixerGroup::CutoffToHighGain(5000), AudioMixerGroup::CutoffToHighGain(6000));

    AudioMixerGroup g("g", nullptr);
    // Out-of-range values are clamped, 50 dB to 20 and 1 Hz to 10. NaN cannot be clamped by
    // comparison, so it has to leave the earlier value in place.
    g.SetVolumeDb(50);
    EXPECT_FLOAT_EQ(g.volumeDb(), 20);
    g.SetVolumeDb(std::nanf(""));
    EXPECT_FLOAT_EQ(g.volumeDb(), 20);
    g.SetCutoffHz(1);
    EXPECT_FLOAT_EQ(g.cutoffHz(), 10);
}

TEST(AudioMixerTest, ParametersAreSetAndReadByName) {
    auto mixer = LevelMixer();
    // Starts at 1 so that reading 0 proves GetFloat wrote to it.
    float value = 1;
    ASSERT_TRUE(mixer->GetFloat("MasterVol", value));
    EXPECT_FLOAT_EQ(value, 0);
    ASSERT_TRUE(mixer->GetFloat("OutsideCabineCutoff", value));
    EXPECT_FLOAT_EQ(value, 22000);

    EXPECT_TRUE(mixer->SetFloat("OutsideCabineVol", -3));
    EXPECT_TRUE(mixer->SetFloat("OutsideCabineCutoff", 5000));
    EXPECT_TRUE(mixer->GetFloat("OutsideCabineVol", value));
    EXPECT_FLOAT_EQ(value, -3);
    EXPECT_FALSE(mixer->SetFloat("NoSuchParameter", 1));
    EXPECT_FALSE(mixer->GetFloat("NoSuchParameter", value));

    // Gains multiply down the tree and cutoffs stack.
    auto load = mixer->FindMatchingGroups("EngineLoad").at(0);
    // EngineLoad has -6 dB of its own and gets -3 dB from OutsideCabine two levels up: 0.708 *
    // 0.501 = 0.355, the same as -9 dB. The cutoff comes from OutsideCabine too.
    EXPECT_NEAR(load->effectiveGain(), AudioMixerGroup::DbToGain(-3) * AudioMixerGroup::DbToGain(-6), 1e-6f);
    EXPECT_NEAR(load->effectiveHighGain(), AudioMixerGroup::CutoffToHighGain(5000), 1e-6f);
    // Silence at the root is a factor of 0, so no gain further down can bring a group back.
    mixer->SetFloat("MasterVol", -80);
    EXPECT_FLOAT_EQ(load->effectiveGain(), 0);

    // Clearing drops the value set above and returns the parameter to the one in the description,
    // here 0 dB.
    EXPECT_TRUE(mixer->ClearFloat("MasterVol"));
    EXPECT_TRUE(mixer->GetFloat("MasterVol", value));
    EXPECT_FLOAT_EQ(value, 0);
}

TEST(AudioMixerTest, FindMatchingGroupsByNameOrPath) {
    auto mixer = LevelMixer();
    auto paths = [&](std::string_view sub) {
        std::vector<std::string> out;
        for (const auto& g : mixer->FindMatchingGroups(sub)) out.push_back(g->path());
        return out;
    };
    using V = std::vector<std::string>;
    // EngineLoad matches because its path passes through Engine, not because its name begins that
    // way. Parents come before children, which the render tests rely on when they take front().
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(paths("Engine"), (V{"Master/OutsideCabine/Engine", "Master/OutsideCabine/Engine/EngineLoad"}));
    EXPECT_EQ(paths("OutsideCabine/Engine").front(), "Master/OutsideCabine/Engine");
    EXPECT_EQ(paths("Master").size(), mixer->groups().size());
    EXPECT_TRUE(paths("gine").empty());  // whole names only
    EXPECT_TRUE(paths("Nothing").empty());
}

TEST(AudioMixerTest, BrokenDescriptionsSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"groups": [{"name": "A", "parent": "Nowhere"}]})", "unknown parent"},
        {R"({"exposed": [{"name": "V", "group": "Nowhere"}]})", "unknown group"},
        {R"({"exposed": [{"name": "V", "group": "Master", "kind": "echo"}]})", "unknown kind"},
        {R"({"exposed": [{"name": "V", "group": "Master"}, {"name": "V", "group": "Master"}]})",
         "exposed twice"},
        {R"({"groups": [{"parent": "Master"}]})", "name"},
        {R"([1, 2])", "object"},
    };
    // The messages are matched by a fragment, so their wording may change as long as the telling
    // words stay.
    for (const Case& c : cases) {
        std::string error;
        AudioMixer::FromJson(nlohmann::json::parse(c.json), &error);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
    const char* base = std::getenv("HV_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : "/tmp") / "audio" / "mixer";
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(dir / "broken.json") << "{\"groups\": [";
    LogCapture capture;
    auto mixer = AudioMixer::Load((dir / "broken.json").string());
    // A file that does not parse still yields a usable mixer holding one group, and the log names
    // the file once.
    EXPECT_EQ(mixer->groups().size(), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "broken.json"), 1);
}

using AudioMixerRenderTest = LoopbackAudioTest;

TEST_F(AudioMixerRenderTest, MinusEightyDecibelsSilencesItsGroup) {
    auto mixer = LevelMixer();
    auto* engine = MakeSource("engine", Tone(300.0f, 1.0f));
    engine->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Engine").front());
    auto* ui = MakeSource("ui", Tone(700.0f, 1.0f));
    ui->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("UI").front());
    engine->Play();
    ui->Play();

    mixer->SetFloat("OutsideCabineVol", -80);
    PlayerLoop::RunFrame(0.02f);
    // If both tones were heard, the crossings would not settle at 700. About 0.48 s is measured,
    // so one crossing more or less shifts the result by 2 Hz, within the 5 allowed.
    auto out = Channel(Render(0.5f), 0, 1024);
    EXPECT_NEAR(ZeroCrossingFrequency(out), 700.0, 5.0) << "only the UI tone is left";

    ui->Stop();
    PlayerLoop::RunFrame(0.02f);
    out = Channel(Render(0.2f), 0, 1024);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Exact zero is expected, since -80 dB is a gain of 0 and not merely a small one.
    EXPECT_EQ(peak, 0.0f);
    EXPECT_TRUE(engine->isPlaying());  // silenced, not stopped

    mixer->SetFloat("OutsideCabineVol", 0);
    PlayerLoop::RunFrame(0.02f);
    EXPECT_NEAR(ZeroCrossingFrequency(Channel(Render(0.5f), 0, 1024)), 300.0, 5.0);
}

TEST_F(AudioMixerRenderTest, LowPassCutoffLowersHighFrequencyEnergy) {
    ASSERT_TRUE(AudioEngine::lowPassSupported());
    auto mixer = LevelMixer();
    auto* source = MakeSource("noise", Noise(1.0f));
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Engine").front());
    source->Play();
    PlayerLoop::RunFrame(0.02f);
    // The reference for both later measurements. The noise loops, so the three stretches hold
    // different samples of it, and only their energies can be compared.
    const auto open = Channel(Render(0.5f), 0, 1024);

    mixer->SetFloat("OutsideCabineCutoff", 1000);
    PlayerLoop::RunFrame(0.02f);
    Render(0.05f);  // let the filter settle
    const auto muffled = Channel(Render(0.5f), 0, 1024);

    EXPECT_LT(HighEnergy(muffled), 0.2 * HighEnergy(open));
    // What is left is the low end: the sound is muffled, not gone.
    EXPECT_GT(Energy(muffled), 0.01 * Energy(open));

    mixer->SetFloat("OutsideCabineCutoff", 22000);
    PlayerLoop::RunFrame(0.02f);
    Render(0.05f);
    // Opening the cutoff again has to restore the highs to within 5 percent, which shows that no
    // filter stays behind on the voice.
    EXPECT_NEAR(HighEnergy(Channel(Render(0.5f), 0, 1024)) / HighEnergy(open), 1.0, 0.05);
}

}  // namespace
}  // namespace engine::testing
