#pragma once

// A catalogue truck on the test ground with its presentation, heard through the loopback device: each
// frame of the game is followed by the same span of mixed sound, kept for the test to measure.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/audio/AudioEngine.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/VehicleSound.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

class TruckSound : public TruckOnGround {
  protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
        Listen();
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
        engine::AudioEngine::Reset();
    }
    static void Listen() {
        engine::AudioEngine::Configure({engine::AudioOutput::Loopback, kRate, false});
        ASSERT_TRUE(engine::AudioEngine::isAvailable());
    }

    game::VehicleSound* Sound() const {
        return vehicle ? vehicle->GetComponent<game::VehicleSound>() : nullptr;
    }
    // The cab's radio switched off by hand, so the engine is heard alone.
    void RadioOff() const {
        if (game::VehicleSound* sound = Sound()) sound->StereoManualTurnOn();
    }

    // Frames of the game, mixing as they go; the heard sound (mono) and the engine speed of each frame.
    void Hear(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::PlayerLoop::RunFrame(kDt);
            const std::vector<float> stereo =
                engine::AudioEngine::RenderLoopback(static_cast<int>(kDt * kRate));
            for (size_t k = 0; k + 1 < stereo.size(); k += 2)
                heard.push_back(0.5f * (stereo[k] + stereo[k + 1]));
            rpmOfFrame.push_back(vehicle ? vehicle->engine.RPM() : 0.0f);
        }
    }
    bool HearUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += kDt) {
            if (done()) return true;
            Hear(kDt);
        }
        return done();
    }

    static double Energy(const float* x, size_t n) {
        double e = 0;
        for (size_t i = 0; i < n; ++i) e += static_cast<double>(x[i]) * x[i];
        return n ? e / static_cast<double>(n) : 0.0;
    }
    double EnergyOfLast(float seconds) const {
        const size_t n = std::min(heard.size(), static_cast<size_t>(seconds * kRate));
        return Energy(heard.data() + heard.size() - n, n);
    }

    // The strongest frequency between `lowHz` and `highHz` of `n` samples from `from` (a Hann-windowed
    // DFT on a 1 Hz grid).
    static double DominantHz(const std::vector<float>& x, size_t from, size_t n, double lowHz,
                             double highHz) {
        std::vector<double> windowed(n);
        for (size_t i = 0; i < n; ++i)
            windowed[i] =
                (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (n - 1))) * x[from + i];
        double best = 0, bestHz = 0;
        for (double hz = lowHz; hz <= highHz; hz += 1.0) {
            const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * hz / kRate);
            std::complex<double> phasor(1.0, 0.0), sum;
            for (size_t i = 0; i < n; ++i) {
                sum += windowed[i] * phasor;
                phasor *= step;
            }
            if (std::abs(sum) > best) {
                best = std::abs(sum);
                bestHz = hz;
            }
        }
        return bestHz;
    }

    // What was heard, as a 16-bit WAV to listen to and look at.
    static bool WriteWav(const std::string& path, const std::vector<float>& samples) {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) return false;
        sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
        return true;
    }

    std::vector<float> heard;
    std::vector<float> rpmOfFrame;
};
