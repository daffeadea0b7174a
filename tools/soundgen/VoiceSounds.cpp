#include <algorithm>
#include <cmath>

#include "Builders.h"

namespace soundgen {

namespace {

// Formants of five vowels (a, e, i, o, u), Hz.
constexpr double kVowels[5][2] = {{800, 1200}, {500, 1800}, {320, 2300}, {500, 900}, {350, 750}};

// One spoken syllable: a soft buzz of harmonics gliding in pitch, shaped by the vowel's two formants
// and a short rise and fall, so that a run of them reads as a friendly voice on a loudspeaker.
Signal Syllable(Rng& rng, double seconds, double startHz, double endHz, int vowel) {
    const size_t n = Samples(seconds);
    double phase = 0;
    Signal buzz(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = double(i) / double(n);
        const double hz = startHz + (endHz - startHz) * u;
        phase += kTwoPi * hz / kRate;
        double v = 0;
        for (int k = 1; k <= 18; ++k) v += std::sin(phase * k) / k;
        buzz[i] = v;
    }
    Signal s(n, 0.0);
    for (int f = 0; f < 2; ++f) {
        Signal band = buzz;
        Filter(band, Biquad::BandPass(kVowels[vowel][f] * (1.0 + 0.04 * rng.Gauss()), 5.0));
        Add(s, band, f == 0 ? 1.0 : 0.6);
    }
    for (size_t i = 0; i < n; ++i) s[i] *= AttackDecay(Seconds(i), 0.02, seconds * 0.45);
    return s;
}

// A phrase of `syllables` with the pitch falling towards its end (a statement) or rising (a
// greeting), preceded by the station's two-note chime when `chime` is set.
Sound Operator(const std::string& name, int syllables, bool rising, bool chime) {
    Rng rng = Rng::ForName(name);
    const double lead = chime ? 0.7 : 0.05;
    Signal s(Samples(lead + 0.19 * syllables + 0.35), 0.0);
    if (chime)
        for (int k = 0; k < 2; ++k) {
            Signal note(Samples(0.6));
            const double hz = k == 0 ? 784.0 : 622.3;
            for (size_t i = 0; i < note.size(); ++i) {
                const double t = Seconds(i);
                note[i] = std::exp(-t / 0.25) * std::min(1.0, t / 0.003) *
                          (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(2 * kTwoPi * hz * t));
            }
            MixAt(s, note, double(Samples(0.28 * k)), 0.35, false);
        }
    double at = lead;
    for (int i = 0; i < syllables; ++i) {
        const double u = double(i) / std::max(1, syllables - 1);
        const double base = rising ? 190.0 + 40.0 * u : 225.0 - 45.0 * u;
        const double len = 0.13 + 0.07 * rng.Uniform();
        const double glide = base * (1.0 + 0.05 * rng.Gauss());
        MixAt(s, Syllable(rng, len, glide, glide * (i == syllables - 1 ? (rising ? 1.12 : 0.9) : 1.0),
                          int(rng.Next() % 5)),
              double(Samples(at)), 1.0, false);
        at += len + 0.03 + (i % 3 == 2 ? 0.06 : 0.0);
    }
    Filter(s, Biquad::HighPass(160.0));
    FadeEdges(s, 0.002, 0.05);
    NormalizePeak({&s}, -4.0);
    return Mono(name, std::move(s));
}

}  // namespace

void AddVoiceSounds(std::vector<Sound>& out) {
    out.push_back(Operator("operator_greeting", 7, true, true));
    out.push_back(Operator("operator_stop", 5, false, false));
    out.push_back(Operator("operator_engine_off", 5, false, false));
    out.push_back(Operator("operator_park_brake", 7, false, false));
    out.push_back(Operator("operator_farewell", 6, true, true));
}

}  // namespace soundgen
