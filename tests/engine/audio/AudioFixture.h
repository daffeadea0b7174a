/*
 * Gives audio tests an output whose samples they can read, clips with known content and measures
 * to judge what is heard. A test builds a clip, plays it through a source, renders a stretch of
 * sound, picks one channel and compares its energy or frequency with a prediction. The engine's
 * state is global, so it is reset before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::testing {

inline constexpr int kRate = 48000;

// Sources mixed through OpenAL Soft's loopback device, so tests read the exact samples.
class LoopbackAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetModules();
        // With the last setting false, running a frame does not mix sound. Only rendering moves a
        // clip on, so Render(0.1f) uses up 4800 frames.
        AudioEngine::Configure({AudioOutput::Loopback, kRate, false});
        ASSERT_TRUE(AudioEngine::isAvailable());
    }
    void TearDown() override { ResetModules(); }

    static AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip,
                                   bool loop = true) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }

    // Interleaved stereo.
    static std::vector<float> Render(float seconds) {
        return AudioEngine::RenderLoopback(static_cast<int>(seconds * static_cast<float>(kRate)));
    }

    static std::vector<float> Channel(const std::vector<float>& stereo, int channel, size_t skipFrames = 0) {
        std::vector<float> out;
        // A skip of 1024 frames starts at index 2048 for the left channel and 2049 for the right,
        // which leaves out the first 21 ms, where gains may still be gliding.
        for (size_t i = skipFrames * 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2)
            out.push_back(stereo[i]);
        return out;
    }

    static double Energy(const std::vector<float>& x) {
        double e = 0;
        for (float v : x) e += static_cast<double>(v) * v;
        // A mean, not a sum, so stretches of different length can be compared.
        return x.empty() ? 0 : e / static_cast<double>(x.size());
    }

    // Energy of the first difference: weighs each frequency by the square of its height.
    static double HighEnergy(const std::vector<float>& x) {
        double e = 0;
        for (size_t i = 1; i < x.size(); ++i) e += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        return x.size() < 2 ? 0 : e / static_cast<double>(x.size() - 1);
    }

    static double ZeroCrossingFrequency(const std::vector<float>& x) {
        int rising = 0;
        // A cycle has one rising crossing. The count is whole, so over half a second the result is
        // good to about 2 Hz and needs a tolerance.
        for (size_t i = 1; i < x.size(); ++i) rising += x[i - 1] < 0.0f && x[i] >= 0.0f;
        return rising / (static_cast<double>(x.size()) / kRate);
    }

    static std::shared_ptr<AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f) {
        // Looped, the tone joins smoothly only if hz * seconds is a whole number.
        std::vector<float> s(static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < s.size(); ++i) {
            s[i] =
                amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
        }
        return AudioClip::FromSamples("tone", s, 1, kRate);
    }

    static std::shared_ptr<AudioClip> Noise(float seconds, unsigned seed = 7) {
        std::vector<float> s(static_cast<size_t>(seconds * kRate));
        uint32_t x = seed;
        for (float& v : s) {
            // Unsigned overflow wraps, so a seed repeats the same noise. The upper 24 bits fit a
            // float exactly and map to -0.4 up to just under 0.4.
            x = x * 1664525u + 1013904223u;
            v = (static_cast<float>(x >> 8) / static_cast<float>(1u << 24) - 0.5f) * 0.8f;
        }
        return AudioClip::FromSamples("noise", s, 1, kRate);
    }

    // A folder of this test's own, empty.
    static std::string TempDir(const std::string& name) {
        const char* base = std::getenv("HV_TEST_TMP");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::path(base ? base : "/tmp") / "audio" / test->test_suite_name() /
                   test->name() / name;
        // Removes what an earlier run left. A second call with the same name in one test also
        // deletes the first call's files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string();
    }
};

}  // namespace engine::testing
