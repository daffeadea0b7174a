#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// A small mechanical click: a tick of noise exciting a few resonances of the part that clicks.
Signal Click(Rng& rng, std::initializer_list<std::pair<double, double>> resonances, double level = 1.0) {
    Signal s(Samples(0.06));
    for (auto [hz, decay] : resonances) Add(s, Ring(hz, decay, 0.06, rng.Uniform(0, kTwoPi)), 0.5);
    Add(s, Burst(rng, 0.0001, 0.0006, 5000.0, 0.7), 2.0);
    Filter(s, Biquad::LowPass(9000.0, 0.7));
    FadeEdges(s, 0.0002, 0.01);
    Scale(s, level);
    return s;
}

// A heavy thump of something closing or landing: low body modes plus a dull noise burst.
Signal Thump(Rng& rng, double lowHz, double decay, double level = 1.0) {
    Signal s(Samples(decay * 8));
    Add(s, Ring(lowHz, decay, Seconds(s.size())), 1.0);
    Add(s, Ring(lowHz * 2.3, decay * 0.6, Seconds(s.size())), 0.4);
    Signal dull = MuffledHit(rng, s.size(), 0.002, decay * 0.3, 900.0);
    Add(s, dull, 1.2);
    FadeEdges(s, 0.0005, decay);
    Scale(s, level);
    return s;
}

Signal Swish(Rng& rng, double length, double lowHz, double highHz) {
    Signal s = WhiteNoise(Samples(length), rng);
    Filter(s, Biquad::HighPass(lowHz, 0.7));
    Filter(s, Biquad::LowPass(highHz, 0.7));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= std::pow(std::sin(kPi * static_cast<double>(i) / s.size()), 2);
    return s;
}

Sound TurnSignal(const std::string& name, double pitch, double level) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.08));
    Add(s, Click(rng, {{3200.0 * pitch, 0.0025}, {5400.0 * pitch, 0.0015}, {850.0 * pitch, 0.006}}, level));
    // Relay clicks are short but not thin: normalise by peak, not loudness.
    FadeEdges(s, 0.0002, 0.02);
    NormalizePeak({&s}, -3.0 - 20.0 * std::log10(1.0 / level));
    return Mono(name, std::move(s));
}

Sound DoorOpen() {
    Rng rng = Rng::ForName("door_open");
    Signal s(Samples(1.0));
    MixAt(s, Click(rng, {{1500.0, 0.006}, {620.0, 0.012}, {2900.0, 0.003}}), 0, 1.0,
          false);                                                          // handle and latch
    MixAt(s, Thump(rng, 85.0, 0.03, 0.4), Samples(0.05), 1.0, false);      // the seal letting go
    MixAt(s, Swish(rng, 0.7, 150.0, 1200.0), Samples(0.08), 0.25, false);  // the door swinging
    MixAt(s, Ring(240.0, 0.12, 0.5), Samples(0.1), 0.05, false);           // hinge creak body
    return OneShot("door_open", std::move(s), 0.0005, 0.02, -22.0);
}

Sound DoorClose() {
    Rng rng = Rng::ForName("door_close");
    Signal s(Samples(0.8));
    MixAt(s, Swish(rng, 0.12, 200.0, 1500.0), 0, 0.2, false);
    const double hit = Samples(0.1);
    MixAt(s, Thump(rng, 72.0, 0.06), hit, 1.0, false);
    MixAt(s, Ring(165.0, 0.12, 0.6), hit, 0.25, false);  // the cab ringing
    MixAt(s, Ring(330.0, 0.07, 0.4), hit, 0.12, false);
    MixAt(s, Click(rng, {{1800.0, 0.004}, {3600.0, 0.002}}, 0.6), hit + Samples(0.025), 1.0, false);  // latch
    for (int i = 0; i < 3; ++i) {
        MixAt(s, Click(rng, {{2500.0 + 900.0 * rng.Uniform(), 0.002}}, 0.15), hit + Samples(0.06 + 0.04 * i),
              1.0, false);
    }
    return OneShot("door_close", std::move(s), 0.0005, 0.02, -20.0);
}

