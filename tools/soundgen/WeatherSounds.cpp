/*
 * Synthesises rain, storm, wind and thunder by layering filtered noise and short bursts. The loops
 * use the looping filters, wrapped mixing and frequencies fitted to the clip, so that the end runs
 * into the start; thunder plays once and uses the plain filters and fades instead. AddRain and
 * Wind are the shared layers: the first adds into channels its caller owns, the second returns a
 * new signal. Each clip draws from one generator seeded by its name, so reordering the calls that
 * draw from it changes the sound.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Builders.h"

namespace soundgen {

namespace {

// Rain on a surface: a soft broadband wash plus single drops, each a tiny filtered tick panned
// somewhere in front. Drops are placed on the loop's circle.
void AddRain(Signal& left, Signal& right, Rng& rng, double dropsPerSecond, double washLevel) {
    const size_t n = left.size();
    Signal shared = PinkNoise(n, rng);
    for (Signal* c : {&left, &right}) {
        Signal own = PinkNoise(n, rng);
        // Each ear gets its own noise plus the same shared part, so the wash is wide without
        // falling into two unrelated sides.
        Add(own, shared, 0.7);
        FilterLoop(own, Biquad::HighPass(350.0, 0.7));
        FilterLoop(own, Biquad::LowPass(8500.0, 0.7));
        Add(*c, own, washLevel);
    }
    // RainLoop's 220 drops per second over 4 s make about 880; the storm's 480 over 8 s make about
    // 3840.
    const int drops = static_cast<int>(dropsPerSecond * Seconds(n));
    for (int i = 0; i < drops; ++i) {
        const bool splash = rng.Uniform() < 0.03;
        const double hz = splash ? rng.Uniform(600.0, 1300.0) : rng.Uniform(1500.0, 7000.0);
        Signal drop = Burst(rng, 0.0002, splash ? rng.Uniform(0.004, 0.01) : rng.Uniform(0.0006, 0.0025), hz,
                            rng.Uniform(1.5, 4.0));
        // The level spreads by ratio, not by difference: one standard deviation up is about 1.8
        // times as loud, one down about 0.55 times.
        const double level = std::exp(0.6 * rng.Gauss()) * (splash ? 0.5 : 0.3);
        // The cosine and sine gains keep a drop's power equal wherever it lands: the middle gives
        // 0.71 to each side. Stopping at 0.1 and 0.9 leaves some of every drop in both ears.
        const double pan = rng.Uniform(0.1, 0.9) * kPi / 2;
        const double at = rng.Uniform(0.0, static_cast<double>(n));
        MixAt(left, drop, at, level * std::cos(pan), true);
        MixAt(right, drop, at, level * std::sin(pan), true);
    }
}

Sound RainLoop() {
    Rng rng = Rng::ForName("rain_loop");
    Signal left(Samples(4.0)), right(Samples(4.0));
    AddRain(left, right, rng, 220.0, 0.35);
    NormalizeRms({&left, &right}, -22.0, -1.0);
    return Stereo("rain_loop", std::move(left), std::move(right), true);
}

// Wind: noise through a band that drifts up and down, louder as it rises (gusts). The drift
// repeats a whole number of times per loop.
Signal Wind(Rng& rng, size_t n, double centreHz, double depth) {
    // 1.25 Hz over WindLoop's 6 s would make 7.5 turns and jump at the seam, hence the fitted
    // frequencies.
    const double g1 = LoopFrequency(0.33, n), g2 = LoopFrequency(0.5, n), g3 = LoopFrequency(1.25, n);
    auto gust = [&](size_t i) {
        const double t = Seconds(i);
        // The weights add up to 1, so a gust stays within -1..1. With a centre of 380 Hz and a
        // depth of 0.5 the band moves between 190 and 570 Hz at most; a depth of 1 or more could
        // take it to zero or below.
        return 0.55 * std::sin(kTwoPi * g1 * t) + 0.3 * std::sin(kTwoPi * g2 * t + 1.1) +
               0.15 * std::sin(kTwoPi * g3 * t + 2.3);
    };
    Signal s = PinkNoise(n, rng);
    FilterMoving(
        s, [&](size_t i) { return Biquad::BandPass(centreHz * (1.0 + depth * gust(i)), 1.3); }, true);
    Signal hiss = WhiteNoise(n, rng);
    FilterLoop(hiss, Biquad::HighPass(2500.0, 0.7));
    FilterLoop(hiss, Biquad::LowPass(8000.0, 0.7));
    Add(s, hiss, 0.015);
    for (size_t i = 0; i < n; ++i) s[i] *= 0.65 + 0.35 * gust(i);
    return s;
}

// A storm: heavy rain, wind and a distant rumble that swells and fades.
Sound StormLoop() {
    Rng rng = Rng::ForName("storm_loop");
    const size_t n = Samples(8.0);
    Signal left(n), right(n);
    AddRain(left, right, rng, 480.0, 0.55);
    // The gusts follow fixed phases and draw no random numbers, so both ears swell together while
    // their noise differs.
    Signal windL = Wind(rng, n, 380.0, 0.5), windR = Wind(rng, n, 420.0, 0.5);
    Add(left, windL, 0.35);
    Add(right, windR, 0.35);
    Signal rumble = BrownNoise(n, rng);
    FilterLoop(rumble, Biquad::LowPass(110.0, 0.7));
    FilterLoop(rumble, Biquad::HighPass(25.0, 0.7));
    const double swell = LoopFrequency(0.25, n), swell2 = LoopFrequency(0.375, n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The sum stays within 0..1, and squaring it deepens the lulls: 0.5 becomes 0.25.
        rumble[i] *=
            std::pow(0.5 + 0.3 * std::sin(kTwoPi * swell * t) + 0.2 * std::sin(kTwoPi * swell2 * t + 2.0), 2);
    }
    Add(left, rumble, 3.0);
    Add(right, rumble, 3.0);
    NormalizeRms({&left, &right}, -19.0, -1.0);
    return Stereo("storm_loop", std::move(left), std::move(right), true);
}

// A thunderclap: a sharp crack, then the roll of echoes from the clouds, each a low swell.
Sound Thunder() {
    Rng rng = Rng::ForName("thunder");
    const double length = 6.0;
    const size_t n = Samples(length);
    Signal left(n), right(n);
    Signal crack = NoiseHit(rng, Samples(0.4), 0.002, 0.05);
    Filter(crack, Biquad::HighPass(500.0, 0.7));
    Filter(crack, Biquad::LowPass(7000.0, 0.7));
    MixAt(left, crack, Samples(0.05), 0.8, false);
    // The right ear hears the crack 8 ms later and a little softer, which places it to the left.
    MixAt(right, crack, Samples(0.058), 0.7, false);
    // Each row is an echo's start in seconds, its level and its length, half of which serves as
    // the decay time.
    const double rolls[][3] = {
        {0.08, 1.0, 0.9}, {0.55, 0.8, 1.1}, {1.3, 0.65, 1.2}, {2.2, 0.45, 1.3}, {3.1, 0.3, 1.4}};
    for (Signal* c : {&left, &right}) {
        Signal low = BrownNoise(n, rng);
        Filter(low, Biquad::LowPass(170.0, 0.7));
        Filter(low, Biquad::LowPass(170.0, 0.7));
        Signal mid = PinkNoise(n, rng);
        Filter(mid, Biquad::LowPass(700.0, 0.7));
        double late[std::size(rolls)];  // each ear hears each echo a little apart
        for (double& l : late) l = 0.1 * rng.Uniform();
        for (size_t i = 0; i < n; ++i) {
            const double t = Seconds(i);
            double env = 0;
            for (size_t r = 0; r < std::size(rolls); ++r) {
                env += rolls[r][1] * AttackDecay(t - rolls[r][0] - late[r], 0.12, rolls[r][2] * 0.5);
            }
            (*c)[i] += env * (6.0 * low[i] + 0.4 * mid[i]);
        }
    }
    for (Signal* c : {&left, &right}) {
        Filter(*c, Biquad::HighPass(22.0, 0.7));
        // The fade follows the high-pass, so the filter cannot disturb the faded ends; the last
        // 1.5 s take the roll down before the clip stops.
        FadeEdges(*c, 0.001, 1.5);
    }
    NormalizeRms({&left, &right}, -18.0, -0.5);
    return Stereo("thunder", std::move(left), std::move(right));
}

}  // namespace

Sound WindLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s = Wind(rng, Samples(6.0), 520.0, 0.4);
    return Loop(name, std::move(s), -20.0, -1.0);
}

void AddWeatherSounds(std::vector<Sound>& out) {
    out.push_back(RainLoop());
    out.push_back(StormLoop());
    out.push_back(Thunder());
    out.push_back(WindLoop("wind_loop"));
}

}  // namespace soundgen
