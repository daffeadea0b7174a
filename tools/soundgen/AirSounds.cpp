#include <algorithm>
#include <cmath>

#include "Sound.h"

namespace soundgen {

namespace {

// Compressed air escaping: a valve's tick, then a hiss whose pitch falls with the pressure.
Sound AirHiss(const std::string& name, double length, double attack, double decay, double startHz,
              double endHz, double thump) {
    Rng rng = Rng::ForName(name);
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
    Signal whoomp = NoiseHit(rng, Samples(0.3), 0.01, 0.06);
    Filter(whoomp, Biquad::LowPass(320.0, 0.7));
    Add(out, whoomp, thump);
    return OneShot(name, std::move(out), 0.001, 0.05, -20.0, -1.0);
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

void AddAirSounds(std::vector<Sound>& out) {
    out.push_back(AirHiss("air_brake_hiss", 1.8, 0.015, 0.6, 5500.0, 2800.0, 0.5));
    out.push_back(AirHiss("air_release", 0.7, 0.003, 0.18, 4800.0, 3400.0, 0.3));
    out.push_back(HornLoop());
    out.push_back(HornEnd());
}

}  // namespace soundgen
