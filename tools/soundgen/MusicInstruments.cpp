/*
 * Synthesises pitched notes, a set of drum hits and two stereo effects as buffers of samples
 * computed from formulas and noise. A typical note builds a raw wave from phase-accumulating
 * oscillators, filters it and shapes it with an envelope; the plucked string instead rings in a
 * tuned feedback loop. Nothing is kept between calls except the state of the random generator that
 * the caller passes in, so the order of calls that share one affects the noise and detuning they
 * get. The effects work on finished left and right signals.
 */
#include "MusicInstruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen::music {

namespace {

// The polyBLEP correction that takes the alias out of a hard edge at phase 0.
double Blep(double t, double dt) {
    // Here t is the phase in 0..1 and dt the phase step per sample, so just the sample on either
    // side of the edge is altered. The result runs from -1 at phase 0 up to 0 one step later, and
    // from 0 up to 1 in the last step before the wrap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Attack, exponential decay towards `sustain`, and a release over the last `release` seconds.
double Envelope(double t, double length, double attack, double decay, double sustain, double release) {
    // Outside the note the level is zero, and the early return also covers a zero length.
    if (t < 0 || t >= length) return 0.0;
    double a = t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    // The release multiplies whatever level the decay has reached. A note shorter than its release
    // is scaled down from the start: with length 0.04 and release 0.08 the factor begins near 0.5.
    if (t > length - release) a *= (length - t) / release;
    return a;
}

// The frequency multiplier of a vibrato that fades in after 0.25 s.
double Vibrato(double t, double depth) {
    if (depth <= 0) return 1.0;
    // The depth ramps from nothing at 0.25 s to full at 0.55 s. It is a fraction of the pitch, so
    // 0.006 swings the frequency by 0.6% each way.
    const double in = std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    return 1.0 + depth * in * std::sin(kTwoPi * 5.3 * t);
}

// A saw and a pulse through a low-pass that closes after the attack, under an envelope.
struct SubtractiveVoice {
    // Callers fill this struct with positional lists, so reordering the fields would silently
    // change their sounds.
    double pulseRatio, pulseWidth, pulseLevel;  // the pulse's pitch against the saw's, its width, level
    double floorHz, sweepHz, sweepSeconds, q;   // the filter: floor + sweep * exp(-t / sweepSeconds)
    double attack, decay, sustain;
};

}  // namespace

double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Signal Pluck(Rng& rng, double hz, double seconds, double brightness, double sustain) {
    const size_t n = Samples(seconds);
    Signal out(n);
    // The loop is the delay line, a two-point average (half a sample) and an all-pass for the rest.
    const double period = kRate / hz;
    // Taking off 0.6 before rounding down leaves the all-pass a delay of 0.1 to 1.1 samples. A
    // period of 100.3 gives a length of 99 and a fraction of 0.8, and 99 + 0.5 + 0.8 restores
    // 100.3; a whole-sample loop alone would be out of tune.
    const auto length = static_cast<size_t>(std::max(2.0, std::floor(period - 0.6)));
    const double fraction = period - 0.5 - static_cast<double>(length);
    const double c = (1.0 - fraction) / (1.0 + fraction);
    // The gain for one trip round the loop, chosen so that the trips made in `sustain` seconds
    // multiply to 0.001, or -60 dB. The averaging takes more from the high partials, which die
    // sooner. `sustain` must be above zero.
    const double loss = std::pow(10.0, -3.0 * period / (sustain * kRate));
    Signal line(length);
    double smooth = 0;
    // Brightness 1 gives b = 1 and leaves the noise unsmoothed; brightness 0 gives 0.15, a much
    // duller starting burst.
    const double b = 0.15 + 0.85 * std::clamp(brightness, 0.0, 1.0);
    for (double& x : line) {
        smooth += b * (rng.Uniform(-1.0, 1.0) - smooth);
        x = smooth;
    }
    double mean = 0;
    for (double x : line) mean += x;
    mean /= static_cast<double>(length);
    for (double& x : line) x -= mean;  // no offset left ringing in the loop
    size_t p = 0;
    double last = 0, apIn = 0, apOut = 0;
    for (size_t i = 0; i < n; ++i) {
        const double s = line[p];
        const double avg = 0.5 * (s + last);
        last = s;
        apOut = c * avg + apIn - c * apOut;
        apIn = avg;
        // The slot just read is refilled with its filtered value, which comes round again `length`
        // samples later.
        line[p] = apOut * loss;
        p = (p + 1) % length;
        out[i] = s;
    }
    // Notes under 0.12 s get a shorter fade-out, a quarter of their length.
    FadeEdges(out, 0.001, std::min(0.03, seconds / 4));
    return out;
}

Signal ElectricPiano(double hz, double seconds, double velocity) {
    const size_t n = Samples(seconds);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The modulation depth sets the brightness: at velocity 1 it falls from 2.35 towards 0.15,
        // so the tone mellows to nearly a sine. Velocity changes this and the tine, not the level
        // of the body.
        const double index = (0.6 + 1.6 * velocity) * std::exp(-t / 0.25) + 0.15;
        const double mod = std::sin(kTwoPi * hz * t);
        const double body = std::sin(kTwoPi * hz * t + index * mod);
        const double tine = 0.12 * velocity * std::exp(-t / 0.04) * std::sin(kTwoPi * hz * 7.0 * t);
        out[i] = (body + tine) * Envelope(t, seconds, 0.003, 1.1, 0.0, 0.08);
    }
    return out;
}

