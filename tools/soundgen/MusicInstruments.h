#pragma once

// The instruments of the built-in songs. Each renders one note or hit as a mono signal starting at
// its onset; the song places, pans and mixes them.

#include "Dsp.h"

namespace soundgen::music {

double MidiHz(double midi);

// A plucked string (Karplus-Strong, tuned with an all-pass so chords stay in tune): `brightness`
// 0..1 is how hard and near the bridge it is picked, `sustain` the seconds it takes to die away.
Signal Pluck(Rng& rng, double hz, double seconds, double brightness, double sustain);
// A tine electric piano: two-operator FM whose bite fades after the strike.
Signal ElectricPiano(double hz, double seconds, double velocity);
// Band-limited oscillators (polyBLEP) with an optional vibrato that comes in after the attack.
Signal Saw(double hz, double seconds, double vibratoDepth = 0.0, double detuneCents = 0.0);
Signal Pulse(double hz, double seconds, double width, double vibratoDepth = 0.0);
// Three detuned saws, slow to swell, darkened: a synth pad note.
Signal PadNote(Rng& rng, double hz, double seconds);
// A short bright synth pluck for arpeggios.
Signal ArpNote(double hz, double seconds);
// Bass voices: a fingered electric, a synth bass, and a round upright.
Signal FingerBass(double hz, double seconds);
Signal SynthBass(double hz, double seconds);
Signal UprightBass(double hz, double seconds);
// A soft breathy lead (triangle and sine with a little air).
Signal Flute(Rng& rng, double hz, double seconds);
// An overdriven power chord (root, fifth, octave) held for `seconds`.
Signal PowerChord(double rootHz, double seconds);

// One drum kit per style: 0 an acoustic rock kit, 1 a drum machine, 2 a dusty sampled kit.
struct DrumKit {
    Signal kick, snare, hat, openHat, crash;
};
DrumKit MakeDrumKit(Rng& rng, int style);

// A plain stereo reverb (parallel combs into all-passes per side) for the send bus.
void Reverb(const Signal& inLeft, const Signal& inRight, Signal& outLeft, Signal& outRight, double roomSize,
            double damping);
// A ping-pong echo of `delaySeconds` with `feedback`, added onto the pair.
void PingPong(Signal& left, Signal& right, double delaySeconds, double feedback, double level);

}  // namespace soundgen::music
