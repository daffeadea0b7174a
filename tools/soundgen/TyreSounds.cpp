#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// A slow, smooth wandering in -1..1 that repeats exactly over the loop (grip coming and going).
Signal Wander(Rng& rng, size_t n, double hz) {
    Signal w = WhiteNoise(n, rng);
    FilterLoop(w, Biquad::LowPass(hz, 0.7));
    FilterLoop(w, Biquad::LowPass(hz, 0.7));
    double mean = 0;
    for (double x : w) mean += x;
    mean /= static_cast<double>(std::max<size_t>(n, 1));
    for (double& x : w) x -= mean;  // no drift: a phase that follows it closes after one loop
    Scale(w, 1.0 / std::max(Peak(w), 1e-9));
    return w;
}

// Loose matter under a sliding tyre, authored slowed by `pitch` so that played `pitch` times
// faster it sounds as meant: ticks of `grains` per second (as heard) in a band, over a rumble.
Signal LooseGround(Rng& rng, double pitch, double grains, double lowHz, double highHz, double grainLevel,
                   double rumbleHz, double rumbleLevel) {
    const size_t n = Samples(2.0 * pitch);  // a 2 s loop as heard
    Signal s(n);
    const int count = static_cast<int>(grains * 2.0);
    for (int i = 0; i < count; ++i) {
        const double hz = std::exp(rng.Uniform(std::log(lowHz), std::log(highHz))) / pitch;
        const double level = grainLevel * std::exp(0.5 * rng.Gauss());
        MixAt(s, Burst(rng, 0.0002 * pitch, rng.Uniform(0.0008, 0.003) * pitch, hz, rng.Uniform(1.0, 3.0)),
              rng.Uniform(0.0, static_cast<double>(n)), level, true);
    }
    Signal rumble = PinkNoise(n, rng);
    FilterLoop(rumble, Biquad::LowPass(rumbleHz / pitch, 0.7));
    FilterLoop(rumble, Biquad::HighPass(60.0 / pitch, 0.7));
    Add(s, rumble, rumbleLevel);
    const Signal grip = Wander(rng, n, 3.0 / pitch);
    for (size_t i = 0; i < n; ++i) s[i] *= 0.75 + 0.25 * grip[i];
    return s;
}

}  // namespace

// Rubber scrubbing over asphalt: a screech of a few narrow bands that waver, over rough noise.
// Built on the loop's circle: every wavering repeats a whole number of times. A trailer's tyres
// are many and loaded differently: a lower, broader howl with more scrub.
Sound TyreSqueal(const std::string& name, bool trailer) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    const Signal rough = Wander(rng, n, 25.0);
    const double base = LoopFrequency(trailer ? 820.0 : 1080.0, n), slow = LoopFrequency(3.0, n),
                 fast = LoopFrequency(7.0, n);
    Signal s = Sweep(n, [&](size_t i) {
        const double t = Seconds(i);
        return base * (1.0 + 0.025 * std::sin(kTwoPi * slow * t) + 0.012 * std::sin(kTwoPi * fast * t) +
                       0.02 * rough[i]);
    });
    Signal second = s;
    for (size_t i = 0; i < n; ++i) second[i] = 2 * s[i] * s[i] - 1;  // the octave, phase-locked
    Add(s, second, 0.35);
    if (trailer) {
        // A second tyre a little apart in pitch: the howl beats.
        const double other = LoopFrequency(820.0 * 1.06, n);
        for (size_t i = 0; i < n; ++i) s[i] += 0.5 * std::sin(kTwoPi * other * Seconds(i) + 2.0 * rough[i]);
    }
    Signal scrub = WhiteNoise(n, rng);
    FilterLoop(scrub, Biquad::BandPass(trailer ? 1800.0 : 2400.0, 0.8));
    Add(s, scrub, trailer ? 0.8 : 0.5);
    for (size_t i = 0; i < n; ++i) s[i] *= 0.75 + 0.25 * std::fabs(rough[i]);
    Saturate(s, 1.2);
    FilterLoop(s, Biquad::LowPass(7000.0, 0.7));
    return Loop(name, std::move(s), -18.0, -1.0);
}

// Sliding on the gravel of the shoulder: a dense crunch of stones.
Sound GravelSlip(const std::string& name, double pitch) {
    Rng rng = Rng::ForName(name);
    pitch = std::max(pitch, 0.25);
    Signal s = LooseGround(rng, pitch, 420.0, 900.0, 5500.0, 0.5, 600.0, 0.6);
    return Loop(name, std::move(s), -20.0, -1.0);
}

// Sliding on earth: a soft rushing with clods breaking, lower than gravel.
Sound DirtSlip(const std::string& name, double pitch) {
    Rng rng = Rng::ForName(name);
    pitch = std::max(pitch, 0.25);
    Signal s = LooseGround(rng, pitch, 90.0, 250.0, 1400.0, 0.7, 1800.0, 1.2);
    return Loop(name, std::move(s), -21.0, -1.0);
}

// A bare steel rim on asphalt: a harsh scrape ringing in the rim's modes, with grit and sparks.
Sound RimScrape(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    Signal noise = WhiteNoise(n, rng);
    Signal s(n);
    for (auto [hz, q, level] : {std::tuple{1240.0, 8.0, 1.0}, std::tuple{2710.0, 10.0, 0.8},
                                std::tuple{4130.0, 12.0, 0.6}, std::tuple{6350.0, 9.0, 0.4}}) {
        Signal mode = noise;
        FilterLoop(mode, Biquad::BandPass(hz, q));
        Add(s, mode, level);
    }
    Signal grit = WhiteNoise(n, rng);
    FilterLoop(grit, Biquad::HighPass(1500.0, 0.7));
    const Signal chatter = Wander(rng, n, 40.0);
    for (size_t i = 0; i < n; ++i) s[i] += 0.25 * grit[i] * std::max(0.0, chatter[i]);
    const Signal drift = Wander(rng, n, 4.0);
    Signal squeal = Sweep(n, [&](size_t i) { return LoopFrequency(1630.0, n) * (1.0 + 0.01 * drift[i]); });
    Add(s, squeal, 0.12);
    for (size_t i = 0; i < n; ++i) s[i] *= 0.8 + 0.2 * drift[i];
    Saturate(s, 1.5);
    FilterLoop(s, Biquad::HighPass(300.0, 0.7));
    return Loop(name, std::move(s), -19.0, -1.0);
}

}  // namespace soundgen