Signal Saw(double hz, double seconds, double vibratoDepth, double detuneCents) {
    const size_t n = Samples(seconds);
    Signal out(n);
    double phase = 0;
    const double f = hz * std::pow(2.0, detuneCents / 1200.0);
    for (size_t i = 0; i < n; ++i) {
        const double dt = f * Vibrato(Seconds(i), vibratoDepth) / kRate;
        out[i] = 2.0 * phase - 1.0 - Blep(phase, dt);
        // Adding up steps keeps the wave continuous while vibrato changes the frequency; computing
        // the phase from time times the current frequency would make it jump.
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

Signal Pulse(double hz, double seconds, double width, double vibratoDepth) {
    const size_t n = Samples(seconds);
    Signal out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dt = hz * Vibrato(Seconds(i), vibratoDepth) / kRate;
        // The phase measured from the falling edge: with width 0.3, phase 0.3 becomes 1.0 and
        // wraps to 0. That lets the same correction serve both edges, with its sign reversed for
        // the falling one.
        double shifted = phase + (1.0 - width);
        shifted -= std::floor(shifted);
        out[i] = (phase < width ? 1.0 : -1.0) + Blep(phase, dt) - Blep(shifted, dt);
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

Signal PadNote(Rng& rng, double hz, double seconds) {
    const size_t n = Samples(seconds);
    Signal out(n);
    for (double cents : {-9.0, 0.0, 8.0}) {
        // Each saw also gets a small random detune, so repeated notes differ and advance the
        // generator. The uneven offsets make the three voices beat at different rates.
        Signal voice = Saw(hz, seconds, 0.0, cents + 2.0 * rng.Gauss());
        Add(out, voice, 0.33);
    }
    // The cutoff follows the sixth harmonic up to a note of 300 Hz, then stays at 1800 Hz.
    Filter(out, Biquad::LowPass(std::min(1800.0, hz * 6.0), 0.8));
    for (size_t i = 0; i < n; ++i) out[i] *= Envelope(Seconds(i), seconds, 0.35, 1.0, 0.8, 0.5);
    return out;
}

namespace {

Signal Subtractive(double hz, double seconds, const SubtractiveVoice& v) {
    Signal out = Saw(hz, seconds);
    Add(out, Pulse(hz * v.pulseRatio, seconds, v.pulseWidth), v.pulseLevel);
    FilterMoving(
        out,
        [&](size_t i) {
            // The cutoff starts at floor plus sweep and sinks to the floor. For the arpeggio voice
            // that is 4900 Hz at first and about 2245 Hz after 0.06 s.
            return Biquad::LowPass(v.floorHz + v.sweepHz * std::exp(-Seconds(i) / v.sweepSeconds), v.q);
        },
        false);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= Envelope(Seconds(i), seconds, v.attack, v.decay, v.sustain, 0.03);
    return out;
}

}  // namespace

Signal ArpNote(double hz, double seconds) {
    // An octave-up pulse, and a filter snapping shut: a short bright pluck.
    return Subtractive(hz, seconds, {2.0, 0.3, 0.25, 700.0, 4200.0, 0.06, 1.2, 0.002, 0.12, 0.15});
}

Signal FingerBass(double hz, double seconds) {
    const size_t n = Samples(seconds);
    Signal out = Saw(hz, seconds);
    // Filtering comes before the sine is mixed in, so the fundamental added below bypasses the
    // low-pass.
    Filter(out, Biquad::LowPass(900.0, 0.7));
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        out[i] =
            (0.6 * out[i] + 0.7 * std::sin(kTwoPi * hz * t)) * Envelope(t, seconds, 0.006, 0.5, 0.45, 0.04);
    }
    return out;
}

Signal SynthBass(double hz, double seconds) {
    // A square an octave down for weight, and a slower filter for a round attack.
    return Subtractive(hz, seconds, {0.5, 0.5, 0.5, 300.0, 1500.0, 0.08, 1.1, 0.003, 0.2, 0.6});
}

Signal UprightBass(double hz, double seconds) {
    const size_t n = Samples(seconds);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double p = kTwoPi * hz * t;
        // The second harmonic fades within the first few tenths of a second, while the third
        // follows the main envelope.
        const double tone = std::sin(p) + 0.3 * std::sin(2 * p) * std::exp(-t / 0.2) + 0.1 * std::sin(3 * p);
        out[i] = tone * Envelope(t, seconds, 0.012, 0.6, 0.3, 0.06);
    }
    Filter(out, Biquad::LowPass(700.0, 0.7));
    return out;
}

Signal Flute(Rng& rng, double hz, double seconds) {
    const size_t n = Samples(seconds);
    Signal out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        phase += hz * Vibrato(t, 0.006) / kRate;
        phase -= std::floor(phase);
        // The triangle and the sine share one phase, so vibrato moves them together.
        const double triangle = 1.0 - 4.0 * std::fabs(phase - 0.5);
        out[i] =
            (0.6 * triangle + 0.5 * std::sin(kTwoPi * phase)) * Envelope(t, seconds, 0.05, 0.8, 0.75, 0.12);
    }
    Signal air = WhiteNoise(n, rng);
    Filter(air, Biquad::BandPass(hz * 3.0, 1.5));
    // The breath rises faster than the tone, 0.03 s against 0.05 s, so it is heard at the onset
    // and then drops back.
    for (size_t i = 0; i < n; ++i) air[i] *= Envelope(Seconds(i), seconds, 0.03, 0.1, 0.3, 0.1);
    Add(out, air, 0.12);
    Filter(out, Biquad::LowPass(3000.0, 0.7));
    return out;
}

