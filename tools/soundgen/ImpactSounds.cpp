#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// Sheet metal struck: many inharmonic modes of random pitch, a noise crack, and the body's thud.
Signal MetalHit(Rng& rng, double length, int modes, double brightness, double bodyHz = 62.0) {
    Signal s(Samples(length));
    for (int i = 0; i < modes; ++i) {
        const double hz = 180.0 * std::pow(2.0, rng.Uniform(0.0, 4.5));
        const double decay = rng.Uniform(0.04, 0.25) * std::pow(600.0 / hz, 0.4);
        Add(s, Ring(hz, decay, length, rng.Uniform(0, kTwoPi)), rng.Uniform(0.3, 1.0) / modes * 3.0);
    }
    Signal crack = MuffledHit(rng, s.size(), 0.0005, 0.02, 2500.0 + 5000.0 * brightness);
    Add(s, crack, 1.5);
    Add(s, Ring(bodyHz, 0.09, length), 1.2);
    return s;
}

// A low thud of a heavy, soft body (rubber, a spring at its stop).
Signal Thud(Rng& rng, double hz, double decay, double length, double knockHz) {
    Signal s(Samples(length));
    Add(s, Ring(hz, decay, length), 1.0);
    Signal knock = MuffledHit(rng, s.size(), 0.001, 0.012, knockHz);
    Add(s, knock, 1.2);
    return s;
}

}  // namespace

Sound Crash(const std::string& name, int grade, int variant) {
    grade = std::clamp(grade, 0, 2);
    Rng rng = Rng::ForName(name);
    const double lengths[] = {0.6, 1.0, 1.4}, brightness[] = {0.2, 0.6, 1.0};
    const int modes[] = {10, 16, 24}, debris[] = {4, 14, 30};
    // Variants differ in how long the panels ring and how much comes loose.
    const double length = lengths[grade] * (1.0 + 0.15 * (variant % 3));
    Signal s = MetalHit(rng, length, modes[grade] + 3 * (variant % 2), brightness[grade],
                        62.0 * (1.0 - 0.08 * (variant % 2)));
    // Loose parts rattling after the blow, fewer and softer as they settle.
    for (int i = 0; i < debris[grade] + 4 * variant; ++i) {
        const double at = 0.05 + length * 0.7 * std::pow(rng.Uniform(), 1.7);
        Signal tick = Ring(1500.0 + 4000.0 * rng.Uniform(), 0.004, 0.03, rng.Uniform(0, kTwoPi));
        MixAt(s, tick, at * kRate, 0.25 * std::exp(-at / (length * 0.4)), false);
    }
    if (grade == 2) {
        // A hard hit also folds a panel: a second, duller blow a moment later.
        Signal fold = MetalHit(rng, length * 0.6, 8, 0.3, 48.0);
        MixAt(s, fold, Samples(0.06 + 0.03 * variant), 0.6, false);
    }
    Saturate(s, 1.0 + 0.3 * grade);
    return OneShot(name, std::move(s), 0.0003, length * 0.3, -17.0 + grade, -0.5);
}

Sound Glass(const std::string& name, int variant) {
    Rng rng = Rng::ForName(name);
    const double length = 1.3 + 0.25 * (variant % 3);
    Signal s(Samples(length));
    Signal crack = NoiseHit(rng, Samples(0.12), 0.0003, 0.015 + 0.006 * (variant % 2));
    Filter(crack, Biquad::HighPass(1500.0, 0.7));
    Add(s, crack, 1.5);
    // Shards falling: bright, short pings thinning out over time; a second burst for a pane that
    // gives way in two goes.
    const int shards = 90 + 30 * (variant % 3);
    for (int i = 0; i < shards; ++i) {
        const bool late = variant % 2 == 1 && i % 3 == 0;
        const double at = (late ? 0.35 : 0.01) + 0.9 * std::pow(rng.Uniform(), 2.0);
        const double hz = rng.Uniform(2800.0, 9500.0);
        MixAt(s, Ring(hz, rng.Uniform(0.004, 0.03), 0.12, rng.Uniform(0, kTwoPi)), at * kRate,
              rng.Uniform(0.1, 0.5) * std::exp(-at / 0.5), false);
    }
    return OneShot(name, std::move(s), 0.0003, 0.3, -20.0, -0.5);
}

// A tyre bursting: a hard bang, the casing flapping, then the last of the air.
Sound TyreBurst(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const double length = 1.2;
    Signal s(Samples(length));
    Signal bang = MuffledHit(rng, Samples(0.3), 0.0004, 0.035, 4000.0);
    Add(s, bang, 2.0);
    Add(s, Ring(48.0, 0.12, length), 1.5);
    Signal hiss = WhiteNoise(s.size(), rng);
    Filter(hiss, Biquad::BandPass(3000.0, 0.7));
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= AttackDecay(Seconds(i) - 0.03, 0.02, 0.35);
    Add(s, hiss, 0.35);
    Saturate(s, 1.5);
    return OneShot(name, std::move(s), 0.0002, 0.3, -15.0, -0.3);
}

// An axle hitting its bump stop: a deep thud and a spring's short twang; a rear axle under load is
// heavier and rings lower.
Sound SuspensionHit(const std::string& name, int grade) {
    Rng rng = Rng::ForName(name);
    const bool rear = grade > 0;
    const double length = rear ? 0.6 : 0.5;
    Signal s = Thud(rng, rear ? 54.0 : 68.0, rear ? 0.09 : 0.07, length, rear ? 1100.0 : 1400.0);
    Add(s, Ring(rear ? 205.0 : 262.0, 0.09, length, 0.7), 0.18);
    if (rear) Add(s, Ring(640.0, 0.03, length, 0.2), 0.05);  // the leaf springs' clank
    return OneShot(name, std::move(s), 0.0003, 0.15, -19.0, -1.0);
}

// Something small of metal knocking the body: a few short modes and a dull knock.
Sound MetalBump(const std::string& name, int variant) {
    Rng rng = Rng::ForName(name);
    const double length = 0.35 + 0.1 * (variant % 2);
    Signal s =
        MetalHit(rng, length, 6 + 2 * (variant % 3), 0.1 + 0.15 * (variant % 2), 90.0 + 25.0 * variant);
    return OneShot(name, std::move(s), 0.0003, 0.1, -22.0, -1.0);
}

// A wheel off its hub: the tyre dropping on the ground, bouncing once, and the nuts rattling.
Sound TyreRemove(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const double length = 1.1;
    Signal s(Samples(length));
    MixAt(s, Thud(rng, 46.0, 0.08, 0.5, 700.0), 0, 1.0, false);
    MixAt(s, Thud(rng, 52.0, 0.06, 0.4, 600.0), Samples(0.34), 0.45, false);
    for (int i = 0; i < 5; ++i) {
        const double at = 0.06 + 0.05 * i + 0.02 * rng.Uniform();
        MixAt(s, Ring(2900.0 + 700.0 * rng.Uniform(), 0.006, 0.05, rng.Uniform(0, kTwoPi)), Samples(at),
              0.12 * std::exp(-i / 3.0), false);
    }
    return OneShot(name, std::move(s), 0.0003, 0.2, -18.0, -1.0);
}

void AddImpactSounds(std::vector<Sound>& out) {
    out.push_back(Crash("crash_soft", 0, 0));
    out.push_back(Crash("crash_hard", 2, 0));
    out.push_back(Glass("glass_break", 0));
    out.push_back(TyreBurst("tyre_burst"));
    out.push_back(SuspensionHit("suspension_hit", 0));
    out.push_back(TyreSqueal("tyre_squeal", false));
}

}  // namespace soundgen