// One sweep of the blades: rubber swishing over wet glass with a faint squeak, the motor and its
// gears, and (going out) the blade turning over at the end.
Signal WiperSweep(Rng& rng, double sweep, double squeakHz, bool turnOver) {
    const double length = sweep + 0.15;
    Signal s = Swish(rng, sweep, 900.0, 3200.0);
    s.resize(Samples(length));
    Scale(s, 0.5);
    // Rubber on wet glass: a faint, unsteady squeak in mid-sweep.
    Signal jitter = WhiteNoise(s.size(), rng);
    Filter(jitter, Biquad::LowPass(30.0, 0.7));
    Signal squeak = Sweep(s.size(), [&](size_t i) { return squeakHz + 4000.0 * jitter[i]; });
    const double from = 0.24 * sweep, span = 0.6 * sweep;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        squeak[i] *= 0.04 * std::pow(std::max(0.0, std::sin(kPi * (t - from) / span)), 3) *
                     (t > from && t < from + span);
    }
    Add(s, squeak);
    // The motor and its gears.
    const double motorEnd = sweep + 0.05;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i),
                     on = std::min(1.0, t / 0.05) * std::min(1.0, (motorEnd - t) / 0.1) * (t < motorEnd);
        s[i] += on * (0.02 * std::sin(kTwoPi * 95.0 * t) + 0.008 * std::sin(kTwoPi * 610.0 * t));
    }
    if (turnOver) MixAt(s, Thump(rng, 160.0, 0.015, 0.3), Samples(sweep + 0.01), 1.0, false);
    return s;
}

}  // namespace

Sound Wiper(const std::string& name, int variant) {
    Rng rng = Rng::ForName(name);
    const bool out = variant % 2 == 0;
    Signal s = WiperSweep(rng, out ? 0.85 : 0.75, out ? 1850.0 : 2300.0, out);
    return OneShot(name, std::move(s), 0.0005, 0.02, -26.0);
}

Sound GearShift(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.45));
    MixAt(s, Swish(rng, 0.1, 300.0, 2500.0), 0, 0.3, false);  // the lever through the gate
    const double in = Samples(0.09);
    MixAt(s, Thump(rng, 140.0, 0.035), in, 1.0, false);
    MixAt(s, Ring(430.0, 0.02, 0.2), in, 0.3, false);
    MixAt(s, Click(rng, {{2300.0, 0.008}, {3700.0, 0.004}}, 0.7), in, 1.0, false);
    MixAt(s, Click(rng, {{2900.0, 0.003}}, 0.2), in + Samples(0.05), 1.0, false);
    return OneShot(name, std::move(s), 0.0005, 0.02, -20.0);
}

// The fifth wheel's jaws closing on the kingpin: a heavy clunk, ringing steel, the lock snapping.
Sound Coupling(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(1.3));
    MixAt(s, Thump(rng, 58.0, 0.09), 0, 1.2, false);
    const double partials[][2] = {{382.0, 0.35}, {1013.0, 0.25}, {1937.0, 0.15}, {3150.0, 0.09}};
    for (auto& p : partials) MixAt(s, Ring(p[0], p[1], 1.2, rng.Uniform(0, kTwoPi)), 0, 0.12, false);
    MixAt(s, Click(rng, {{2400.0, 0.006}, {4100.0, 0.003}, {900.0, 0.01}}, 0.8), Samples(0.26), 1.0, false);
    for (int i = 0; i < 4; ++i) {
        MixAt(s, Click(rng, {{1800.0 + 1500.0 * rng.Uniform(), 0.003}}, 0.12), Samples(0.32 + 0.05 * i), 1.0,
              false);
    }
    return OneShot(name, std::move(s), 0.0005, 0.02, -19.0);
}

Sound IgnitionKey(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.25));
    MixAt(s, Click(rng, {{3900.0, 0.002}, {6100.0, 0.0012}}, 0.6), 0, 1.0, false);
    MixAt(s, Click(rng, {{3300.0, 0.003}, {5200.0, 0.0015}, {1200.0, 0.004}}), Samples(0.09), 1.0, false);
    FadeEdges(s, 0.0002, 0.02);
    NormalizePeak({&s}, -4.0);
    return Mono(name, std::move(s));
}

// Gears grinding when the clutch still drags: a rough buzz at the teeth's meshing rate. Loops.
Sound GearGrind(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const size_t n = Samples(1.0);
    const double teeth = LoopFrequency(190.0, n), wobble = LoopFrequency(3.0, n);
    Signal s = WhiteNoise(n, rng);
    FilterLoop(s, Biquad::BandPass(2600.0, 0.9));
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double mesh = std::pow(0.5 + 0.5 * std::sin(kTwoPi * teeth * t), 4);
        s[i] = s[i] * (0.3 + 1.5 * mesh) * (0.8 + 0.2 * std::sin(kTwoPi * wobble * t));
        s[i] += 0.15 * mesh * std::sin(kTwoPi * teeth * 6 * t);
    }
    FilterLoop(s, Biquad::HighPass(150.0, 0.7));
    Saturate(s, 2.0);
    return Loop(name, std::move(s), -20.0, -1.0);
}

