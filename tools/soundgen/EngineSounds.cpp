#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "Builders.h"

namespace soundgen {

namespace {

// How an engine's build shows in its sound: how many cylinders fire per cycle, into which exhaust
// pipe, how big the resonances are, how hard the turbo sings.
struct EngineVoice {
    EngineCharacter engine;
    std::vector<double> gain;  // per firing, in firing order: cylinders never burn quite alike
    std::vector<int> bank;     // the exhaust pipe each firing blows into (a vee has two)
    std::array<double, 2> pipeHz{};
    double bankDelay = 0;                      // s: the far bank's pipe is longer
    std::array<double, 2> bankGain{1.0, 1.0};  // and it is heard a little less
    double breathHz = 600;
    double boomHz = 115, barkHz = 480, presenceHz = 1300;
    double turboHz = 2400, turboLevel = 1;
    double knock = 1;      // how much this engine clatters
    double gearOrder = 9;  // the timing gears' whine, in firings

    double FiringHz(double rpm) const { return rpm * engine.cylinders / 120.0; }
    // 0 at idle .. 1 at the rated speed.
    double Speed(double rpm) const {
        return std::clamp((rpm - engine.idleRpm) / (engine.maxRpm - engine.idleRpm), 0.0, 1.0);
    }
};

EngineVoice VoiceOf(const EngineCharacter& e) {
    EngineVoice v;
    v.engine = e;
    v.engine.cylinders = std::max(1, e.cylinders);
    v.engine.maxRpm = std::max(e.maxRpm, e.idleRpm + 100.0);
    Rng rng = Rng::ForName(e.name + "/voice");
    const int n = v.engine.cylinders;
    // Bigger cylinders ring lower; more power means a wider pipe and a bigger, lower turbo.
    const double size = std::sqrt(12.8 / std::max(e.litres, 0.5));
    const double power = std::max(e.hp, 50.0) / 450.0;
    const double spread = 0.03 + 0.05 * rng.Uniform();  // how unevenly its cylinders burn
    for (int k = 0; k < n; ++k) v.gain.push_back(std::clamp(1.0 + spread * rng.Gauss(), 0.8, 1.2));
    if (e.vee && n == 8) {
        // A cross-plane V8 (1-8-4-3-6-5-7-2) blows twice in a row into the same bank twice per cycle:
        // the uneven pulses of each pipe are its burble.
        v.bank = {0, 1, 1, 0, 1, 0, 0, 1};
    } else {
        for (int k = 0; k < n; ++k) v.bank.push_back(e.vee ? k % 2 : 0);
    }
    // Each engine's own exhaust and intake (and tune) move its resonances a little from its family's.
    auto own = [&](double spread) {
        return std::clamp(1.0 + spread * rng.Gauss(), 1.0 - 2 * spread, 1.0 + 2 * spread);
    };
    const double pipe = 100.0 * size * std::pow(power, -0.3) * own(0.04);
    v.pipeHz = e.vee ? std::array{pipe * 0.88, pipe * 0.97} : std::array{pipe, pipe * 1.02};
    // The cross-plane V8's banks are heard apart (that is its burble); other vees fire their banks
    // in turn, evenly, and sound as smooth as a straight engine of their count.
    const bool crossPlane = e.vee && n == 8;
    v.bankDelay = crossPlane ? 0.0025 : e.vee ? 0.0009 : 0.0;
    if (crossPlane) v.bankGain = {1.0, 0.75};
    v.breathHz = 600.0 * std::pow(size, 0.8) * own(0.08);
    v.boomHz = 115.0 * std::pow(size, 0.7) * own(0.06);
    v.barkHz = 480.0 * size * (e.vee ? 0.85 : 1.0) * std::pow(power, -0.15) * own(0.1);
    v.presenceHz = 1300.0 * std::sqrt(size) * own(0.1);
    v.turboHz = 2400.0 * std::pow(power, -0.3) * own(0.05);
    v.turboLevel = 0.4 + 0.6 * power * power;
    v.knock = own(0.2);
    v.gearOrder = 7.0 + std::floor(5.0 * rng.Uniform());
    return v;
}

// What each firing puts into the pipe.
struct Combustion {
    double pulse = 1.0;    // the exhaust pressure pulse and the pipe's ring
    double attack = 0.12;  // of the pulse, as a share of the gap between firings: sharper under load
    double knock = 0.35;   // diesel knock
    double jitter = 0.05;  // firing-to-firing spread of strength
    double bark = 0.0;     // the crack of compressed air let out (engine brake)
    int misfire = -1;      // the cylinder (in firing order) that barely fires
};

// Adds the firing events of an engine whose speed follows `rpm(t)` from `from` to `to` seconds:
// per event an exhaust pressure bump with the pipe's ring, and the knock of combustion. With `wrap`
// the events lie on the loop's circle.
void AddFirings(Signal& out, Rng& rng, const EngineVoice& v, const std::function<double(double)>& rpm,
                double from, double to, bool wrap, const Combustion& c) {
    const int n = v.engine.cylinders;
    double t = from;
    for (int k = 0; t < to; ++k) {
        const double r = std::max(rpm(t), 1.0);
        const double gap = 1.0 / v.FiringHz(r);
        const double x = v.Speed(r);
        const int cylinder = k % n;
        const int bank = v.bank[static_cast<size_t>(cylinder)];
        const double amp = v.gain[static_cast<size_t>(cylinder)] * v.bankGain[static_cast<size_t>(bank)] *
                           (1.0 + c.jitter * rng.Gauss()) * (cylinder == c.misfire ? 0.15 : 1.0);
        const double at = (t + bank * v.bankDelay + 0.0003 * rng.Gauss()) * kRate;
        // The exhaust pressure pulse: a quick rise and a slower fall, rich in harmonics of the firing.
        Signal pulse(Samples(gap * 1.4));
        for (size_t i = 0; i < pulse.size(); ++i)
            pulse[i] = AttackDecay(Seconds(i), gap * c.attack, gap * 0.2);
        FadeEdges(pulse, 0, gap * 0.3);
        MixAt(out, pulse, at, c.pulse * amp, wrap);
        // The pipe ringing after each pulse.
        const double ringHz = v.pipeHz[static_cast<size_t>(bank)] * (1.0 + 0.55 * x) + 6.0 * rng.Gauss();
        Signal ring = Ring(ringHz, gap * 0.45, gap * 2.5);
        for (size_t i = 0; i < ring.size(); ++i) ring[i] *= std::min(1.0, Seconds(i) / 0.0015);
        MixAt(out, ring, at, 0.55 * c.pulse * amp, wrap);
        // Diesel knock: a bright, very short crack, strongest at idle.
        const double knock = c.knock * v.knock * (1.0 - 0.55 * x) * amp;
        if (knock > 0) {
            MixAt(out, Burst(rng, 0.0002, 0.0022 - 0.0008 * x, 1900.0 + 500.0 * rng.Uniform(), 1.3),
                  at + 0.0004 * kRate, 4.0 * knock, wrap);
            MixAt(out, Burst(rng, 0.0002, 0.0012, 4200.0 + 800.0 * rng.Uniform(), 2.0), at + 0.0004 * kRate,
                  2.0 * knock, wrap);
        }
        if (c.bark > 0) {
            MixAt(out, Burst(rng, 0.0003, gap * 0.22, 900.0 + 700.0 * rng.Uniform(), 0.8), at,
                  5.0 * c.bark * amp, wrap);
            MixAt(out, Burst(rng, 0.0002, gap * 0.08, 2600.0 + 900.0 * rng.Uniform(), 1.2), at,
                  2.5 * c.bark * amp, wrap);
        }
        t += gap;
    }
}

// The body around the firings: air rushing in and out, breathing with the cylinders.
void AddBreath(Signal& out, Rng& rng, const EngineVoice& v, double rpm, bool loop, double level) {
    const double x = v.Speed(rpm);
    Signal air = PinkNoise(out.size(), rng);
    const Biquad lowPass = Biquad::LowPass(v.breathHz * (1.0 + 1.8 * x), 0.8);
    loop ? FilterLoop(air, lowPass) : Filter(air, lowPass);
    const double breath = loop ? LoopFrequency(v.FiringHz(rpm), out.size()) : v.FiringHz(rpm);
    for (size_t i = 0; i < air.size(); ++i) air[i] *= 0.65 + 0.35 * std::cos(kTwoPi * breath * Seconds(i));
    Add(out, air, level * (0.35 + 0.45 * x));
}

// The resonances of the pipe, the chassis and the cab; `brightDb` opens the top (load, engine brake).
void Shape(Signal& s, const EngineVoice& v, bool loop, double brightDb = 0.0) {
    auto apply = [&](Biquad f) { loop ? FilterLoop(s, f) : Filter(s, f); };
    apply(Biquad::HighPass(28.0, 0.7));
    apply(Biquad::Peaking(v.boomHz, 0.9, 3.0));  // the chassis' boom
    apply(Biquad::Peaking(v.barkHz, 1.3, 7.0));  // the exhaust pipe's bark
    apply(Biquad::Peaking(v.presenceHz, 1.0, 2.0 + brightDb));
    if (brightDb > 0) apply(Biquad::HighShelf(2500.0, 0.5 * brightDb));
    apply(Biquad::LowPass(6000.0, 0.7));
    apply(Biquad::LowPass(9000.0, 0.7));
}

// A connecting rod with too much play: a hard metallic clank.
Signal RodKnock(Rng& rng, double size) {
    Signal s(Samples(0.05));
    Add(s, Ring(700.0 * size + 40.0 * rng.Gauss(), 0.012, 0.05, rng.Uniform(0, kTwoPi)), 1.0);
    Add(s, Ring(1850.0 * size + 90.0 * rng.Gauss(), 0.006, 0.05, rng.Uniform(0, kTwoPi)), 0.6);
    Add(s, Burst(rng, 0.0001, 0.0015, 3000.0, 0.9), 2.5);
    FadeEdges(s, 0.0001, 0.01);
    return s;
}

// How each kind of layer differs from the engine running off load.
struct LayerStyle {
    Combustion combustion;
    double breath = 0.5, turbo = 1.0, gears = 1.0, drive = 1.2, brightDb = 0.0, rmsDb = -17.0;
};

LayerStyle StyleOf(EngineMode mode, int cylinders) {
    LayerStyle s;
    switch (mode) {
        case EngineMode::Idle:
            break;
        case EngineMode::Load:  // louder, harder and rougher: more fuel, more knock, the turbo pushing
            s.combustion = {.pulse = 1.15, .attack = 0.08, .knock = 0.6, .jitter = 0.1};
            s.breath = 0.9, s.turbo = 2.5, s.drive = 2.2, s.brightDb = 3.0, s.rmsDb = -14.0;
            break;
        case EngineMode::Broken:
            s.combustion.misfire = 2 % cylinders, s.combustion.jitter = 0.12, s.rmsDb = -16.0;
            break;
        case EngineMode::Overrun:  // no fuel: pumping air, gears and the turbo running down
            s.combustion = {.pulse = 0.3, .knock = 0.0, .jitter = 0.03};
            s.breath = 0.9, s.turbo = 1.6, s.gears = 3.0, s.drive = 0.6, s.rmsDb = -21.0;
            break;
        case EngineMode::JakeBrake:  // compressed air let out at the top of each stroke: a hard bark
            s.combustion = {.pulse = 0.6, .knock = 0.0, .jitter = 0.08, .bark = 1.0};
            s.breath = 0.5, s.turbo = 0.5, s.drive = 2.5, s.brightDb = 4.0, s.rmsDb = -14.0;
            break;
        case EngineMode::ExhaustBrake:  // the pipe shut by a flap: a muffled roar and a whistle past it
            s.combustion = {.pulse = 0.8, .knock = 0.05, .jitter = 0.06};
            s.breath = 1.0, s.turbo = 0.3, s.drive = 1.5, s.rmsDb = -17.0;
            break;
    }
    return s;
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

// A loopable running layer: a whole number of engine cycles (two turns), so every periodic part
// repeats exactly, and events that run past the end come round to the start.
Sound EngineLayer(const std::string& name, const EngineCharacter& engine, double rpm, EngineMode mode) {
    const EngineVoice v = VoiceOf(engine);
    const LayerStyle style = StyleOf(mode, v.engine.cylinders);
    Rng rng = Rng::ForName(name);
    rpm = std::clamp(rpm, 100.0, 10000.0);  // beyond any engine: a typo in the data
    const size_t cycle = Samples(120.0 / rpm);
    const size_t cycles = std::max<size_t>(1, static_cast<size_t>(std::lround(2.0 * kRate / cycle)));
    Signal out(cycle * cycles);
    const double length = Seconds(out.size());
    // Firing times fall on exact sample steps of the cycle so that the loop closes.
    const double exact = 120.0 * kRate / static_cast<double>(cycle);
    // Half a firing in, so that no firing starts on the seam.
    const double offset = 0.5 / v.FiringHz(exact);
    AddFirings(
        out, rng, v, [&](double) { return exact; }, offset, length + offset - 1e-9, true, style.combustion);
    AddBreath(out, rng, v, rpm, true, style.breath);
    // Timing gears and, with speed, the turbo's whistle: faint tones that make it a machine.
    const double x = v.Speed(rpm);
    const double gear = LoopFrequency(v.FiringHz(rpm) * v.gearOrder, out.size());
    const double turbo = LoopFrequency(v.turboHz * (0.9 + 1.1 * x), out.size());
    const double wobble = LoopFrequency(0.7, out.size());
    const double turboLevel = style.turbo * v.turboLevel * (0.003 + 0.012 * x);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] += 0.012 * style.gears * std::sin(kTwoPi * gear * t);
        out[i] += turboLevel * (1.0 + 0.3 * std::sin(kTwoPi * wobble * t)) * std::sin(kTwoPi * turbo * t);
    }
    if (mode == EngineMode::Broken) {
        // The loose rod knocks once a turn.
        const double size = std::sqrt(12.8 / std::max(v.engine.litres, 0.5));
        for (size_t k = 0; k < 2 * cycles; ++k) {
            const double at =
                (static_cast<double>(k) + 0.3 + 0.01 * rng.Gauss()) * static_cast<double>(cycle) / 2.0;
            MixAt(out, RodKnock(rng, size), at, 0.7 * (1.0 + 0.15 * rng.Gauss()), true);
        }
    }
    if (mode == EngineMode::ExhaustBrake) {
        Signal hiss = PinkNoise(out.size(), rng);
        FilterLoop(hiss, Biquad::BandPass(1700.0, 2.0));
        const double beat = LoopFrequency(v.FiringHz(rpm), out.size());
        for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= 0.6 + 0.4 * std::sin(kTwoPi * beat * Seconds(i));
        FilterLoop(out, Biquad::LowPass(700.0, 0.7));
        Add(out, hiss, 0.35);
    }
    Shape(out, v, true, style.brightDb);
    Saturate(out, style.drive);
    NormalizeRms({&out}, style.rmsDb, -1.0);
    Sound s = Mono(name, std::move(out), true);
    s.rpm = rpm;
    return s;
}

// The starter turning the engine over, then the engine catching and settling at idle.
Sound EngineStart(const std::string& name, const EngineCharacter& engine, double crankSeconds) {
    const EngineVoice v = VoiceOf(engine);
    Rng rng = Rng::ForName(name);
    const double caught = std::clamp(crankSeconds, 0.4, 10.0), length = caught + 1.45;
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
    const double compressions = v.FiringHz(180.0);
    int k = 0;
    for (double t = 0.05; t < caught; t += 1.0 / compressions, ++k) {
        MixAt(out, Bump(0.45 / compressions), t * kRate, 0.35 * v.gain[k % v.gain.size()], false);
    }
    const double idle = v.engine.idleRpm, flare = 1.7 * idle;
    auto rpm = [&](double t) {
        const double s = std::clamp((t - caught) / 0.5, 0.0, 1.0);
        return 250.0 +
               (s < 0.6 ? (flare - 250.0) * s / 0.6 : (flare - 250.0) - (flare - idle) * (s - 0.6) / 0.4);
    };
    AddFirings(out, rng, v, rpm, caught, length, false, Combustion{});
    Signal body(out.size());
    AddBreath(body, rng, v, idle + 100.0, false, 0.5);
    for (size_t i = 0; i < body.size(); ++i) body[i] *= std::clamp((Seconds(i) - caught) / 0.3, 0.0, 1.0);
    Add(out, body);
    Shape(out, v, false);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= std::min(1.0, (length - Seconds(i)) / 0.4);
    return OneShot(name, std::move(out), 0.005, 0.05, -18.0, -1.0);
}

// Fuel cut at idle: the firings slow and stop, and the engine rocks to rest.
Sound EngineStop(const std::string& name, const EngineCharacter& engine) {
    const EngineVoice v = VoiceOf(engine);
    Rng rng = Rng::ForName(name);
    const double length = 1.6, stops = 1.0, idle = v.engine.idleRpm;
    Signal out(Samples(length));
    auto rpm = [&](double t) { return std::max(40.0, idle * (1.0 - t / stops)); };
    AddFirings(out, rng, v, rpm, 0.0, stops, false, Combustion{.knock = 0.25});
    Signal body(out.size());
    AddBreath(body, rng, v, idle, false, 0.5);
    for (size_t i = 0; i < body.size(); ++i) body[i] *= std::clamp(1.0 - Seconds(i) / stops, 0.0, 1.0);
    Add(out, body);
    MixAt(out, Ring(0.38 * v.boomHz, 0.12, 0.6), stops * kRate, 0.5, false);  // the last shudder
    Shape(out, v, false);
    return OneShot(name, std::move(out), 0.002, 0.2, -19.0, -1.0);
}

Sound WeakStart(const std::string& name, const EngineCharacter& engine) {
    const EngineVoice v = VoiceOf(engine);
    Rng rng = Rng::ForName(name);
    const double length = 2.6, on = 0.06, off = 2.3;
    const size_t n = Samples(length);
    Signal out(n);
    double phase = 0, whinePhase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double crank = 140.0 - 80.0 * std::clamp((t - on) / (off - on), 0.0, 1.0);
        phase += v.FiringHz(crank) / kRate;
        // Each compression stroke drags the tired starter down.
        const double load = std::pow(std::sin(kPi * (phase - std::floor(phase))), 8);
        const double hz = (430.0 + 1.4 * crank) * (1.0 - 0.18 * load);
        whinePhase += kTwoPi * hz / kRate;
        const double env = std::clamp((t - on) / 0.03, 0.0, 1.0) * std::clamp((off - t) / 0.05, 0.0, 1.0);
        const double motor =
            std::sin(whinePhase) + 0.4 * std::sin(2 * whinePhase) + 0.2 * std::sin(3 * whinePhase);
        out[i] =
            env * (0.05 * motor * (1.0 - 0.5 * load) + 0.4 * load * std::sin(kTwoPi * 0.5 * v.boomHz * t));
    }
    Signal gears = WhiteNoise(n, rng);
    Filter(gears, Biquad::BandPass(2200.0, 1.2));
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        gears[i] *= std::clamp((t - on) / 0.03, 0.0, 1.0) * std::clamp((off - t) / 0.05, 0.0, 1.0);
    }
    Add(out, gears, 0.04);
    // The solenoid clicking in and out.
    for (double at : {0.0, off}) {
        Signal click = Ring(1800.0, 0.004, 0.04);
        Add(click, Burst(rng, 0.0001, 0.0008, 4000.0, 0.8), 1.5);
        MixAt(out, click, Samples(at + 0.01), 0.3, false);
    }
    Shape(out, v, false);
    return OneShot(name, std::move(out), 0.002, 0.1, -21.0, -1.0);
}

