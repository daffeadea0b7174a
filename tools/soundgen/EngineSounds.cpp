#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "Sound.h"

namespace soundgen {

namespace {

// A six-cylinder four-stroke diesel fires three times per turn: firing frequency = rpm / 20 Hz.
constexpr int kCylinders = 6;
// Cylinders never burn quite alike; the small differences give the engine its uneven beat.
constexpr std::array<double, kCylinders> kCylinderGain = {1.0, 0.9, 1.07, 0.95, 1.04, 0.92};

double FiringHz(double rpm) {
    return rpm * kCylinders / 120.0;
}

// Adds the firing events of an engine whose speed follows `rpm(t)` from `from` to `to` seconds:
// per event an exhaust pressure bump with the pipe's ring, and the knock of combustion. With `wrap`
// the events lie on the loop's circle.
void AddFirings(Signal& out, Rng& rng, const std::function<double(double)>& rpm, double from, double to,
                bool wrap, double knockLevel) {
    double t = from;
    for (int k = 0; t < to; ++k) {
        const double r = std::max(rpm(t), 1.0);
        const double gap = 1.0 / FiringHz(r);
        const double x = std::clamp((r - 600.0) / 1500.0, 0.0, 1.0);  // 0 idle .. 1 high
        const double amp = kCylinderGain[k % kCylinders] * (1.0 + 0.05 * rng.Gauss());
        const double at = (t + 0.0003 * rng.Gauss()) * kRate;
        // The exhaust pressure pulse: a quick rise and a slower fall, rich in harmonics of the firing.
        Signal pulse(Samples(gap * 1.4));
        for (size_t i = 0; i < pulse.size(); ++i) pulse[i] = AttackDecay(Seconds(i), gap * 0.12, gap * 0.2);
        FadeEdges(pulse, 0, gap * 0.3);
        MixAt(out, pulse, at, amp, wrap);
        // The pipe ringing after each pulse.
        const double ringHz = 95.0 + 55.0 * x + 6.0 * rng.Gauss();
        Signal ring = Ring(ringHz, gap * 0.45, gap * 2.5);
        for (size_t i = 0; i < ring.size(); ++i) ring[i] *= std::min(1.0, Seconds(i) / 0.0015);
        MixAt(out, ring, at, 0.55 * amp, wrap);
        // Diesel knock: a bright, very short crack, strongest at idle.
        const double knock = knockLevel * (1.0 - 0.55 * x) * amp;
        MixAt(out, Burst(rng, 0.0002, 0.0022 - 0.0008 * x, 1900.0 + 500.0 * rng.Uniform(), 1.3),
              at + 0.0004 * kRate, 4.0 * knock, wrap);
        MixAt(out, Burst(rng, 0.0002, 0.0012, 4200.0 + 800.0 * rng.Uniform(), 2.0), at + 0.0004 * kRate,
              2.0 * knock, wrap);
        t += gap;
    }
}

// The body around the firings: air rushing in and out, breathing with the cylinders.
void AddBreath(Signal& out, Rng& rng, double rpm, bool loop, double level) {
    const double x = std::clamp((rpm - 600.0) / 1500.0, 0.0, 1.0);
    Signal air = PinkNoise(out.size(), rng);
    loop ? FilterLoop(air, Biquad::LowPass(600.0 + 1100.0 * x, 0.8))
         : Filter(air, Biquad::LowPass(600.0 + 1100.0 * x, 0.8));
    const double breath = loop ? LoopFrequency(FiringHz(rpm), out.size()) : FiringHz(rpm);
    for (size_t i = 0; i < air.size(); ++i) air[i] *= 0.65 + 0.35 * std::cos(kTwoPi * breath * Seconds(i));
    Add(out, air, level * (0.35 + 0.45 * x));
}

void Shape(Signal& s, bool loop) {
    auto apply = [&](Biquad f) { loop ? FilterLoop(s, f) : Filter(s, f); };
    apply(Biquad::HighPass(28.0, 0.7));
    apply(Biquad::Peaking(115.0, 0.9, 3.0));  // the chassis' boom
    apply(Biquad::Peaking(480.0, 1.3, 7.0));  // the exhaust pipe's bark
    apply(Biquad::Peaking(1300.0, 1.0, 2.0));
    apply(Biquad::LowPass(6000.0, 0.7));
    apply(Biquad::LowPass(9000.0, 0.7));
}

// A loopable running layer: a whole number of engine cycles (two turns), so every periodic part
// repeats exactly, and events that run past the end come round to the start.
Sound EngineLayer(const std::string& name, double rpm) {
    Rng rng = Rng::ForName(name);
    const size_t cycle = Samples(120.0 / rpm);
    const size_t cycles = std::max<size_t>(1, static_cast<size_t>(std::lround(2.0 * kRate / cycle)));
    Signal out(cycle * cycles);
    const double length = Seconds(out.size());
    // Firing times fall on exact sample steps of the cycle so that the loop closes.
    AddFirings(
        out, rng, [&](double) { return 120.0 * kRate / cycle; }, 0.0, length - 1e-9, true, 0.35);
    AddBreath(out, rng, rpm, true, 0.5);
    // Timing gears and, with speed, the turbo's whistle: faint tones that make it a machine.
    const double x = std::clamp((rpm - 600.0) / 1500.0, 0.0, 1.0);
    const double gear = LoopFrequency(FiringHz(rpm) * 9.0, out.size());
    const double turbo = LoopFrequency(2200.0 + 2600.0 * x, out.size());
    const double wobble = LoopFrequency(0.7, out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] += 0.012 * std::sin(kTwoPi * gear * t);
        out[i] +=
            (0.003 + 0.012 * x) * (1.0 + 0.3 * std::sin(kTwoPi * wobble * t)) * std::sin(kTwoPi * turbo * t);
    }
    Shape(out, true);
    Saturate(out, 1.2);
    NormalizeRms({&out}, -17.0, -1.0);
    Sound s = Mono(name, std::move(out), true);
    s.rpm = rpm;
    return s;
}

// The starter turning the engine over, then the engine catching and settling at idle.
Sound EngineStart() {
    Rng rng = Rng::ForName("engine_start");
    const double length = 2.2, caught = 0.75;
    Signal out(Samples(length));
    // Starter motor: a geared whine and the compression strokes against it.
    Signal whine =
        Sweep(out.size(), [&](size_t i) { return 820.0 + 120.0 * std::min(1.0, Seconds(i) / 0.3); });
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double on = AttackDecay(t, 0.04, 1e9) * (t < caught ? 1.0 : std::exp(-(t - caught) / 0.05));
        whine[i] *= on * (0.6 + 0.4 * std::sin(kTwoPi * 9.0 * t));
    }
    Add(out, whine, 0.05);
    for (double t = 0.05; t < caught; t += 1.0 / 9.0) MixAt(out, Bump(0.05), t * kRate, 0.35, false);
    auto rpm = [&](double t) {
        const double s = std::clamp((t - caught) / 0.5, 0.0, 1.0);
        return 250.0 + (s < 0.6 ? 900.0 * s / 0.6 : 900.0 - 550.0 * (s - 0.6) / 0.4);  // flare, then idle
    };
    AddFirings(out, rng, rpm, caught, length, false, 0.35);
    Signal body(out.size());
    AddBreath(body, rng, 700.0, false, 0.5);
    for (size_t i = 0; i < body.size(); ++i) body[i] *= std::clamp((Seconds(i) - caught) / 0.3, 0.0, 1.0);
    Add(out, body);
    Shape(out, false);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= std::min(1.0, (length - Seconds(i)) / 0.4);
    return OneShot("engine_start", std::move(out), 0.005, 0.05, -18.0, -1.0);
}