Signal PowerChord(double rootHz, double seconds) {
    Signal out(Samples(seconds));
    // The ratio 1.4983 is an equal-tempered fifth, seven semitones.
    for (auto [ratio, level] : {std::pair{1.0, 1.0}, std::pair{1.4983, 0.8}, std::pair{2.0, 0.6}}) {
        Add(out, Saw(rootHz * ratio, seconds, 0.0, 3.0), level);
        Add(out, Saw(rootHz * ratio, seconds, 0.0, -4.0), 0.5 * level);
    }
    // The whole chord is distorted as one sum, so its notes interact. The envelope comes last:
    // applied before this step, it would make the distortion fade along with the note.
    for (double& x : out) x = std::tanh(2.5 * x);
    Filter(out, Biquad::LowPass(2800.0, 0.7));
    Filter(out, Biquad::Peaking(1200.0, 1.0, 3.0));
    Filter(out, Biquad::HighPass(90.0, 0.7));
    for (size_t i = 0; i < out.size(); ++i) out[i] *= Envelope(Seconds(i), seconds, 0.004, 0.6, 0.7, 0.05);
    return out;
}

DrumKit MakeDrumKit(Rng& rng, int style) {
    DrumKit kit;
    // Any style other than 1 or 2 gives the plain kit.
    const bool machine = style == 1, dusty = style == 2;
    {  // kick: a falling sine with a click
        const double length = machine ? 0.5 : 0.35;
        const double top = machine ? 160.0 : 120.0, bottom = machine ? 42.0 : 52.0;
        // The pitch drops quickly: the plain kick starts at 120 Hz and is near 77 Hz after 0.03 s,
        // on its way to 52 Hz.
        kit.kick = Sweep(Samples(length),
                         [&](size_t i) { return bottom + (top - bottom) * std::exp(-Seconds(i) / 0.03); });
        for (size_t i = 0; i < kit.kick.size(); ++i)
            kit.kick[i] *= std::exp(-Seconds(i) / (machine ? 0.22 : 0.12));
        Signal click = MuffledHit(rng, Samples(0.01), 0.0002, 0.002, dusty ? 2000.0 : 5000.0);
        Add(kit.kick, click, 0.5);
        FadeEdges(kit.kick, 0.0005, 0.02);
    }
    {  // snare: a drum body and the wires
        const double length = machine ? 0.45 : 0.3;
        kit.snare = NoiseHit(rng, Samples(length), 0.001, machine ? 0.12 : 0.07);
        Filter(kit.snare, Biquad::HighPass(900.0, 0.7));
        Filter(kit.snare, Biquad::LowPass(dusty ? 5000.0 : 9000.0, 0.7));
        Add(kit.snare, Ring(185.0, 0.05, length), 0.8);
        Add(kit.snare, Ring(330.0, 0.03, length, 0.5), 0.3);
        FadeEdges(kit.snare, 0.0005, 0.03);
    }
    {  // hats: bright metallic noise, short and long
        // The pairs hold pointers into the kit, so the loop fills both hats, each lasting six
        // times its decay.
        for (auto [signal, decay] : {std::pair{&kit.hat, 0.025}, std::pair{&kit.openHat, 0.13}}) {
            Signal s = NoiseHit(rng, Samples(decay * 6), 0.0005, decay);
            Filter(s, Biquad::HighPass(7000.0, 0.7));
            Filter(s, Biquad::Peaking(9500.0, 1.5, 4.0));
            if (dusty) Filter(s, Biquad::LowPass(8000.0, 0.7));
            FadeEdges(s, 0.0003, decay);
            *signal = std::move(s);
        }
    }
    {  // crash cymbal
        kit.crash = NoiseHit(rng, Samples(1.8), 0.002, 0.5);
        Filter(kit.crash, Biquad::HighPass(3500.0, 0.7));
        Filter(kit.crash, Biquad::Peaking(6500.0, 1.0, 3.0));
        FadeEdges(kit.crash, 0.001, 0.8);
    }
    // Levels are set last because the filters and mixes above change the peaks. The kick gets the
    // highest target and the open hat the lowest.
    NormalizePeak({&kit.kick}, -1.0);
    NormalizePeak({&kit.snare}, -3.0);
    NormalizePeak({&kit.hat}, -12.0);
    NormalizePeak({&kit.openHat}, -14.0);
    NormalizePeak({&kit.crash}, -10.0);
    return kit;
}

