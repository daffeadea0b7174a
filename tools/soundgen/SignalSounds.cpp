#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// A tone with a few harmonics and soft ramps at both ends, so it neither clicks nor buzzes.
Signal Beep(double hz, double seconds, std::initializer_list<double> harmonics, double ramp = 0.004) {
    Signal s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        int k = 1;
        for (double a : harmonics) s[i] += a * std::sin(kTwoPi * hz * k++ * t);
    }
    FadeEdges(s, ramp, ramp);
    return s;
}

// A struck bell: partials with their own decays; `detune` makes the lowest beat slowly.
Signal Bell(double hz, double length, std::initializer_list<std::pair<double, double>> partials, double decay,
            double detune = 0.0) {
    Signal s(Samples(length));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        const double attack = std::min(1.0, t / 0.002);
        int k = 0;
        for (auto [ratio, amp] : partials) {
            const double d = decay / (1.0 + 0.8 * k++);
            s[i] += attack * amp * std::exp(-t / d) * std::sin(kTwoPi * hz * ratio * t);
        }
        if (detune > 0)
            s[i] += 0.4 * attack * std::exp(-t / decay) * std::sin(kTwoPi * hz * (1 + detune) * t);
    }
    FadeEdges(s, 0, std::min(0.15, length / 4));
    return s;
}

Sound Done(const std::string& name, Signal s, double peakDb, bool loop = false) {
    if (!loop) FadeEdges(s, 0.0005, 0.01);
    NormalizePeak({&s}, peakDb);
    return Mono(name, std::move(s), loop);
}

Sound ButtonClick() {
    Rng rng = Rng::ForName("button_click");
    Signal s(Samples(0.045));
    Add(s, Ring(1650.0, 0.005, 0.045), 1.0);
    Add(s, Ring(3300.0, 0.002, 0.045, 0.5), 0.3);
    Add(s, Burst(rng, 0.0001, 0.0004, 4500.0, 0.8), 1.5);
    return Done("button_click", std::move(s), -6.0);
}

Sound Ding() {
    Signal s = Bell(1318.5, 1.4, {{1.0, 1.0}, {2.0, 0.25}, {3.01, 0.08}}, 0.42, 0.0015);
    return Done("ding", std::move(s), -4.0);
}

Sound UiNotify() {
    Signal s(Samples(0.75));
    MixAt(s, Bell(1046.5, 0.6, {{1.0, 1.0}, {2.0, 0.2}}, 0.16), 0, 1.0, false);
    MixAt(s, Bell(1568.0, 0.65, {{1.0, 1.0}, {2.0, 0.15}}, 0.2), Samples(0.09), 0.9, false);
    return Done("ui_notify", std::move(s), -5.0);
}

// The till: a key pressed, the drawer released with a clunk, the bell, the drawer sliding out.
}  // namespace

Sound CashRegister(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(1.5));
    MixAt(s, Ring(2100.0, 0.003, 0.03), 0, 0.3, false);
    Signal clunk = Ring(150.0, 0.03, 0.2);
    Signal knock = MuffledHit(rng, clunk.size(), 0.001, 0.01, 1500.0);
    Add(clunk, knock, 0.8);
    MixAt(s, clunk, Samples(0.05), 0.6, false);
    MixAt(s, Bell(2093.0, 1.3, {{1.0, 1.0}, {2.756, 0.45}, {5.404, 0.18}}, 0.55, 0.003), Samples(0.1), 0.7,
          false);
    Signal slide = WhiteNoise(Samples(0.25), rng);
    Filter(slide, Biquad::BandPass(900.0, 0.8));
    for (size_t i = 0; i < slide.size(); ++i)
        slide[i] *= std::pow(std::sin(kPi * static_cast<double>(i) / slide.size()), 2);
    MixAt(s, slide, Samples(0.22), 0.25, false);
    MixAt(s, Ring(110.0, 0.04, 0.25), Samples(0.47), 0.4, false);  // the drawer at its stop
    FadeEdges(s, 0.0005, 0.3);
    NormalizePeak({&s}, -3.0);
    return Mono(name, std::move(s));
}

// A note counter riffling through bills: fourteen flicks a second over a small motor.
Sound CashCountLoop(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(1.0);
    Signal s(n);
    const int flicks = 14;
    for (int k = 0; k < flicks; ++k) {
        const double at = (k + 0.15 * rng.Gauss()) * static_cast<double>(n) / flicks;
        const double level = 1.0 + 0.2 * rng.Gauss();
        MixAt(s, Burst(rng, 0.0003, 0.0012, 3500.0 + 600.0 * rng.Gauss(), 1.0), at, 1.6 * level, true);
        MixAt(s, Ring(900.0 + 80.0 * rng.Gauss(), 0.003, 0.02), at + 20, 0.25 * level, true);
    }
    const double hum = LoopFrequency(100.0, n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        s[i] += 0.02 * std::sin(kTwoPi * hum * t) + 0.01 * std::sin(2 * kTwoPi * hum * t);
    }
    return Done(name, std::move(s), -4.0, true);
}

