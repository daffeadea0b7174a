#pragma once

// Measures of decoded clips, for telling what a clip sounds like by numbers.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace soundtest {

// The clip folded to mono, -1..1.
inline std::vector<double> MonoSamples(const engine::AudioClip& clip) {
    std::vector<float> all(static_cast<size_t>(clip.samples()) * static_cast<size_t>(clip.channels()));
    clip.GetData(all, 0);
    std::vector<double> out(static_cast<size_t>(clip.samples()));
    const auto channels = static_cast<size_t>(clip.channels());
    for (size_t i = 0; i < out.size(); ++i) {
        for (size_t c = 0; c < channels; ++c) out[i] += all[i * channels + c] / static_cast<double>(channels);
    }
    return out;
}

inline double RmsDb(const std::vector<double>& x) {
    double e = 0;
    for (double v : x) e += v * v;
    return 10.0 * std::log10(e / std::max<size_t>(x.size(), 1) + 1e-20);
}

// Power (dB) at one frequency over samples [from, from + count), Hann-windowed.
inline double PowerDb(const std::vector<double>& x, double hz, int rate, size_t from = 0, size_t count = 0) {
    if (count == 0 || from + count > x.size()) count = x.size() - std::min(from, x.size());
    // Phasors turned by multiplication rather than a sine and cosine per sample.
    const std::complex<double> step = std::polar(1.0, 2.0 * std::numbers::pi * hz / rate);
    const std::complex<double> windowStep =
        std::polar(1.0, 2.0 * std::numbers::pi / static_cast<double>(count));
    std::complex<double> phasor = 1.0, window = 1.0, sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        sum += x[from + i] * (0.5 - 0.5 * window.real()) * phasor;
        phasor *= step;
        window *= windowStep;
    }
    return 10.0 * std::log10(std::norm(sum) + 1e-20);
}

// A coarse spectrum: the power of sixth-octave bands from 30 Hz to 4 kHz (each the mean of tones
// across the band), levelled to a mean of 0 dB so that loudness does not count.
inline std::vector<double> BandSpectrum(const std::vector<double>& x, int rate) {
    std::vector<double> bands;
    for (double low = 30.0; low < 4000.0; low *= std::pow(2.0, 1.0 / 6.0)) {
        double e = 0;
        for (int k = 0; k < 4; ++k)
            e += std::pow(10.0, PowerDb(x, low * std::pow(2.0, k / 24.0), rate) / 10.0);
        bands.push_back(10.0 * std::log10(e / 4.0 + 1e-20));
    }
    double mean = 0;
    for (double b : bands) mean += b / static_cast<double>(bands.size());
    for (double& b : bands) b -= mean;
    return bands;
}

// Root-mean-square difference in dB of two band spectra.
inline double SpectralDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(s / static_cast<double>(a.size()));
}

// How regular the onsets are: the strongest autocorrelation (0..1) of the rise in loudness of the
// signal's top (its first difference: hits, plucks and strums) from one 10 ms frame to the next, at
// lags of 0.25 to 1.5 s. A steady beat scores high; noise, or a drone, near 0.
inline double BeatStrength(const std::vector<double>& x, int rate) {
    const auto frame = static_cast<size_t>(rate / 100);
    std::vector<double> rise;
    double last = 0;
    for (size_t from = 1; from + frame <= x.size(); from += frame) {
        double e = 0;
        for (size_t i = from; i < from + frame; ++i) e += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        const double level = std::log10(e / frame + 1e-10);
        rise.push_back(std::max(0.0, level - last));
        last = level;
    }
    double mean = 0;
    for (double r : rise) mean += r / static_cast<double>(rise.size());
    double zero = 0;
    for (double& r : rise) r -= mean, zero += r * r;
    double best = 0;
    for (size_t lag = 25; lag <= 150 && lag < rise.size(); ++lag) {
        double a = 0;
        for (size_t i = lag; i < rise.size(); ++i) a += rise[i] * rise[i - lag];
        best = std::max(best, a / zero);
    }
    return best;
}

// How much of the energy between 130 Hz and 2 kHz sits on the notes of the tempered scale rather
// than between them (a quarter tone off): about 0.5 for noise, near 1 for music in tune. Measured
// over `windows` half-second windows spread through the clip.
inline double InTuneShare(const std::vector<double>& x, int rate, int windows = 24) {
    const auto count = static_cast<size_t>(rate / 2);
    double on = 0, off = 0;
    for (int w = 0; w < windows; ++w) {
        const size_t from = (x.size() - count) * static_cast<size_t>(w) / static_cast<size_t>(windows);
        for (int note = 48; note < 96; ++note) {
            const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
            on += std::pow(10.0, PowerDb(x, hz, rate, from, count) / 10.0);
            off += std::pow(10.0, PowerDb(x, hz * std::pow(2.0, 0.5 / 12.0), rate, from, count) / 10.0);
        }
    }
    return on / (on + off);
}

}  // namespace soundtest