// Fuel cut at idle: the firings slow and stop, and the engine rocks to rest.
Sound EngineStop() {
    Rng rng = Rng::ForName("engine_stop");
    const double length = 1.6, stops = 1.0;
    Signal out(Samples(length));
    auto rpm = [&](double t) { return std::max(40.0, 600.0 * (1.0 - t / stops)); };
    AddFirings(out, rng, rpm, 0.0, stops, false, 0.25);
    Signal body(out.size());
    AddBreath(body, rng, 600.0, false, 0.5);
    for (size_t i = 0; i < body.size(); ++i) body[i] *= std::clamp(1.0 - Seconds(i) / stops, 0.0, 1.0);
    Add(out, body);
    MixAt(out, Ring(38.0, 0.12, 0.6), stops * kRate, 0.5, false);  // the last shudder
    Shape(out, false);
    return OneShot("engine_stop", std::move(out), 0.002, 0.2, -19.0, -1.0);
}

// A hydraulic retarder or engine brake at work: a deep turbulent roar with a low whine.
Sound RetarderLoop() {
    Rng rng = Rng::ForName("retarder_loop");
    const size_t n = Samples(2.0);
    Signal out = PinkNoise(n, rng);
    FilterLoop(out, Biquad::BandPass(420.0, 0.9));
    const double flutter = LoopFrequency(7.0, n), drift = LoopFrequency(1.0, n);
    const double whine = LoopFrequency(165.0, n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        out[i] *= 0.75 + 0.25 * std::sin(kTwoPi * flutter * t) * std::sin(kTwoPi * drift * t);
        const double w = std::sin(kTwoPi * whine * t + 0.4 * std::sin(kTwoPi * drift * t));
        out[i] +=
            0.05 * w + 0.02 * std::sin(2 * (kTwoPi * whine * t)) + 0.01 * std::sin(3 * (kTwoPi * whine * t));
    }
    Signal rumble = BrownNoise(n, rng);
    FilterLoop(rumble, Biquad::LowPass(120.0, 0.7));
    Add(out, rumble, 0.8);
    FilterLoop(out, Biquad::HighPass(35.0, 0.7));
    return Loop("retarder_loop", std::move(out), -19.0, -1.0);
}

}  // namespace

void AddEngineSounds(std::vector<Sound>& out) {
    out.push_back(EngineLayer("engine_idle", 600.0));
    out.push_back(EngineLayer("engine_low", 1000.0));
    out.push_back(EngineLayer("engine_mid", 1500.0));
    out.push_back(EngineLayer("engine_high", 2100.0));
    out.push_back(EngineStart());
    out.push_back(EngineStop());
    out.push_back(RetarderLoop());
}

}  // namespace soundgen