void Reverb(const Signal& inLeft, const Signal& inRight, Signal& outLeft, Signal& outRight, double roomSize,
            double damping) {
    constexpr std::array<size_t, 4> kCombs = {1116, 1188, 1277, 1356};
    constexpr std::array<size_t, 2> kAllPasses = {556, 441};
    const double feedback = 0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0);
    auto side = [&](const Signal& in, Signal& out, size_t spread) {
        // The output is cleared before the input is read, so the outputs must not be the input
        // signals. It holds just the reverb, at the input's length; a tail that should ring on
        // needs silence at the end of the input.
        out.assign(in.size(), 0.0);
        for (size_t length : kCombs) {
            Signal line(length + spread);
            double store = 0;
            size_t p = 0;
            for (size_t i = 0; i < in.size(); ++i) {
                const double y = line[p];
                // This low-pass sits inside the feedback, so each repeat is duller than the last.
                // Damping belongs in 0..1: at 0 the repeats keep their treble, and at 1 nothing is
                // fed back.
                store = y * (1.0 - damping) + store * damping;
                line[p] = in[i] + store * feedback;
                p = (p + 1) % line.size();
                out[i] += 0.25 * y;
            }
        }
        // The combs above run side by side on the input, while these stages run in series, each
        // rewriting the output in place.
        for (size_t length : kAllPasses) {
            Signal line(length + spread);
            size_t p = 0;
            for (double& x : out) {
                const double delayed = line[p];
                line[p] = x + 0.5 * delayed;
                x = delayed - x;
                p = (p + 1) % line.size();
            }
        }
    };
    side(inLeft, outLeft, 0);
    side(inRight, outRight, 23);
}

void PingPong(Signal& left, Signal& right, double delaySeconds, double feedback, double level) {
    // A delay of at least one sample means the loop reads only echoes already computed.
    const size_t d = std::max<size_t>(1, Samples(delaySeconds));
    Signal l(left.size()), r(right.size());
    // The sound echoes on the left first, then bounces between the sides, softer each time.
    for (size_t i = d; i < left.size(); ++i) {
        // The dry signals stay untouched until the loop ends, so echoes recirculate through l and
        // r alone. With feedback 0.5, a 1.0 on the left at time 0 gives 0.5 on the left at d, 0.25
        // on the right at 2d and 0.125 on the left at 3d. The right signal must be at least as
        // long as the left, and echoes past the end are dropped.
        l[i] = 0.5 * (left[i - d] + right[i - d]) + feedback * r[i - d];
        r[i] = feedback * l[i - d];
    }
    Filter(l, Biquad::LowPass(4000.0, 0.7));
    Filter(r, Biquad::LowPass(4000.0, 0.7));
    Add(left, l, level);
    Add(right, r, level);
}

}  // namespace soundgen::music