// A reversing alarm: half a second of tone, half a second of silence; loops.
Sound ReverseBeep(const std::string& name) {
    const size_t n = Samples(1.0);
    const double hz = LoopFrequency(1100.0, n);
    Signal s(n);
    Add(s, Beep(hz, 0.5, {1.0, 0.0, 0.3, 0.0, 0.12}, 0.005));
    return Done(name, std::move(s), -3.0, true);
}

// Dashboard buzzers: a steady one, and one that pulses.
Sound AlarmContinuous(const std::string& name) {
    const size_t n = Samples(0.5);
    const double hz = LoopFrequency(2400.0, n), flutter = LoopFrequency(50.0, n);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        s[i] = (0.9 + 0.1 * std::sin(kTwoPi * flutter * t)) *
               (std::sin(kTwoPi * hz * t) + 0.2 * std::sin(3 * kTwoPi * hz * t));
    }
    return Done(name, std::move(s), -8.0, true);
}

Sound AlarmIntermittent(const std::string& name) {
    const size_t n = Samples(0.5);
    const double hz = LoopFrequency(2800.0, n);
    Signal s(n);
    Add(s, Beep(hz, 0.12, {1.0, 0.0, 0.15}, 0.003));
    return Done(name, std::move(s), -8.0, true);
}

// A bonus won: a quick rising arpeggio of bells over a shimmer of coins.
Sound PremiumWin(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(1.6));
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int k = 0; k < 4; ++k) {
        MixAt(s, Bell(notes[k], 1.4 - 0.2 * k, {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}}, 0.35, 0.002),
              Samples(0.07 * k), 0.7, false);
    }
    for (int i = 0; i < 14; ++i) {
        const double at = 0.05 + 0.5 * rng.Uniform();
        MixAt(s, Ring(rng.Uniform(4500.0, 8000.0), 0.02, 0.1, rng.Uniform(0, kTwoPi)), Samples(at),
              0.08 * std::exp(-at / 0.4), false);
    }
    FadeEdges(s, 0.0005, 0.3);
    NormalizePeak({&s}, -3.0);
    return Mono(name, std::move(s));
}

// The tyre inflator's panel: a short square-ish beep as it counts, and two rising tones when the
// tyre holds the pressure asked for.
Sound InflatorBeep(const std::string& name) {
    Signal s = Beep(2700.0, 0.09, {1.0, 0.0, 0.25, 0.0, 0.08}, 0.003);
    return Done(name, std::move(s), -15.0);
}

Sound InflatorDone(const std::string& name) {
    Signal s(Samples(0.5));
    MixAt(s, Beep(1760.0, 0.14, {1.0, 0.0, 0.2}, 0.004), 0, 1.0, false);
    MixAt(s, Beep(2349.3, 0.26, {1.0, 0.0, 0.2}, 0.004), Samples(0.18), 1.0, false);
    return Done(name, std::move(s), -12.0);
}

// Two soft tones: a stand-in anyone can tell from a real sound.
Sound Placeholder(const std::string& name) {
    Signal s(Samples(0.35));
    MixAt(s, Beep(660.0, 0.12, {1.0, 0.2}, 0.01), 0, 1.0, false);
    MixAt(s, Beep(440.0, 0.16, {1.0, 0.2}, 0.01), Samples(0.16), 1.0, false);
    return Done(name, std::move(s), -12.0);
}

namespace {

Sound CruiseBeep() {
    Signal s = Beep(2000.0, 0.12, {1.0, 0.0, 0.1}, 0.006);
    return Done("cruise_beep", std::move(s), -8.0);
}

}  // namespace

void AddSignalSounds(std::vector<Sound>& out) {
    out.push_back(ButtonClick());
    out.push_back(Ding());
    out.push_back(UiNotify());
    out.push_back(CashRegister("cash_register"));
    out.push_back(CashCountLoop("cash_count_loop"));
    out.push_back(ReverseBeep("reverse_beep"));
    out.push_back(AlarmContinuous("alarm_continuous"));
    out.push_back(AlarmIntermittent("alarm_intermittent"));
    out.push_back(CruiseBeep());
}

}  // namespace soundgen
