#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// Compressed air escaping: a valve's tick, then a hiss whose pitch falls with the pressure.
Signal AirRush(Rng& rng, double length, double attack, double decay, double startHz, double endHz,
               double thump) {
    Signal out = WhiteNoise(Samples(length), rng);
    const size_t n = out.size();
    FilterMoving(
        out,
        [&](size_t i) {
            return Biquad::BandPass(startHz + (endHz - startHz) * std::sqrt(Seconds(i) / length), 0.8);
        },
        false);
    Filter(out, Biquad::HighPass(900.0, 0.7));
    Filter(out, Biquad::LowPass(10000.0, 0.7));
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double tail = std::pow(std::max(0.0, 1.0 - t / length), 1.5);
        out[i] *= AttackDecay(t, attack, decay) * tail;
    }
    MixAt(out, Ring(2300.0, 0.0018, 0.015), 0, 0.25, false);  // the valve opening
    Signal whoomp = MuffledHit(rng, Samples(0.3), 0.01, 0.06, 320.0);
    Add(out, whoomp, thump);
    return out;
}

Sound AirHiss(const std::string& name, double length, double attack, double decay, double startHz,
              double endHz, double thump, double rmsDb = -20.0) {
    Rng rng = Rng::ForName(name);
    return OneShot(name, AirRush(rng, length, attack, decay, startHz, endHz, thump), 0.001, 0.05, rmsDb,
                   -1.0);
}

// Harmonics of a reed-driven air horn, falling off like a slightly soft sawtooth.
double HornWave(double phase) {
    double v = 0;
    for (int k = 1; k <= 24; ++k) v += std::sin(k * phase) / std::pow(k, 1.05);
    return v;
}

// The horn's trumpets: two notes a major third apart, shaped by the bells' resonances.
void HornBody(Signal& s, bool loop) {
    auto apply = [&](Biquad f) { loop ? FilterLoop(s, f) : Filter(s, f); };
    apply(Biquad::Peaking(850.0, 1.1, 6.0));
    apply(Biquad::Peaking(2100.0, 1.5, 3.0));
    apply(Biquad::LowPass(5200.0, 0.7));
    apply(Biquad::HighPass(180.0, 0.7));
}

Sound HornLoop() {
    Rng rng = Rng::ForName("horn");
    const size_t n = Samples(1.2);
    const double low = LoopFrequency(311.1, n), high = LoopFrequency(392.0, n),
                 tremor = LoopFrequency(5.0, n);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double a = 1.0 + 0.03 * std::sin(kTwoPi * tremor * t);
        out[i] = a * (HornWave(kTwoPi * low * t) + 0.85 * HornWave(kTwoPi * high * t + 1.3));
    }
    Signal air = WhiteNoise(n, rng);
    FilterLoop(air, Biquad::BandPass(1600.0, 1.0));
    Add(out, air, 0.15);
    Saturate(out, 0.3);
    HornBody(out, true);
    return Loop("horn", std::move(out), -16.0, -1.0);
}

// Letting go of the horn: the reeds sag in pitch as the air runs out.
Sound HornEnd() {
    const double length = 0.4;
    Signal out(Samples(length));
    double p1 = 0, p2 = 1.3;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double sag = 1.0 - 0.06 * std::min(1.0, t / 0.25);
        p1 += kTwoPi * 311.1 * sag / kRate;
        p2 += kTwoPi * 392.0 * sag / kRate;
        out[i] = (HornWave(p1) + 0.85 * HornWave(p2)) * std::exp(-t / 0.07);
    }
    Saturate(out, 0.3);
    HornBody(out, false);
    return OneShot("horn_end", std::move(out), 0.004, 0.05, -18.0, -1.0);
}

}  // namespace

Sound AirValve(const std::string& name) {
    return AirHiss(name, 0.45, 0.002, 0.12, 5200.0, 3900.0, 0.15, -22.0);
}

Sound BrakeAirRelease(const std::string& name, int grade) {
    grade = std::clamp(grade, 0, 2);
    const double length[] = {0.6, 1.2, 1.9}, decay[] = {0.15, 0.35, 0.65}, thump[] = {0.15, 0.35, 0.55};
    return AirHiss(name, length[grade], 0.004 + 0.005 * grade, decay[grade], 5000.0 + 300.0 * grade,
                   3400.0 - 300.0 * grade, thump[grade], -22.0 + 1.5 * grade);
}

