// Pouring on foot: fuel through the pump's nozzle into the tank, engine oil glugging out of its can
// and coolant running out of its jug. The pours are seamless loops the game plays while the press
// lasts; the nozzle has a click as its trigger opens and a clunk as it lets go.

#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// A bubble of air rising through the liquid: a short sine whose pitch climbs as it grows, dying
// fast. Big bubbles are low.
Signal Bubble(Rng& rng, double hz, double seconds) {
    const double rise = 1.0 + 0.6 * rng.Uniform();
    Signal s = Sweep(Samples(seconds), [&](size_t i) { return hz * (1.0 + rise * Seconds(i) / seconds); },
                     rng.Uniform(0, kTwoPi));
    for (size_t i = 0; i < s.size(); ++i) s[i] *= AttackDecay(Seconds(i), 0.002, seconds * 0.3);
    return s;
}

// A stream of liquid: noise shaped to the splash of its fall, slowly swelling and easing as a hand
// holding it would, on a circle of the loop's length.
Signal Stream(Rng& rng, size_t n, double lowHz, double highHz, double sway) {
    Signal s = PinkNoise(n, rng);
    FilterLoop(s, Biquad::HighPass(lowHz, 0.7));
    FilterLoop(s, Biquad::LowPass(highHz, 0.7));
    const double swayHz = LoopFrequency(1.3, n);
    const double phase = rng.Uniform(0, kTwoPi);
    for (size_t i = 0; i < n; ++i) s[i] *= 1.0 + sway * std::sin(kTwoPi * swayHz * Seconds(i) + phase);
    return s;
}

}  // namespace

// Fuel running hard through the nozzle into a half-full tank: a rushing hiss, the deeper drum of
// the tank filling and a steady patter of bubbles, over the pump's faint motor hum.
Sound FuelPourLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    Signal out = Stream(rng, n, 500.0, 5200.0, 0.08);
    Signal drum = Stream(rng, n, 90.0, 420.0, 0.12);
    Add(out, drum, 0.8);
    for (int k = 0; k < 70; ++k) {
        const double at = rng.Uniform() * static_cast<double>(n);
        MixAt(out, Bubble(rng, 420.0 + 500.0 * rng.Uniform(), 0.025 + 0.02 * rng.Uniform()), at,
              0.05 + 0.05 * rng.Uniform(), true);
    }
    const double hum = LoopFrequency(120.0, n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        out[i] += 0.01 * std::sin(kTwoPi * hum * t) + 0.005 * std::sin(kTwoPi * 2 * hum * t);
    }
    return Loop(name, std::move(out), -22.0, -2.0);
}

// Squeezing the nozzle's trigger: the lever's click and the fuel's first gush.
Sound FuelNozzleStart(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.45));
    MixAt(s, Ring(2300.0, 0.004, 0.05), 0, 0.5, false);
    MixAt(s, Ring(1350.0, 0.008, 0.06, 0.7), 0, 0.3, false);
    MixAt(s, Burst(rng, 0.001, 0.006, 3200.0, 1.2), 0, 0.6, false);
    Signal gush = Stream(rng, Samples(0.4), 500.0, 5200.0, 0.0);
    for (size_t i = 0; i < gush.size(); ++i) gush[i] *= std::min(1.0, Seconds(i) / 0.25);
    MixAt(s, gush, Samples(0.04), 0.7, false);
    return OneShot(name, std::move(s), 0.0005, 0.06, -22.0, -2.0);
}

// The nozzle letting go: the shut-off valve's clunk, the last of the flow and a drip.
Sound FuelNozzleEnd(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.6));
    Signal tail = Stream(rng, Samples(0.12), 500.0, 5200.0, 0.0);
    for (size_t i = 0; i < tail.size(); ++i) tail[i] *= 1.0 - Seconds(i) / 0.12;
    MixAt(s, tail, 0, 0.6, false);
    MixAt(s, MuffledHit(rng, Samples(0.12), 0.001, 0.025, 700.0), Samples(0.05), 1.0, false);
    MixAt(s, Ring(980.0, 0.02, 0.12), Samples(0.05), 0.25, false);
    MixAt(s, Ring(2650.0, 0.006, 0.05, 1.3), Samples(0.05), 0.15, false);
    MixAt(s, Bubble(rng, 900.0, 0.03), Samples(0.38), 0.2, false);
    return OneShot(name, std::move(s), 0.002, 0.08, -22.0, -2.0);
}

// Engine oil poured from its can: a thick, quiet stream broken by the can's deep glugs as air gets
// back in, four or five a second.
Sound OilPourLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.4);
    Signal out = Stream(rng, n, 120.0, 900.0, 0.15);
    Scale(out, 0.5);
    const int glugs = 11;
    for (int k = 0; k < glugs; ++k) {
        const double at = (k + 0.2 * rng.Gauss()) * static_cast<double>(n) / glugs;
        MixAt(out, Bubble(rng, 150.0 + 40.0 * rng.Gauss(), 0.09 + 0.02 * rng.Uniform()), at,
              0.5 + 0.1 * rng.Gauss(), true);
        MixAt(out, Bubble(rng, 320.0 + 60.0 * rng.Gauss(), 0.04), at + Samples(0.05), 0.15, true);
    }
    return Loop(name, std::move(out), -23.0, -2.0);
}

// Coolant running from its jug into the expansion tank: thin and bright, a quicker trickle of
// small bubbles and the odd gulp of the jug.
Sound CoolantPourLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    Signal out = Stream(rng, n, 900.0, 6500.0, 0.1);
    Scale(out, 0.6);
    for (int k = 0; k < 90; ++k) {
        const double at = rng.Uniform() * static_cast<double>(n);
        MixAt(out, Bubble(rng, 700.0 + 900.0 * rng.Uniform(), 0.015 + 0.015 * rng.Uniform()), at,
              0.05 + 0.06 * rng.Uniform(), true);
    }
    for (int k = 0; k < 4; ++k)
        MixAt(out, Bubble(rng, 260.0 + 40.0 * rng.Gauss(), 0.07), (k + 0.3 * rng.Uniform()) * n / 4.0, 0.25, true);
    return Loop(name, std::move(out), -23.0, -2.0);
}

}  // namespace soundgen
