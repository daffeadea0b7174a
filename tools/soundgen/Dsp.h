#pragma once

// Small signal toolkit of the sound generator: seeded noise, filters, envelopes, and helpers that
// keep loops seamless (everything that repeats is placed on a circle of the loop's length).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<double>;

size_t Samples(double seconds);
double Seconds(size_t samples);
double DbToGain(double db);

// PCG32: the same seed gives the same numbers on every machine, so builds write identical files.
class Rng {
  public:
    explicit Rng(uint64_t seed);
    // Seeded from the sound's name, so that adding a sound changes no other.
    static Rng ForName(std::string_view name);
    uint32_t Next();
    double Uniform();  // [0, 1)
    double Uniform(double lo, double hi);
    double Gauss();  // mean 0, deviation 1

  private:
    uint64_t state_;
    uint64_t inc_;
};

// A second-order section (RBJ cookbook), transposed direct form II.
class Biquad {
  public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);  // 0 dB at the centre
    static Biquad Peaking(double hz, double q, double db);
    static Biquad HighShelf(double hz, double db);

    double Process(double x);
    void Reset() { z1_ = z2_ = 0; }
    // Keeps the state, takes another response (for filters that move).
    void Retune(const Biquad& other);

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    Biquad() = default;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// Filters a one-shot from silence.
void Filter(Signal& s, Biquad f);
// Filters a loop so that it wraps without a seam: a first pass leaves the filter in the state the
// repeating sound would, and the second pass starts from it.
void FilterLoop(Signal& s, Biquad f);
// A filter whose response follows `at(sample)` (retuned every 16 samples); `loop` as above.
void FilterMoving(Signal& s, const std::function<Biquad(size_t)>& at, bool loop);

Signal WhiteNoise(size_t n, Rng& rng);
Signal PinkNoise(size_t n, Rng& rng);   // -3 dB per octave
Signal BrownNoise(size_t n, Rng& rng);  // -6 dB per octave, levelled

// Adds `src` times `gain` into `dst` from `offset` (may be negative); with `wrap` what runs past
// either end comes round the other (a loop), otherwise it is dropped.
void MixAt(Signal& dst, const Signal& src, double offset, double gain, bool wrap);
void Add(Signal& dst, const Signal& src, double gain = 1.0);
void Scale(Signal& s, double gain);

// The frequency nearest `hz` that repeats a whole number of times in `n` samples.
double LoopFrequency(double hz, size_t n);
// A sine of a frequency that varies per sample (`hz(i)`), phase integrated.
Signal Sweep(size_t n, const std::function<double(size_t)>& hz, double phase = 0.0);

// A decaying resonance: an exponentially dying sine (the ring of a struck part).
Signal Ring(double hz, double decaySeconds, double seconds, double phase = 0.0);
// `n` samples of noise shaped by an attack and an exponential decay (a hit, a crack, a knock).
Signal NoiseHit(Rng& rng, size_t n, double attackSeconds, double decaySeconds);
// A noise hit through a low-pass: a thud, a pop, a knock.
Signal MuffledHit(Rng& rng, size_t n, double attackSeconds, double decaySeconds, double lowPassHz);
// A noise hit through a band-pass, as long as it lasts.
Signal Burst(Rng& rng, double attackSeconds, double decaySeconds, double centreHz, double q);
// A smooth raised-cosine bump of the given width.
Signal Bump(double seconds);

// 0 -> 1 in `attack`, then exp(-t / decay).
double AttackDecay(double t, double attack, double decay);
// Short fades at both ends of a one-shot, so it starts and stops without a click.
void FadeEdges(Signal& s, double inSeconds, double outSeconds);

double Peak(const Signal& s);
double Rms(const Signal& s);
// Scales to an RMS level in dBFS, then lowers it if the peak would pass `peakDb`.
void NormalizeRms(std::vector<Signal*> channels, double rmsDb, double peakDb);
void NormalizePeak(std::vector<Signal*> channels, double peakDb);
// Gentle saturation: `drive` 0 leaves the sound alone.
void Saturate(Signal& s, double drive);

}  // namespace soundgen
