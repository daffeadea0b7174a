#include <algorithm>
#include <cmath>

#include "Sound.h"

namespace soundgen {

namespace {

// Sheet metal struck: many inharmonic modes of random pitch, a noise crack, and the body's thud.
Signal MetalHit(Rng& rng, double length, int modes, double brightness) {
    Signal s(Samples(length));
    for (int i = 0; i < modes; ++i) {
        const double hz = 180.0 * std::pow(2.0, rng.Uniform(0.0, 4.5));
        const double decay = rng.Uniform(0.04, 0.25) * std::pow(600.0 / hz, 0.4);
        Add(s, Ring(hz, decay, length, rng.Uniform(0, kTwoPi)), rng.Uniform(0.3, 1.0) / modes * 3.0);
    }
    Signal crack = NoiseHit(rng, s.size(), 0.0005, 0.02);
    Filter(crack, Biquad::LowPass(2500.0 + 5000.0 * brightness, 0.7));
    Add(s, crack, 1.5);
    Add(s, Ring(62.0, 0.09, length), 1.2);
    return s;
}

Sound Crash(const std::string& name, double length, int modes, double brightness, int debris) {
    Rng rng = Rng::ForName(name);
    Signal s = MetalHit(rng, length, modes, brightness);
    // Loose parts rattling after the blow, fewer and softer as they settle.
    for (int i = 0; i < debris; ++i) {
        const double at = 0.05 + length * 0.7 * std::pow(rng.Uniform(), 1.7);
        Signal tick = Ring(1500.0 + 4000.0 * rng.Uniform(), 0.004, 0.03, rng.Uniform(0, kTwoPi));
        MixAt(s, tick, at * kRate, 0.25 * std::exp(-at / (length * 0.4)), false);
    }
    Saturate(s, 1.0);
    return OneShot(name, std::move(s), 0.0003, length * 0.3, -17.0, -0.5);
}

Sound GlassBreak() {
    Rng rng = Rng::ForName("glass_break");
    const double length = 1.3;
    Signal s(Samples(length));
    Signal crack = NoiseHit(rng, Samples(0.12), 0.0003, 0.015);
    Filter(crack, Biquad::HighPass(1500.0, 0.7));
    Add(s, crack, 1.5);
    // Shards falling: bright, short pings thinning out over time.
    for (int i = 0; i < 90; ++i) {
        const double at = 0.01 + 0.9 * std::pow(rng.Uniform(), 2.0);
        const double hz = rng.Uniform(2800.0, 9500.0);
        MixAt(s, Ring(hz, rng.Uniform(0.004, 0.03), 0.12, rng.Uniform(0, kTwoPi)), at * kRate,
              rng.Uniform(0.1, 0.5) * std::exp(-at / 0.5), false);
    }
    return OneShot("glass_break", std::move(s), 0.0003, 0.3, -20.0, -0.5);
}

// A tyre bursting: a hard bang, the casing flapping, then the last of the air.
Sound TyreBurst() {
    Rng rng = Rng::ForName("tyre_burst");
    const double length = 1.2;
    Signal s(Samples(length));
    Signal bang = NoiseHit(rng, Samples(0.3), 0.0004, 0.035);
    Filter(bang, Biquad::LowPass(4000.0, 0.7));
    Add(s, bang, 2.0);
    Add(s, Ring(48.0, 0.12, length), 1.5);
    Signal hiss = WhiteNoise(s.size(), rng);
    Filter(hiss, Biquad::BandPass(3000.0, 0.7));
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= AttackDecay(Seconds(i) - 0.03, 0.02, 0.35);
    Add(s, hiss, 0.35);
    Saturate(s, 1.5);
    return OneShot("tyre_burst", std::move(s), 0.0002, 0.3, -15.0, -0.3);
}

// An axle hitting its bump stop: a deep thud and a spring's short twang.
Sound SuspensionHit() {
    Rng rng = Rng::ForName("suspension_hit");
    Signal s(Samples(0.5));
    Add(s, Ring(68.0, 0.07, 0.5), 1.0);
    Add(s, Ring(262.0, 0.09, 0.5, 0.7), 0.18);
    Signal knock = NoiseHit(rng, s.size(), 0.001, 0.012);
    Filter(knock, Biquad::LowPass(1400.0, 0.7));
    Add(s, knock, 1.2);
    return OneShot("suspension_hit", std::move(s), 0.0003, 0.15, -19.0, -1.0);
}

// Rubber scrubbing over asphalt: a screech of a few narrow bands that waver, over rough noise.
// Built on the loop's circle: every wavering repeats a whole number of times.
Sound TyreSqueal() {
    Rng rng = Rng::ForName("tyre_squeal");
    const size_t n = Samples(2.0);
    Signal rough = WhiteNoise(n, rng);
    FilterLoop(rough, Biquad::LowPass(25.0, 0.7));
    double mean = 0;
    for (double x : rough) mean += x;
    mean /= static_cast<double>(n);
    for (double& x : rough) x -= mean;  // no drift: the phase closes after one loop
    Scale(rough, 1.0 / std::max(Peak(rough), 1e-9));
    const double base = LoopFrequency(1080.0, n), slow = LoopFrequency(3.0, n), fast = LoopFrequency(7.0, n);
    Signal s = Sweep(n, [&](size_t i) {
        const double t = Seconds(i);
        return base * (1.0 + 0.025 * std::sin(kTwoPi * slow * t) + 0.012 * std::sin(kTwoPi * fast * t) +
                       0.02 * rough[i]);
    });
    Signal second = s;
    for (size_t i = 0; i < n; ++i) second[i] = 2 * s[i] * s[i] - 1;  // the octave, phase-locked
    Add(s, second, 0.35);
    Signal scrub = WhiteNoise(n, rng);
    FilterLoop(scrub, Biquad::BandPass(2400.0, 0.8));
    Add(s, scrub, 0.5);
    for (size_t i = 0; i < n; ++i) s[i] *= 0.75 + 0.25 * std::fabs(rough[i]);
    Saturate(s, 1.2);
    FilterLoop(s, Biquad::LowPass(7000.0, 0.7));
    return Loop("tyre_squeal", std::move(s), -18.0, -1.0);
}

}  // namespace

void AddImpactSounds(std::vector<Sound>& out) {
    out.push_back(Crash("crash_soft", 0.6, 10, 0.2, 4));
    out.push_back(Crash("crash_hard", 1.4, 24, 1.0, 30));
    out.push_back(GlassBreak());
    out.push_back(TyreBurst());
    out.push_back(SuspensionHit());
    out.push_back(TyreSqueal());
}

}  // namespace soundgen