// The exhaust brake's flap let go: a pop of trapped pressure and the pipe breathing out.
Sound ExhaustBrakeRelease(const std::string& name, const EngineCharacter& engine) {
    const EngineVoice v = VoiceOf(engine);
    Rng rng = Rng::ForName(name);
    const double length = 0.8;
    Signal out(Samples(length));
    Signal pop = MuffledHit(rng, Samples(0.1), 0.0005, 0.012, 3000.0);
    Add(out, pop, 1.5);
    Add(out, Ring(v.pipeHz[0], 0.08, 0.5), 0.8);
    Add(out, Ring(0.5 * v.boomHz, 0.1, 0.6), 0.6);
    Signal breath = PinkNoise(out.size(), rng);
    FilterMoving(
        breath, [&](size_t i) { return Biquad::BandPass(2600.0 - 1500.0 * Seconds(i) / length, 0.9); },
        false);
    for (size_t i = 0; i < breath.size(); ++i) breath[i] *= AttackDecay(Seconds(i) - 0.01, 0.02, 0.18);
    Add(out, breath, 1.2);
    Shape(out, v, false);
    return OneShot(name, std::move(out), 0.0005, 0.15, -17.0, -1.0);
}

void AddEngineSounds(std::vector<Sound>& out) {
    // A generic six for sounds no engine names.
    const EngineCharacter six;
    out.push_back(EngineLayer("engine_idle", six, 600.0, EngineMode::Idle));
    out.push_back(EngineLayer("engine_low", six, 1000.0, EngineMode::Idle));
    out.push_back(EngineLayer("engine_mid", six, 1500.0, EngineMode::Idle));
    out.push_back(EngineLayer("engine_high", six, 2100.0, EngineMode::Idle));
    out.push_back(EngineStart("engine_start", six, 0.75));
    out.push_back(EngineStop("engine_stop", six));
    out.push_back(RetarderLoop());
}

}  // namespace soundgen
