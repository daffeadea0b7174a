/*
 * Builds sounds as plain vectors of doubles: generators make noise, sines and envelopes, filters
 * colour them, MixAt places them in a longer signal, and the level functions finish the result.
 * Noise draws from the caller's Rng, so the order of calls is part of the output: one extra draw
 * changes the noise that follows it. Loops stay seamless by three means: filters and coloured
 * noise run twice over the same input, events wrap round the end, and tones are tuned to whole
 * cycles. Signals are changed in place and keep their length.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Rounds to the nearest sample and turns negative times into 0: 0.0003 s is 13.23 samples, so 13.
size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * kRate));
}
double Seconds(size_t samples) {
    return static_cast<double>(samples) / kRate;
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// The increment must be odd for the generator to reach its full period, hence the final "| 1". The
// seed goes into both the increment and the state, and the second step mixes it in before the
// first number is handed out.
Rng::Rng(uint64_t seed) : state_(0), inc_((seed << 1u) | 1u) {
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

Rng Rng::ForName(std::string_view name) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another seed on another platform.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return Rng(h);
}

uint32_t Rng::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32 into a shift by 0 when `rot` is 0; shifting a 32-bit value by
    // 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::Uniform() {
    return Next() / 4294967296.0;
}
double Rng::Uniform(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

// Box-Muller, using two draws per call. The floor matters only when the first draw is exactly 0,
// whose logarithm would be infinite. The draws are separate statements so that their order is
// fixed.
double Rng::Gauss() {
    const double u1 = std::max(Uniform(), 1e-12);
    const double u2 = Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

namespace {

// Radians per sample. The upper limit, 21609 Hz, stays below half the sample rate, where sin(w)
// reaches 0 and the filters lose their damping.
double Omega(double hz) {
    return kTwoPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate;
}

}  // namespace

// Dividing by a0 here lets Process leave it out.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
    const double w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
    const double w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
    const double w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::Peaking(double hz, double q, double db) {
    // The amplitude is the square root of the wanted gain because it acts in both numerator and
    // denominator: at the centre the gain is a * a, so 6 dB gives a = 1.41 and a gain of 2.0.
    const double w = Omega(hz), cw = std::cos(w), alpha = std::sin(w) / (2 * q),
                 a = std::pow(10.0, db / 40.0);
    return Biquad(1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a);
}

Biquad Biquad::HighShelf(double hz, double db) {
    const double w = Omega(hz), cw = std::cos(w), a = std::pow(10.0, db / 40.0);
    const double alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw),
                  a * ((a + 1) + (a - 1) * cw - sa), (a + 1) - (a - 1) * cw + sa,
                  2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa);
}

double Biquad::Process(double x) {
    const double y = b0_ * x + z1_;
    // z1_ needs the z2_ of the previous sample, so it must be updated before z2_.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

// Plain assignment would also overwrite z1_ and z2_ with the other filter's state and put a jump
// into the sound.
void Biquad::Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

void Filter(Signal& s, Biquad f) {
    for (double& x : s) x = f.Process(x);
}

void FilterLoop(Signal& s, Biquad f) {
    // The output of this pass is dropped and the samples stay as they were, so the second pass
    // filters the original sound and not a filtered one.
    for (double x : s) f.Process(x);
    for (double& x : s) x = f.Process(x);
}

void FilterMoving(Signal& s, const std::function<Biquad(size_t)>& at, bool loop) {
    if (s.empty()) return;
    Biquad f = at(0);
    auto pass = [&](bool write) {
        for (size_t i = 0; i < s.size(); ++i) {
            // At 44100 Hz this is a new response about every 0.36 ms. For a loop, `at` is asked
            // for the same positions in both passes.
            if (i % 16 == 0) f.Retune(at(i));
            const double y = f.Process(s[i]);
            if (write) s[i] = y;
        }
    };
    if (loop) pass(false);
    pass(true);
}

Signal WhiteNoise(size_t n, Rng& rng) {
    Signal s(n);
    for (double& x : s) x = rng.Uniform(-1.0, 1.0);
    return s;
}

Signal PinkNoise(size_t n, Rng& rng) {
    // Paul Kellet's filter bank; the loop's seam is smoothed by running it over the end first.
    Signal white = WhiteNoise(n, rng);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    Signal s(n);
    // Both passes use the same white noise; the second overwrites the first but starts with the
    // filter state left by the loop's end. The slowest stage forgets over roughly 877 samples (20
    // ms), so a much shorter loop would not settle.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const double w = white[i];
            b0 = 0.99886 * b0 + w * 0.0555179;
            b1 = 0.99332 * b1 + w * 0.0750759;
            b2 = 0.96900 * b2 + w * 0.1538520;
            b3 = 0.86650 * b3 + w * 0.3104856;
            b4 = 0.55000 * b4 + w * 0.5329522;
            b5 = -0.7616 * b5 - w * 0.0168980;
            s[i] = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.2;
            // Set after the sum, so b6 contributes the previous sample's noise.
            b6 = w * 0.115926;
        }
    }
    return s;
}

Signal BrownNoise(size_t n, Rng& rng) {
    Signal white = WhiteNoise(n, rng);
    Signal s(n);
    double y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // The leak fades old input over about 200 samples, which levels the spectrum off below
            // some 35 Hz.
            y = 0.995 * y + 0.05 * white[i];  // leaky, so it never drifts off
            s[i] = y;
        }
    }
    return s;
}

void MixAt(Signal& dst, const Signal& src, double offset, double gain, bool wrap) {
    if (dst.empty()) return;
    const auto n = static_cast<long>(dst.size());
    const long start = std::lround(offset);
    for (size_t i = 0; i < src.size(); ++i) {
        long j = start + static_cast<long>(i);
        if (wrap) {
            j %= n;
            // In C++ the remainder keeps the sign of the left side: with n = 100, position -3
            // stays -3 and needs n added to land on 97.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[static_cast<size_t>(j)] += gain * src[i];
    }
}

void Add(Signal& dst, const Signal& src, double gain) {
    MixAt(dst, src, 0, gain, false);
}

void Scale(Signal& s, double gain) {
    for (double& x : s) x *= gain;
}

double LoopFrequency(double hz, size_t n) {
    const double cycles = std::max(1.0, std::round(hz * static_cast<double>(n) / kRate));
    return cycles * kRate / static_cast<double>(n);
}

Signal Sweep(size_t n, const std::function<double(size_t)>& hz, double phase) {
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        s[i] = std::sin(phase);
        // Summing the phase keeps the wave continuous while the pitch moves; computing sin(kTwoPi
        // * hz * t) from the current pitch would make it jump.
        phase += kTwoPi * hz(i) / kRate;
    }
    return s;
}

Signal Ring(double hz, double decaySeconds, double seconds, double phase) {
    Signal s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        s[i] = std::exp(-t / decaySeconds) * std::sin(kTwoPi * hz * t + phase);
    }
    FadeEdges(s, 0, std::min(0.005, seconds * 0.2));  // whatever still rings at the end stops softly
    return s;
}

// The rise is a smoothstep, so it passes 0.5 at half the attack. An attack of 0 starts at full
// level, and times before 0 are silent, which lets callers delay a sound by passing `t` minus the
// delay.
double AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * rise * (3 - 2 * rise) * std::exp(-std::max(0.0, t - attack) / decay);
}

Signal NoiseHit(Rng& rng, size_t n, double attackSeconds, double decaySeconds) {
    Signal s = WhiteNoise(n, rng);
    for (size_t i = 0; i < n; ++i) s[i] *= AttackDecay(Seconds(i), attackSeconds, decaySeconds);
    return s;
}

Signal MuffledHit(Rng& rng, size_t n, double attackSeconds, double decaySeconds, double lowPassHz) {
    Signal s = NoiseHit(rng, n, attackSeconds, decaySeconds);
    Filter(s, Biquad::LowPass(lowPassHz, 0.7));
    return s;
}

Signal Burst(Rng& rng, double attackSeconds, double decaySeconds, double centreHz, double q) {
    // After seven decay times the noise is down to exp(-7), about 0.0009 or -61 dB, so little is
    // left to cut off.
    const size_t n = Samples(attackSeconds + decaySeconds * 7);
    Signal s = NoiseHit(rng, n, attackSeconds, decaySeconds);
    Filter(s, Biquad::BandPass(centreHz, q));
    FadeEdges(s, 0, std::min(0.002, Seconds(n) / 4));
    return s;
}

Signal Bump(double seconds) {
    Signal s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / s.size());
    return s;
}

// Each fade is a quarter sine that is 0 at the outermost sample. A length of 0 leaves that end
// alone; on a signal shorter than both fades they overlap and multiply.
void FadeEdges(Signal& s, double inSeconds, double outSeconds) {
    const size_t in = std::min(Samples(inSeconds), s.size());
    const size_t out = std::min(Samples(outSeconds), s.size());
    for (size_t i = 0; i < in; ++i) s[i] *= std::sin(0.5 * kPi * static_cast<double>(i) / in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= std::sin(0.5 * kPi * static_cast<double>(i) / out);
}

double Peak(const Signal& s) {
    double p = 0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

double Rms(const Signal& s) {
    double e = 0;
    for (double x : s) e += x * x;
    return s.empty() ? 0 : std::sqrt(e / static_cast<double>(s.size()));
}

void NormalizeRms(std::vector<Signal*> channels, double rmsDb, double peakDb) {
    double e = 0, peak = 0;
    size_t n = 0;
    for (const Signal* c : channels) {
        for (double x : *c) e += x * x;
        n += c->size();
        peak = std::max(peak, Peak(*c));
    }
    if (n == 0 || e <= 0) return;
    double gain = DbToGain(rmsDb) / std::sqrt(e / static_cast<double>(n));
    gain = std::min(gain, DbToGain(peakDb) / peak);
    for (Signal* c : channels) Scale(*c, gain);
}

void NormalizePeak(std::vector<Signal*> channels, double peakDb) {
    double peak = 0;
    for (const Signal* c : channels) peak = std::max(peak, Peak(*c));
    if (peak <= 0) return;
    for (Signal* c : channels) Scale(*c, DbToGain(peakDb) / peak);
}

void Saturate(Signal& s, double drive) {
    if (drive <= 0) return;
    const double peak = std::max(Peak(s), 1e-9);
    const double k = 1.0 + drive;
    // Dividing by tanh(k) and scaling back keeps the peak where it was while quieter samples rise:
    // with drive 1, a sample at half the peak comes out at 0.79 of it.
    for (double& x : s) x = std::tanh(k * x / peak) / std::tanh(k) * peak;
}

}  // namespace soundgen