// The fifth wheel's release handle pulled out: steel scraping in its guide, the spring stretched
// with a twang, and the handle latching in its notch.
Sound CouplingLever(const std::string& name) {
    Rng rng = Rng::ForName(name);
    Signal s(Samples(0.8));
    MixAt(s, Swish(rng, 0.18, 1200.0, 6000.0), 0, 0.25, false);
    MixAt(s, Ring(415.0, 0.12, 0.6, 0.3), Samples(0.05), 0.12, false);  // the spring
    MixAt(s, Ring(1247.0, 0.05, 0.3, 1.1), Samples(0.05), 0.05, false);
    const double notch = Samples(0.2);
    MixAt(s, Thump(rng, 120.0, 0.025, 0.7), notch, 1.0, false);
    MixAt(s, Click(rng, {{2100.0, 0.006}, {3300.0, 0.004}, {760.0, 0.01}}, 0.9), notch, 1.0, false);
    return OneShot(name, std::move(s), 0.0005, 0.05, -21.0);
}

// Winding the trailer's landing legs: the crank's ratchet ticking over its gears in a steady rhythm,
// the gear train's whine rising and falling with each turn, and the feet settling with a clunk.
Sound TrailerLegs(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const double winding = 2.2, length = 2.7;
    Signal s(Samples(length));
    const double turns = 1.6;  // crank turns per second, eight teeth each
    for (double t = 0.05; t < winding; t += 1.0 / (8.0 * turns)) {
        const double level = 0.5 + 0.2 * std::sin(kTwoPi * turns * t) + 0.05 * rng.Gauss();
        MixAt(s, Click(rng, {{2700.0 + 150.0 * rng.Gauss(), 0.003}, {980.0, 0.006}}, level),
              Samples(t + 0.003 * rng.Gauss()), 1.0, false);
    }
    Signal whine = Sweep(
        s.size(), [&](size_t i) { return 310.0 * (1.0 + 0.04 * std::sin(kTwoPi * turns * Seconds(i))); });
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        whine[i] *= std::clamp(t / 0.1, 0.0, 1.0) * std::clamp((winding - t) / 0.1, 0.0, 1.0) *
                    (0.6 + 0.4 * std::sin(kTwoPi * turns * t));
    }
    Add(s, whine, 0.03);
    MixAt(s, Thump(rng, 64.0, 0.05), Samples(winding + 0.05), 1.0, false);
    MixAt(s, Ring(520.0, 0.08, 0.4), Samples(winding + 0.05), 0.08, false);
    return OneShot(name, std::move(s), 0.0005, 0.05, -22.0);
}

// The workshop at work: an air wrench rattling nuts off and on, a few hammer blows and a ratchet.
Sound WorkshopRepair(const std::string& name) {
    Rng rng = Rng::ForName(name);
    const double length = 3.2;
    Signal s(Samples(length));
    for (auto [from, span] : {std::pair{0.05, 0.55}, std::pair{0.8, 0.45}, std::pair{2.45, 0.6}}) {
        // The wrench: its motor's whine and the hammer inside striking twenty-odd times a second.
        Signal burst(Samples(span));
        double phase = 0;
        for (size_t i = 0; i < burst.size(); ++i) {
            const double t = Seconds(i);
            phase += kTwoPi * (520.0 + 180.0 * std::min(1.0, t / 0.08)) / kRate;
            const double strike = std::pow(0.5 + 0.5 * std::sin(kTwoPi * 24.0 * t), 6);
            burst[i] =
                0.05 * std::sin(phase) + 0.02 * std::sin(2 * phase) + strike * 0.08 * rng.Uniform(-1, 1);
        }
        Filter(burst, Biquad::HighPass(250.0, 0.7));
        FadeEdges(burst, 0.01, 0.04);
        MixAt(s, burst, Samples(from), 1.0, false);
    }
    for (double at : {1.45, 1.75, 2.05}) {
        Signal blow = Ring(880.0 + 60.0 * rng.Gauss(), 0.05, 0.3, rng.Uniform(0, kTwoPi));
        Add(blow, Ring(2450.0 + 100.0 * rng.Gauss(), 0.02, 0.3), 0.4);
        Add(blow, Thump(rng, 150.0, 0.02, 0.8));
        MixAt(s, blow, Samples(at), 0.5, false);
    }
    for (int k = 0; k < 6; ++k) {
        MixAt(s, Click(rng, {{3400.0, 0.002}, {1500.0, 0.004}}, 0.3), Samples(2.2 + 0.035 * k), 1.0, false);
    }
    return OneShot(name, std::move(s), 0.001, 0.1, -20.0);
}

void AddCabSounds(std::vector<Sound>& out) {
    out.push_back(TurnSignal("turn_signal_click", 1.0, 1.0));
    out.push_back(TurnSignal("turn_signal_off", 0.82, 0.7));
    out.push_back(DoorOpen());
    out.push_back(DoorClose());
    out.push_back(Wiper("wipers", 0));
    out.push_back(GearShift("gear_shift"));
    out.push_back(Coupling("coupling"));
    out.push_back(IgnitionKey("contact_key"));
    out.push_back(GearGrind("missed_clutch"));
}

}  // namespace soundgen