// Air flowing into a lift axle's bellows (also a tyre being pumped up): a steady rush through a
// valve, fluttering a little. Loops.
Sound AxleLiftLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    Signal out = WhiteNoise(n, rng);
    FilterLoop(out, Biquad::BandPass(3100.0, 1.1));
    Signal low = PinkNoise(n, rng);
    FilterLoop(low, Biquad::LowPass(700.0, 0.7));
    Add(out, low, 0.5);
    const double flutter = LoopFrequency(11.0, n), drift = LoopFrequency(1.5, n);
    const double buzz = LoopFrequency(140.0, n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        out[i] *= 0.85 + 0.1 * std::sin(kTwoPi * flutter * t) + 0.05 * std::sin(kTwoPi * drift * t);
        out[i] += 0.015 * std::sin(kTwoPi * buzz * t);  // the valve's seat humming
    }
    FilterLoop(out, Biquad::HighPass(200.0, 0.7));
    return Loop(name, std::move(out), -24.0, -1.0);
}

// The engine-driven air compressor pumping: a piston's thump, its valves' clicks and a puff of air
// per stroke. A whole number of strokes per loop.
Sound CompressorLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(2.0);
    const int strokes = 36;
    Signal out(n);
    for (int k = 0; k < strokes; ++k) {
        const double at = (k + 0.02 * rng.Gauss()) * static_cast<double>(n) / strokes;
        const double level = 1.0 + 0.08 * rng.Gauss();
        MixAt(out, Ring(72.0, 0.02, 0.1, rng.Uniform(0, kTwoPi)), at, 0.9 * level, true);
        MixAt(out, Ring(2600.0 + 200.0 * rng.Gauss(), 0.003, 0.02), at + Samples(0.012), 0.12 * level, true);
        MixAt(out, Burst(rng, 0.002, 0.01, 1800.0, 0.8), at + Samples(0.006), 0.6 * level, true);
    }
    Signal hum = PinkNoise(n, rng);
    FilterLoop(hum, Biquad::LowPass(400.0, 0.7));
    Add(out, hum, 0.15);
    FilterLoop(out, Biquad::HighPass(40.0, 0.7));
    Saturate(out, 0.8);
    return Loop(name, std::move(out), -21.0, -1.0);
}

// The governor cutting the compressor out: the dryer spits its air in one sharp burst.
Sound CompressorUnload(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal out = AirRush(rng, 1.0, 0.001, 0.22, 6200.0, 3000.0, 0.6);
    MixAt(out, Ring(1100.0, 0.006, 0.05), 0, 0.3, false);  // the purge valve's snap
    return OneShot(name, std::move(out), 0.0005, 0.1, -19.0, -1.0);
}

// The blow-off valve dumping boost when the throttle shuts: a sharp hiss that flutters as the
// compressor surges, stronger and longer for a full release.
Sound TurboBlowOff(const std::string& name, int grade) {
    Rng rng = Rng::ForName(name);
    const bool full = grade > 0;
    const double length = full ? 0.9 : 0.55;
    Signal out = AirRush(rng, length, 0.004, full ? 0.3 : 0.15, 5600.0, 2600.0, 0.1);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        phase += kTwoPi * (19.0 - 6.0 * t / length) / kRate;  // surge slows as the pressure falls
        const double depth = (full ? 0.6 : 0.35) * std::exp(-t / (0.4 * length));
        out[i] *= 1.0 - depth * (0.5 + 0.5 * std::sin(phase));
    }
    return OneShot(name, std::move(out), 0.001, 0.06, full ? -17.0 : -20.0, -1.0);
}

void AddAirSounds(std::vector<Sound>& out) {
    out.push_back(AirHiss("air_brake_hiss", 1.8, 0.015, 0.6, 5500.0, 2800.0, 0.5));
    out.push_back(AirHiss("air_release", 0.7, 0.003, 0.18, 4800.0, 3400.0, 0.3));
    out.push_back(HornLoop());
    out.push_back(HornEnd());
}

}  // namespace soundgen
