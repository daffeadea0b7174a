/*
 * Checks the generated sound files against the manifest that lists them. The manifest is read anew
 * for each test; one test looks for the names the game needs, the other loads every listed clip
 * and measures its samples for level, clipping and clicks. The files have to be generated before
 * these tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "HvPaths.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The clips the sound generator writes into the build's assets, read back as the game reads them.
class GeneratedSoundsTest : public ::testing::Test {
  protected:
    static std::string Folder() { return std::string(HV_BUILD_ASSETS_DIR) + "/sounds"; }

    void SetUp() override {
        std::ifstream in(Folder() + "/sounds.json");
        ASSERT_TRUE(in) << "no sounds.json in " << Folder();
        // With exceptions off, bad JSON gives a discarded value that contains nothing, so the
        // check below fails the test instead of a throw.
        manifest = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(manifest.contains("sounds"));
    }

    static std::vector<float> Channel(const AudioClip& clip, int channel) {
        // samples() counts per channel, so the interleaved data is that many times the number of
        // channels.
        std::vector<float> all(static_cast<size_t>(clip.samples() * clip.channels()));
        clip.GetData(all, 0);
        std::vector<float> out;
        for (size_t i = static_cast<size_t>(channel); i < all.size();
             i += static_cast<size_t>(clip.channels())) {
            out.push_back(all[i]);
        }
        return out;
    }

    // Root of the mean square over count samples. The range must lie inside x, and count must not
    // be 0, as it is the divisor.
    static double Rms(const std::vector<float>& x, size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; ++i) e += static_cast<double>(x[i]) * x[i];
        return std::sqrt(e / static_cast<double>(count));
    }

    nlohmann::json manifest;
};

TEST_F(GeneratedSoundsTest, EverySoundTheGameNeedsIsListed) {
    std::set<std::string> names;
    for (const auto& e : manifest["sounds"]) names.insert(e.at("name").get<std::string>());
    for (const char* needed :
         {"engine_idle",   "engine_low",    "engine_mid",        "engine_high",  "air_brake_hiss",
          "air_release",   "horn",          "turn_signal_click", "button_click", "door_open",
          "door_close",    "rain_loop",     "storm_loop",        "thunder",      "wind_loop",
          "tyre_squeal",   "cash_register", "cash_count_loop",   "ding",         "gear_shift",
          "retarder_loop", "reverse_beep",  "coupling",          "wipers",       "ui_notify"}) {
        EXPECT_TRUE(names.contains(needed)) << needed;
    }
    for (const auto& e : manifest["sounds"]) {
        if (e["name"].get<std::string>().starts_with("engine_") && e["loop"].get<bool>()) {
            // A missing rpm reads as 0 and fails here with the sound's name, rather than throwing.
            EXPECT_GT(e.value("rpm", 0.0), 0.0) << e["name"];
        }
    }
}

TEST_F(GeneratedSoundsTest, ClipsLoadUnclippedAudibleAndWithoutClicks) {
    for (const auto& e : manifest["sounds"]) {
        const std::string name = e.at("name").get<std::string>();
        SCOPED_TRACE(name);
        std::string error;
        auto clip = AudioClip::Load(Folder() + "/" + e.at("file").get<std::string>(), &error);
        // Fatal, since the measurements below mean nothing without data. The first clip that does
        // not load ends the test, and the trace names it.
        ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << error;
        EXPECT_EQ(clip->name(), name);
        EXPECT_NEAR(clip->length(), e.at("length").get<float>(), 1e-3f);
        EXPECT_EQ(clip->channels(), e.at("channels").get<int>());
        const bool loop = e.at("loop").get<bool>();
        for (int c = 0; c < clip->channels(); ++c) {
            const auto x = Channel(*clip, c);
            float peak = 0, jump = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                peak = std::max(peak, std::fabs(x[i]));
                // The largest step between neighbouring samples, the yardstick for the loop's
                // seam.
                if (i > 0) jump = std::max(jump, std::fabs(x[i] - x[i - 1]));
            }
            EXPECT_LT(peak, 0.9999f) << "clips";
            EXPECT_GT(Rms(x, 0, x.size()), 0.005) << "too quiet to hear";
            // If the largest step inside a loop is 0.05, the step from its last sample back to its
            // first may be at most 0.0501. A loop may therefore begin away from zero, but a
            // one-shot may not: it starts from silence and ends in it, so both ends must lie
            // within 0.01 of zero.
            if (loop) {
                // Round the loop the signal steps no further than anywhere inside it.
                EXPECT_LE(std::fabs(x.front() - x.back()), jump + 1e-4f) << "the seam clicks";
            } else {
                EXPECT_LT(std::fabs(x.front()), 0.01f) << "starts with a click";
                EXPECT_LT(std::fabs(x.back()), 0.01f) << "ends with a click";
            }
        }
    }
}

}  // namespace
}  // namespace engine
