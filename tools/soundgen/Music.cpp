/*
 * Turns a name and a style number into a finished stereo song. Plan draws key, tempo, chords and
 * the list of sections; the Arranger then writes one melody per kind of section, walks the bars
 * placing notes on five instrument buses, and ends by levelling those buses into a master with
 * reverb and a limiter. Positions stay in beats until Time() turns them into seconds, and the
 * melody stays in scale degrees until Lead() turns them into pitches. The random choices share one
 * generator passed by reference, so adding, removing or moving a draw changes what is drawn after
 * it.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Builders.h"
#include "MusicInstruments.h"

// The stereo's built-in songs, composed from the song's name: a key and tempo, a form of verses and
// choruses over diatonic chord progressions, a melody whose strong beats land on chord tones (so it
// stays consonant) built from two-bar motifs that come back, and an arrangement of drums, bass,
// chords and lead in one of three styles.

namespace soundgen {

namespace {

using namespace music;

// Semitones above the tonic for degrees 0 to 6; Pitch() adds 12 for each further seven degrees.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

enum class Part { Intro, Verse, Chorus, Bridge, Outro };

// Sections lie back to back. `chords` has exactly `bars` entries, which ChordAt, Bar and
// SectionMelody index without a check.
struct Section {
    Part part;
    int bars;
    std::vector<int> chords;  // a scale degree (0-based) per bar
    int firstBar;
};

// Progressions repeat to fill a section, but the outro reads the chorus's first two chords
// directly, so a chorus needs at least two. Onsets must rise and stay in [0, 8), because a motif
// finds its chord by dividing the onset by 4.
struct StyleSpec {
    // `swing` is the point in the beat where the off-beat eighth lands: 0.5 is straight, 0.6 is 60
    // percent of the way through.
    double bpmLow, bpmHigh, swing;
    bool minor, sevenths;
    std::vector<int> keys;  // pitch classes to choose the key from
    std::vector<std::vector<int>> verses, choruses, bridges;
    // Keep this at least an octave wide: Refit moves notes by whole octaves to bring them inside,
    // which a narrower range could not guarantee.
    int leadLow, leadHigh;                           // the melody's range (MIDI)
    std::vector<std::vector<double>> verseRhythms;   // onsets of a two-bar motif, in beats
    std::vector<std::vector<double>> chorusRhythms;  // busier, for the hook
    double seconds;                                  // the longest the song may be
};

// Larger numbers wrap, so style 4 gives entry 1. The argument must not be negative, as the
// remainder would be too.
const StyleSpec& SpecOf(int style) {
    static const StyleSpec kStyles[3] = {
        // Driving country-rock: major, bright strummed guitars, a twangy lead.
        {.bpmLow = 116,
         .bpmHigh = 128,
         .swing = 0.5,
         .minor = false,
         .sevenths = false,
         .keys = {2, 4, 7, 9},
         .verses = {{0, 4, 5, 3}, {0, 3, 0, 4}, {0, 5, 3, 4}},
         .choruses = {{3, 0, 4, 4}, {3, 4, 0, 5}, {0, 4, 3, 0}},
         .bridges = {{5, 3, 0, 4}, {5, 4, 3, 4}},
         .leadLow = 62,
         .leadHigh = 81,
         .verseRhythms = {{0, 0.5, 1, 2, 3, 4, 4.5, 5, 6}, {0, 1, 1.5, 2, 3.5, 4, 5, 6}},
         .chorusRhythms = {{0, 1, 2, 2.5, 3, 4, 5, 6}, {0, 0.5, 1.5, 2, 4, 4.5, 5.5, 6}},
         .seconds = 115},
        // Night-drive synth: minor, pads, arpeggios and a pulse lead.
        {.bpmLow = 96,
         .bpmHigh = 108,
         .swing = 0.5,
         .minor = true,
         .sevenths = false,
         .keys = {9, 4, 2, 0},
         .verses = {{0, 5, 2, 6}, {0, 3, 5, 6}, {0, 6, 5, 6}},
         .choruses = {{5, 6, 0, 0}, {5, 2, 6, 0}, {3, 5, 6, 0}},
         .bridges = {{3, 4, 5, 6}, {5, 6, 3, 4}},
         .leadLow = 64,
         .leadHigh = 84,
         .verseRhythms = {{0, 0.75, 1.5, 2, 3, 4, 4.75, 5.5, 6}, {0, 1, 1.75, 2.5, 4, 4.5, 5, 6}},
         .chorusRhythms = {{0, 1, 1.5, 2, 2.75, 3.5, 4, 6}, {0, 0.5, 1, 2, 3, 4, 4.5, 5, 6}},
         .seconds = 115},
        // Lo-fi: swung, seventh chords on an electric piano, a soft breathy lead, dust on the record.
        {.bpmLow = 82,
         .bpmHigh = 90,
         .swing = 0.6,
         .minor = false,
         .sevenths = true,
         .keys = {5, 3, 10, 0},
         .verses = {{1, 4, 0, 5}, {0, 5, 1, 4}, {3, 2, 1, 4}},
         .choruses = {{3, 4, 2, 5}, {1, 4, 0, 0}, {3, 4, 0, 5}},
         .bridges = {{5, 1, 4, 0}, {5, 2, 3, 4}},
         .leadLow = 60,
         .leadHigh = 77,
         .verseRhythms = {{0, 0.5, 1.5, 3, 4, 4.5, 5.5}, {0.5, 1, 2, 4, 5, 5.5, 6}},
         .chorusRhythms = {{0, 1, 1.5, 2.5, 4, 5, 5.5, 6.5}, {0, 0.5, 1, 2, 4, 4.5, 5, 6}},
         .seconds = 115},
    };
    return kStyles[style % 3];
}

// Also gives Human() room to pull the first notes a few milliseconds early without a start time
// below zero.
constexpr double kLeadIn = 0.15;  // s of silence before the first beat
// The 1.5 s fade at the end of Finish() falls inside this stretch, after the last bar.
constexpr double kTail = 3.0;     // s after the last bar for the last chord and the reverb

// Filled once by Plan, then only read. `style` is already reduced to 0, 1 or 2, which the switches
// and the level table in the Arranger rely on.
struct Song {
    int style = 0;
    double bpm = 120, swing = 0.5;
    int key = 0;  // pitch class of the tonic
    bool minor = false, sevenths = false;
    std::vector<Section> sections;
    int bars = 0;

    const int* Scale() const { return minor ? kMinor : kMajor; }
    double BeatSeconds() const { return 60.0 / bpm; }
    // MIDI of scale degree `d` (any integer) counted from the tonic just above `base`.
    int Pitch(int d, int base) const {
        // Division rounded down, since C++ rounds toward zero. Degree -1 gives octave -1 and scale
        // index 6, the note just under the tonic; plain -1 / 7 would give octave 0 and index -1.
        const int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
        return base + key + 12 * octave + Scale()[d - 7 * octave];
    }
    // Stacks every second scale degree, in the order root, third, fifth and perhaps seventh; the
    // strummed guitar picks its strings by that order. In minor with key 9, degree 0 gives 9, 0,
    // 4.
    std::vector<int> ChordClasses(int degree) const {
        std::vector<int> pcs;
        for (int i = 0; i < (sevenths ? 4 : 3); ++i) pcs.push_back(Pitch(degree + 2 * i, 0) % 12);
        return pcs;
    }
    bool IsChordTone(int d, int chord) const {
        // Steps above the chord's root, folded into 0 to 6 even when `d` lies below it: degree -3
        // over chord 2 is -5, which becomes 2, a third.
        const int m = ((d - chord) % 7 + 7) % 7;
        return m == 0 || m == 2 || m == 4 || (sevenths && m == 6);
    }
};

// Draws tempo, key and the three progressions in that order, before the form is known, so the
// bridge's chords are drawn even when the song turns out too short to hold a bridge.
Song Plan(int style, Rng& rng) {
    const StyleSpec& spec = SpecOf(style);
    Song song;
    song.style = style % 3;
    song.bpm = std::round(rng.Uniform(spec.bpmLow, spec.bpmHigh));
    song.swing = spec.swing;
    song.key = spec.keys[rng.Next() % spec.keys.size()];
    song.minor = spec.minor;
    song.sevenths = spec.sevenths;
    auto pick = [&](const std::vector<std::vector<int>>& options) {
        return options[rng.Next() % options.size()];
    };
    const std::vector<int> verse = pick(spec.verses), chorus = pick(spec.choruses),
                           bridge = pick(spec.bridges);
    auto add = [&](Part part, int bars, const std::vector<int>& progression) {
        // `song.bars` is read here as the first bar of the new section, so it must grow only after
        // this.
        Section s{part, bars, {}, song.bars};
        for (int b = 0; b < bars; ++b)
            s.chords.push_back(progression[static_cast<size_t>(b) % progression.size()]);
        song.sections.push_back(std::move(s));
        song.bars += bars;
    };
    // Verses and choruses in turn, a bridge before the last chorus: as many as fit the length, and
    // always ending on a chorus.
    const double bar = 4.0 * song.BeatSeconds();
    const Part middle[] = {Part::Verse, Part::Chorus, Part::Verse, Part::Chorus, Part::Bridge, Part::Chorus};
    // Sections are dropped in pairs from the end, where each odd index is a chorus; the bridge
    // survives only with all six. The lone 8 counts intro and outro. At 116 bpm a bar lasts 2.07
    // s, so 56 bars plus lead-in and tail make 119 s and four sections stay; at 128 bpm the same
    // form takes 108 s and fits.
    int count = 6;
    while (count > 2 && (8 + 8 * count) * bar + kLeadIn + kTail > spec.seconds) count -= 2;
    add(Part::Intro, 4, verse);
    for (int i = 0; i < count; ++i) {
        const Part p = middle[i];
        add(p, 8, p == Part::Verse ? verse : p == Part::Chorus ? chorus : bridge);
    }
    // Opens like the chorus, then rests on the tonic chord for two bars so that the song ends at
    // home.
    add(Part::Outro, 4, {chorus[0], chorus[1], 0, 0});
    return song;
}

struct Note {
    double beat, length;  // from the section's start, in beats
    int degree;           // scale degree in the lead's octave
};

// A two-bar motif over the first two chords of `chords`: strong beats (1 and 3) take the chord tone
// nearest a small step away, the others walk the scale.
std::vector<Note> Motif(const Song& song, Rng& rng, const std::vector<double>& rhythm, const int* chords,
                        int start, int low, int high) {
    std::vector<Note> notes;
    int prev = start;
    int direction = rng.Uniform() < 0.5 ? -1 : 1;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const double on = rhythm[i];
        // The last note runs to the end of the two-bar window, beat 8.
        const double next = i + 1 < rhythm.size() ? rhythm[i + 1] : 8.0;
        const int chord = chords[static_cast<int>(on) / 4];
        // An exact comparison works because the onsets are multiples of a quarter beat, which
        // binary fractions hold exactly.
        const bool strong = std::fmod(on, 2.0) == 0.0;
        int d;
        if (strong) {
            const int aim = prev + static_cast<int>(std::lround(rng.Uniform(-2.0, 2.0)));
            d = aim;
            // Searches outward from the aim, upper side first, so a tie goes up. Neighbouring
            // chord tones are at most three degrees apart, so one turns up by k = 1.
            for (int k = 0; k <= 3; ++k) {
                if (song.IsChordTone(aim + k, chord)) {
                    d = aim + k;
                    break;
                }
                if (song.IsChordTone(aim - k, chord)) {
                    d = aim - k;
                    break;
                }
            }
        } else {
            if (rng.Uniform() < 0.3) direction = -direction;
            d = prev + direction * (rng.Uniform() < 0.75 ? 1 : 2);
        }
        // Mirrors a note that left the range back inside and turns the walk around: with `high` 9,
        // degree 11 becomes 7 and the next steps head down.
        if (d > high) d -= 2 * (d - high), direction = -1;
        if (d < low) d += 2 * (low - d), direction = 1;
        // Two beats is the longest a note is held, so a wide gap between onsets ends in a rest.
        notes.push_back({on, std::min(next - on, 2.0), d});
        prev = d;
    }
    return notes;
}

// The motif again over other chords: each note keeps its place against the chord's root, and strong
// beats are put back on a tone of the new chord.
std::vector<Note> Refit(const Song& song, const std::vector<Note>& motif, const int* from, const int* to,
                        int low, int high) {
    // Onsets and lengths are kept as they are, so the repeat is recognised by its rhythm even
    // where the pitches move.
    std::vector<Note> out = motif;
    for (Note& n : out) {
        const int bar = static_cast<int>(n.beat) / 4;
        // Shifting by the distance between the roots keeps the note's role: a third over chord 0,
        // degree 2, becomes degree 7 over chord 5, again a third. The octave moves of seven
        // degrees below keep that role too.
        int d = n.degree + to[bar] - from[bar];
        while (d > high) d -= 7;
        while (d < low) d += 7;
        // The shift preserves chord tones, so this acts on strong notes that were not chord tones
        // in the motif. One step is enough: a degree outside the chord has a chord tone directly
        // below or above it.
        if (std::fmod(n.beat, 2.0) == 0.0 && !song.IsChordTone(d, to[bar])) {
            d += song.IsChordTone(d - 1, to[bar]) ? -1 : 1;
        }
        n.degree = d;
    }
    return out;
}

// The melody of one eight-bar section: motif, answer, motif again, answer closing on a chord tone.
std::vector<Note> SectionMelody(const Song& song, Rng& rng, const Section& s,
                                const std::vector<double>& rhythmA, const std::vector<double>& rhythmB,
                                int center, int low, int high) {
    // Needs at least four chords, or eight when the section is longer than four bars, and rhythms
    // with at least one onset, as `back()` is called on the results.
    const int* c = s.chords.data();
    std::vector<Note> a = Motif(song, rng, rhythmA, c, center, low, high);
    // The answer starts from the motif's last note, so the line carries on without a leap, and
    // uses the chords of bars three and four.
    std::vector<Note> b = Motif(song, rng, rhythmB, c + 2, a.back().degree, low, high);
    std::vector<Note> melody;
    auto append = [&](const std::vector<Note>& notes, int offsetBars) {
        for (Note n : notes) {
            n.beat += 4.0 * offsetBars;
            melody.push_back(n);
        }
    };
    append(a, 0);
    append(b, 2);
    // The second half reuses both motifs over the chords of bars five to eight; nothing new is
    // drawn here.
    if (s.bars > 4) {
        append(Refit(song, a, c, c + 4, low, high), 4);
        std::vector<Note> close = Refit(song, b, c + 2, c + 6, low, high);
        // End the phrase held on the last chord's root or third.
        Note& last = close.back();
        int best = last.degree, distance = 100;
        // A root or third is never more than two degrees away. Scanning upward with a strict
        // comparison gives a tie to the lower one, so a note one step above the root falls to the
        // root.
        for (int d = last.degree - 3; d <= last.degree + 3; ++d) {
            const int m = ((d - c[7]) % 7 + 7) % 7;
            if ((m == 0 || m == 2) && d >= low && d <= high && std::abs(d - last.degree) < distance) {
                best = d;
                distance = std::abs(d - last.degree);
            }
        }
        last.degree = best;
        // Here `beat` still counts from the motif's start. A last onset at beat 5, as a thinned
        // bridge rhythm can have, grows from 2 to 2.5 beats and leaves half a beat to breathe.
        last.length = std::max(last.length, 8.0 - last.beat - 0.5);
        append(close, 6);
    }
    return melody;
}

// A close voicing of the chord in [low, high] that moves the least from the last one.
std::vector<int> Voicing(const std::vector<int>& pcs, int low, int high, const std::vector<int>& previous) {
    // Tries each chord tone as the lowest note and keeps the cheapest fit. For classes 9, 0, 4 in
    // [55, 74] the candidates are 57-60-64, 60-64-69 and 64-69-72; with no previous chord the
    // second wins, as its middle is exactly the range's middle, 64.5.
    std::vector<int> best;
    double bestCost = 1e9;
    for (size_t r = 0; r < pcs.size(); ++r) {
        // Inversion r: its lowest note at or above `low`, each next chord tone above the last.
        std::vector<int> v;
        int note = low + ((pcs[r] - low) % 12 + 12) % 12;
        for (size_t i = 0; i < pcs.size(); ++i) {
            if (i > 0) {
                // Distance up to the next chord tone, from 1 to 11; a repeated class goes a full
                // octave up so that the notes keep rising.
                const int step = ((pcs[(r + i) % pcs.size()] - note) % 12 + 12) % 12;
                note += step == 0 ? 12 : step;
            }
            v.push_back(note);
        }
        if (v.back() > high) continue;
        double cost = 0;
        // Notes are compared position by position, which only makes sense between chords of the
        // same size. Otherwise, as on the first bar, the voicing nearest the middle of the range
        // is taken.
        if (previous.size() == v.size()) {
            for (size_t i = 0; i < v.size(); ++i) cost += std::abs(v[i] - previous[i]);
        } else {
            cost = std::abs((v.front() + v.back()) / 2.0 - (low + high) / 2.0);
        }
        if (cost < bestCost) bestCost = cost, best = v;
    }
    // No inversion fitted under `high`: each tone is put in the octave starting at `low`,
    // regardless of `high`, so the caller still gets a full chord.
    if (best.empty()) {
        for (int pc : pcs) best.push_back(low + ((pc - low) % 12 + 12) % 12);
        std::sort(best.begin(), best.end());
    }
    return best;
}

// Stereo buses: the dry mix and the reverb's send.
struct Mix {
    // Each pair has the same length, fixed at construction, so buses can be added to one another
    // sample for sample.
    Signal left, right, sendLeft, sendRight;
    explicit Mix(size_t n) : left(n), right(n), sendLeft(n), sendRight(n) {}

    void Place(const Signal& s, double seconds, double gain, double pan, double send) {
        // Constant-power panning: the angle runs from 0 (left) to a quarter turn (right), and the
        // squares of the two gains add up to `gain` squared. A centred note gets 0.707 of its gain
        // on each side.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        const double l = std::cos(angle) * gain, r = std::sin(angle) * gain;
        const double at = seconds * kRate;
        MixAt(left, s, at, l, false);
        MixAt(right, s, at, r, false);
        if (send > 0) {
            // The send is taken after gain and pan, so the reverb's input has the note's own place
            // in the stereo field.
            MixAt(sendLeft, s, at, l * send, false);
            MixAt(sendRight, s, at, r * send, false);
        }
    }
    // Scales the sends with the dry signal, so levelling a bus does not change how wet it sounds.
    void AddMix(const Mix& other, double gain) {
        Add(left, other.left, gain);
        Add(right, other.right, gain);
        Add(sendLeft, other.sendLeft, gain);
        Add(sendRight, other.sendRight, gain);
    }
};

class Arranger {
  public:
    // Keeps references to the song and the generator, so both must outlive this object. The length
    // is fixed here from the bar count, before any note is placed.
    Arranger(const Song& song, Rng& rng)
        : song_(song),
          rng_(rng),
          kit_(MakeDrumKit(rng, song.style)),
          n_(Samples(kLeadIn + song.bars * 4 * song.BeatSeconds() + kTail)) {}

    // Call once per Arranger: the buses fill up by adding, Finish() processes them in place, and
    // the master's channels are moved out at the end.
    Sound Render(const std::string& name) {
        const StyleSpec& spec = SpecOf(song_.style);
        // One melody per kind of section, so that every chorus sings the same hook.
        const int center = DegreeNear((spec.leadLow + spec.leadHigh) / 2);
        const int low = DegreeNear(spec.leadLow), high = DegreeNear(spec.leadHigh);
        std::map<Part, std::vector<Note>> melodies;
        auto rhythm = [&](const std::vector<std::vector<double>>& r) { return r[rng_.Next() % r.size()]; };
        for (const Section& s : song_.sections) {
            // Skips kinds that already have a melody. Intro and outro get none, and the missing
            // map entry is what later keeps Lead() from playing there.
            if (melodies.count(s.part) || s.part == Part::Intro || s.part == Part::Outro) continue;
            const bool chorus = s.part == Part::Chorus;
            const auto& pool = chorus ? spec.chorusRhythms : spec.verseRhythms;
            std::vector<double> a = rhythm(pool), b = rhythm(pool);
            if (s.part == Part::Bridge) {  // long notes: half the onsets, held
                // The bridge takes its rhythms from the verse pool. Keeping every other onset
                // turns 0, 1, 1.5, 2, 3.5, 4, 5, 6 into 0, 1.5, 3.5, 5.
                for (auto* r : {&a, &b}) {
                    std::vector<double> sparse;
                    for (size_t i = 0; i < r->size(); i += 2) sparse.push_back((*r)[i]);
                    *r = sparse;
                }
            }
            // The chorus starts two degrees higher than the other sections, which lifts the hook
            // above the verse.
            melodies[s.part] = SectionMelody(song_, rng_, s, a, b, center + (chorus ? 2 : 0), low, high);
        }
        // Bars must be played in song order, because each chord voicing is chosen to lie near the
        // one before it.
        for (const Section& s : song_.sections) {
            for (int b = 0; b < s.bars; ++b) Bar(s, b);
            if (melodies.count(s.part)) Lead(s, melodies[s.part]);
        }
        Finish();
        Signal left = std::move(master_.left), right = std::move(master_.right);
        return Stereo(name, std::move(left), std::move(right));
    }

  private:
    // The lead's scale degree nearest MIDI `midi` (degree 0 is the tonic in the fifth octave).
    int DegreeNear(int midi) const {
        // Two octaves either way are searched. In minor with key 9, a range of 64 to 84 becomes
        // degrees -3 to 9, with the centre, 74, at degree 3.
        int best = 0;
        for (int d = -14; d <= 14; ++d) {
            if (std::abs(song_.Pitch(d, 60) - midi) < std::abs(song_.Pitch(best, 60) - midi)) best = d;
        }
        return best;
    }

    // Seconds of a beat counted from the song's start, swung: off-beat eighths come late.
    double Time(double beat) const {
        // Stretches the first half of each beat and squeezes the second, leaving whole beats in
        // place. With swing 0.6, beat 1.5 moves to 1.6 and 1.75 to 1.8; with 0.5 nothing moves.
        const double whole = std::floor(beat), frac = beat - whole;
        const double s = song_.swing;
        const double swung = frac < 0.5 ? frac * 2.0 * s : s + (frac - 0.5) * 2.0 * (1.0 - s);
        return kLeadIn + (whole + swung) * song_.BeatSeconds();
    }
    // A small random shift in seconds, early or late, so that parts do not strike together like a
    // machine. It is drawn anew for each call.
    double Human() { return 0.004 * rng_.Gauss(); }
    double Vel(double v) { return v * (1.0 + 0.08 * rng_.Gauss()); }

    void Drum(const Signal& hit, double beat, double gain, double pan = 0.0, double send = 0.1) {
        drums_.Place(hit, Time(beat) + Human(), Vel(gain), pan, send);
    }

    // Works across section borders, so the bass can lead into the next section's first chord. Past
    // the last bar it answers with the tonic chord.
    int ChordAt(int bar) const {
        for (const Section& s : song_.sections) {
            if (bar >= s.firstBar && bar < s.firstBar + s.bars)
                return s.chords[static_cast<size_t>(bar - s.firstBar)];
        }
        return 0;
    }

    int BassNote(int degree) const {
        // Folds the root into 34 to 45: class 9 stays at 45, while class 10 would be 46 and drops
        // to 34.
        int midi = 36 + song_.Pitch(degree, 0) % 12;
        return midi > 45 ? midi - 12 : midi;
    }

    // Places drums, bass and chords for one bar. Beats count from the start of the song, and `b`
    // from the start of the section.
    void Bar(const Section& s, int b) {
        const double start = 4.0 * (s.firstBar + b);
        const int chord = s.chords[static_cast<size_t>(b)];
        const bool last = b == s.bars - 1;
        const bool songEnd = s.part == Part::Outro && last;
        Drums(s, b, start, last, songEnd);
        Bass(s, b, start, chord, ChordAt(s.firstBar + b + 1), songEnd);
        Chords(s, start, chord, songEnd);
    }

    void Drums(const Section& s, int b, double at, bool fill, bool songEnd) {
        const Part p = s.part;
        // Marks the start of a chorus, bridge or outro.
        if (b == 0 && p != Part::Intro && p != Part::Verse) Drum(kit_.crash, at, 0.6, 0.3, 0.15);
        // The outro's first bar falls through to the normal groove; the ones after it thin out to
        // quarter-note hats, and the last is a single kick and crash left to ring.
        if (p == Part::Outro && b > 0) {
            if (songEnd) {
                Drum(kit_.kick, at, 1.0);
                Drum(kit_.crash, at, 0.9, -0.3, 0.3);
            } else {
                for (double h = 0; h < 4; h += 1) Drum(kit_.hat, at + h, 0.6, 0.3);
            }
            return;
        }
        switch (song_.style) {
            case 0: {  // rock: kick on 1 and 3, snare on 2 and 4, eighth hats; a fill closes each section
                // Two bars of hats alone count the song in before kick and snare enter.
                if (p == Part::Intro && b < 2) {
                    for (double h = 0; h < 4; h += 0.5)
                        Drum(kit_.hat, at + h, h == std::floor(h) ? 0.9 : 0.6, 0.3);
                    break;
                }
                const bool half = p == Part::Bridge;
                // The bridge plays at half time: one kick, the snare on beat 3 and hats on the
                // quarters, so the last chorus feels faster at the same tempo.
                for (double k : half                ? std::vector<double>{0}
                                : p == Part::Chorus ? std::vector<double>{0, 1.5, 2}
                                                    : std::vector<double>{0, 2}) {
                    Drum(kit_.kick, at + k, 1.0);
                }
                // The intro runs on without a fill. Elsewhere the snare keeps beat 2, and four
                // sixteenths of rising strength replace the hit on beat 4.
                if (fill && p != Part::Intro) {
                    Drum(kit_.snare, at + 1, 0.9, -0.1, 0.25);
                    for (double f : {3.0, 3.25, 3.5, 3.75})
                        Drum(kit_.snare, at + f, 0.55 + 0.1 * (f - 3), -0.1, 0.25);
                } else {
                    for (double sn : half ? std::vector<double>{2} : std::vector<double>{1, 3})
                        Drum(kit_.snare, at + sn, 0.9, -0.1, 0.25);
                }
                const double step = half ? 1.0 : 0.5;
                for (double h = 0; h < 4; h += step) {
                    const Signal& hat = p == Part::Chorus && h == 3.5 ? kit_.openHat : kit_.hat;
                    Drum(hat, at + h, h == std::floor(h) ? 0.8 : 0.5, 0.3);
                }
                break;
            }
            case 1: {  // drum machine: four on the floor, claps on 2 and 4, sixteenth hats
                if (p == Part::Intro && b < 2) break;
                if (p == Part::Bridge) {
                    Drum(kit_.kick, at, 1.0);
                    Drum(kit_.kick, at + 2, 0.9);
                    Drum(kit_.snare, at + 3, 0.8, 0.0, 0.45);
                    for (double h = 0; h < 4; h += 0.5) Drum(kit_.hat, at + h, 0.5, 0.25);
                    break;
                }
                // No reverb send, so the kick stays dry and tight at the bottom of the mix.
                for (double k = 0; k < 4; k += 1) Drum(kit_.kick, at + k, 1.0, 0.0, 0.0);
                if (p != Part::Intro) {
                    Drum(kit_.snare, at + 1, 0.85, 0.0, 0.45);
                    Drum(kit_.snare, at + 3, 0.85, 0.0, 0.45);
                }
                for (double h = 0; h < 4; h += 0.25) {
                    // The off-beat eighth is loudest, then the beat, then the sixteenths between.
                    // Quarter steps are exact in binary, so the equality tests hold.
                    const double accent = std::fmod(h, 1.0) == 0.5 ? 0.8
                                          : std::fmod(h, 0.5) == 0 ? 0.5
                                                                   : 0.35;
                    Drum(kit_.hat, at + h, accent, 0.25);
                }
                if (p == Part::Chorus) {
                    for (double o = 0.5; o < 4; o += 1) Drum(kit_.openHat, at + o, 0.6, -0.25);
                }
                break;
            }
            default: {  // boom-bap, swung, with a ghost note before the last snare
                for (double h = 0; h < 4; h += 0.5)
                    Drum(kit_.hat, at + h, h == std::floor(h) ? 0.8 : 0.5, 0.2);
                if (p == Part::Intro && b < 2) break;
                if (p == Part::Bridge) {
                    Drum(kit_.snare, at + 3, 0.7, 0.0, 0.2);
                    break;
                }
                // Written on a straight grid; Time() swings it, so the kick at 1.75 sounds at 1.8
                // and the one at 2.5 at 2.6.
                for (double k : {0.0, 1.75, 2.5}) Drum(kit_.kick, at + k, k == 0 ? 1.0 : 0.8);
                Drum(kit_.snare, at + 1, 0.8, 0.0, 0.2);
                Drum(kit_.snare, at + 3, 0.8, 0.0, 0.2);
                Drum(kit_.snare, at + 3.75, 0.2, 0.0, 0.1);
                break;
            }
        }
    }

    void Bass(const Section& s, int b, double at, int chord, int nextChord, bool songEnd) {
        const int root = BassNote(chord);
        // Taken from the scale, not as a fixed seven semitones, so a diminished chord gets its
        // six.
        const int fifth = root + (song_.Pitch(chord + 4, 0) - song_.Pitch(chord, 0) + 12) % 12;
        const double beat = song_.BeatSeconds();
        auto play = [&](int midi, double on, double beats, double gain) {
            const double hz = MidiHz(midi), seconds = beats * beat;
            Signal note = song_.style == 0   ? FingerBass(hz, seconds)
                          : song_.style == 1 ? SynthBass(hz, seconds)
                                             : UprightBass(hz, seconds);
            bass_.Place(note, Time(at + on) + Human(), Vel(gain), 0.0, 0.0);
        };
        const Part p = s.part;
        if (p == Part::Intro || p == Part::Outro || p == Part::Bridge) {
            // Of the four outro bars the first two and the last have bass; the gap sets off the
            // final long note.
            if (p == Part::Outro && b > 1 && !songEnd) return;
            play(root, 0, songEnd ? 4 : (p == Part::Bridge ? 1.9 : 3.8), 0.9);
            // Dropped an octave to sit under the root: with root 40 the fifth sounds at 35, not
            // 47.
            if (p == Part::Bridge) play(fifth > root ? fifth - 12 : fifth, 2, 1.9, 0.8);
            return;
        }
        switch (song_.style) {
            case 0:
                if (p == Part::Chorus) {
                    for (double e = 0; e < 4; e += 0.5) play(root, e, 0.45, e == std::floor(e) ? 0.9 : 0.7);
                } else {
                    play(root, 0, 0.9, 0.9);
                    play(fifth > root + 5 ? fifth - 12 : fifth, 2, 0.9, 0.85);
                    play(root, 3.5, 0.4, 0.6);
                }
                break;
            case 1:
                for (double e = 0; e < 4; e += 0.5)
                    play(static_cast<int>(e * 2) % 2 ? root + 12 : root, e, 0.4, 0.8);
                break;
            default: {
                play(root, 0, 1.4, 0.9);
                play(root, 2.5, 0.5, 0.7);
                // A step into the next bar's root, from a semitone below or a tone above.
                const int next = BassNote(nextChord);
                // With the next root at 41 this plays 40 or 43. It starts at 3.5, so it leads
                // straight into the next downbeat.
                play(rng_.Uniform() < 0.5 ? next - 1 : next + 2, 3.5, 0.45, 0.6);
                break;
            }
        }
    }

    void Chords(const Section& s, double at, int chord, bool songEnd) {
        const std::vector<int> pcs = song_.ChordClasses(chord);
        const double beat = song_.BeatSeconds();
        const Part p = s.part;
        switch (song_.style) {
            case 0: {
                // Strummed: down on the beats, up on some off-beats; the strings ring until the next.
                const int root = 40 + ((pcs[0] - 40) % 12 + 12) % 12;
                // Root, fifth, octave, then third and fifth above that octave, like a barre chord.
                // For classes 9, 1, 4 the strings are 45, 52, 57, 61, 64. The root is the lowest
                // one from 40 up.
                const std::vector<int> strings = {root, root + (pcs[2] - pcs[0] + 12) % 12, root + 12,
                                                  root + 12 + (pcs[1] - pcs[0] + 12) % 12,
                                                  root + 12 + (pcs[2] - pcs[0] + 12) % 12};
                const std::vector<std::pair<double, bool>> pattern =
                    songEnd ? std::vector<std::pair<double, bool>>{{0, true}}
                            : std::vector<std::pair<double, bool>>{{0, true},    {1, true}, {1.5, false},
                                                                   {2.5, false}, {3, true}, {3.5, false}};
                for (size_t k = 0; k < pattern.size(); ++k) {
                    const auto [on, down] = pattern[k];
                    const double until = (k + 1 < pattern.size() ? pattern[k + 1].first : 4.0) - on;
                    // Each stroke rings 0.08 s into the next one, so there is no hole between
                    // them.
                    const double ring = songEnd ? 3.0 : until * beat + 0.08;
                    for (size_t i = 0; i < strings.size(); ++i) {
                        // Down-strokes run from low to high string and up-strokes from high to
                        // low. `i` counts in playing order, so the 9 ms delay per string follows
                        // the direction of the hand.
                        const size_t string = down ? i : strings.size() - 1 - i;
                        if (!down && string < 2) continue;  // up-strokes catch the top strings
                        Signal pluck = Pluck(rng_, MidiHz(strings[string]), ring, down ? 0.35 : 0.25, 2.0);
                        Filter(pluck, Biquad::Peaking(220.0, 1.0, 4.0));  // the guitar's body
                        const double pan = -0.45 + 0.15 * static_cast<double>(string) / 4.0;
                        chords_.Place(pluck, Time(at + on) + 0.009 * i + Human(), Vel(down ? 0.28 : 0.18),
                                      pan, 0.15);
                    }
                }
                if (p == Part::Chorus) {  // a wall of overdriven guitar, doubled left and right
                    const double hz = MidiHz(root);
                    for (double on : {0.0, 2.0}) {
                        // One signal placed twice, the second 14 ms later on the other side, which
                        // the ear takes for two players. Human() is left out here so the gap stays
                        // exact.
                        Signal chordL = PowerChord(hz, 1.95 * beat);
                        chords_.Place(chordL, Time(at + on), 0.09, 0.7, 0.1);
                        chords_.Place(chordL, Time(at + on) + 0.014, 0.08, -0.7, 0.1);
                    }
                }
                break;
            }
            case 1: {
                // The previous voicing goes in and the new one replaces it, so the pads glide from
                // chord to chord with small moves.
                voicing_ = Voicing(pcs, 55, 74, voicing_);
                // Pads outlast the bar by 0.3 s and overlap the next chord; the last one rings on
                // into the tail.
                const double length = 4.0 * beat + (songEnd ? 2.5 : 0.3);
                for (size_t i = 0; i < voicing_.size(); ++i) {
                    Signal pad = PadNote(rng_, MidiHz(voicing_[i]), length);
                    chords_.Place(pad, Time(at), 0.11, -0.5 + static_cast<double>(i) / 3.0, 0.45);
                }
                if (p == Part::Chorus || p == Part::Bridge) {
                    // Sixteenth arpeggio over two octaves, echoing across.
                    for (int step = 0; step < 16; ++step) {
                        // Moves up an octave after each pass through the chord. The voicing 60,
                        // 64, 69 plays 72, 76, 81, 84, 88, 93 and starts over, so the figure of
                        // six shifts against the sixteen steps.
                        const int octave = (step / static_cast<int>(voicing_.size())) % 2;
                        const int midi =
                            voicing_[static_cast<size_t>(step) % voicing_.size()] + 12 + 12 * octave;
                        Signal note = ArpNote(MidiHz(midi), 0.22);
                        // Has a bus of its own so that Finish() can echo and level it apart from
                        // the pads.
                        arp_.Place(note, Time(at + 0.25 * step), Vel(0.07), 0.2 * std::sin(step * 0.7), 0.3);
                    }
                }
                break;
            }
            default: {
                voicing_ = Voicing(pcs, 53, 72, voicing_);
                const std::vector<std::pair<double, double>> hits =
                    songEnd ? std::vector<std::pair<double, double>>{{0, 4.0}}
                            : std::vector<std::pair<double, double>>{{0, 2.3}, {2.5, 1.4}};
                for (auto [on, len] : hits) {
                    // Notes are rolled 12 ms apart from the lowest up and spread from left to
                    // right in steps of 0.2.
                    for (size_t i = 0; i < voicing_.size(); ++i) {
                        Signal key = ElectricPiano(MidiHz(voicing_[i]), len * beat + (songEnd ? 2.5 : 0.1),
                                                   on == 0 ? 0.6 : 0.45);
                        chords_.Place(key, Time(at + on) + 0.012 * i + Human(), Vel(on == 0 ? 0.1 : 0.075),
                                      -0.3 + 0.2 * static_cast<double>(i), 0.3);
                    }
                }
                break;
            }
        }
    }

    void Lead(const Section& s, const std::vector<Note>& melody) {
        const double beat = song_.BeatSeconds();
        const double origin = 4.0 * s.firstBar;
        for (const Note& n : melody) {
            const double hz = MidiHz(song_.Pitch(n.degree, 60));
            // Stops a little before the next onset to separate the notes; the floor of 0.12 s
            // keeps very short ones audible.
            const double seconds = std::max(0.12, n.length * beat * 0.92);
            const double t = Time(origin + n.beat) + Human();
            switch (song_.style) {
                case 0: {
                    Signal twang = Pluck(rng_, hz, seconds + 0.3, 0.5, 1.6);
                    Saturate(twang, 0.3);
                    Filter(twang, Biquad::Peaking(1200.0, 1.0, 4.0));  // the bridge pickup's bite
                    Filter(twang, Biquad::LowPass(3500.0, 0.7));
                    lead_.Place(twang, t, 0.34, 0.15, 0.25);
                    lead_.Place(twang, t + 0.11, 0.1, -0.3, 0.1);  // slap-back echo
                    break;
                }
                case 1: {
                    Signal tone = Pulse(hz, seconds, 0.35, 0.004);
                    Filter(tone, Biquad::LowPass(3200.0, 0.7));
                    FadeEdges(tone, 0.005, 0.04);
                    lead_.Place(tone, t, 0.11, 0.0, 0.4);
                    break;
                }
                default: {
                    Signal tone = Flute(rng_, hz, seconds);
                    lead_.Place(tone, t, 0.2, 0.1, 0.35);
                    break;
                }
            }
        }
    }

    // The level of a bus while it plays: the RMS of its windows within 40 dB of its loudest.
    static double ActiveRms(const Mix& m) {
        // Measured in tenths of a second so that rests can be left out. A plain average would read
        // a part that plays only in the choruses as quiet, and Finish() would then boost it too
        // much. A last, incomplete window is ignored.
        const size_t w = Samples(0.1);
        std::vector<double> windows;
        for (size_t from = 0; from + w <= m.left.size(); from += w) {
            double e = 0;
            for (size_t i = from; i < from + w; ++i) e += m.left[i] * m.left[i] + m.right[i] * m.right[i];
            windows.push_back(e / (2.0 * w));
        }
        const double loudest = windows.empty() ? 0.0 : *std::max_element(windows.begin(), windows.end());
        double e = 0;
        size_t count = 0;
        for (double x : windows) {
            // Squared values are compared, so 1e-4 stands for 40 dB. On a silent bus `loudest` is
            // 0, nothing passes the strict test, and the result is 0.
            if (x > loudest * 1e-4) e += x, ++count;
        }
        return count ? std::sqrt(e / static_cast<double>(count)) : 0.0;
    }

    // Order matters: ducking, echo and drive come before the buses are measured, so the levels
    // include their effect, and the limiter comes after loudness is set, since its knee is an
    // absolute level.
    void Finish() {
        const size_t n = n_;
        if (song_.style == 1) {
            // The bass ducks under each kick (the pump of synth music) and the lead and arpeggio echo.
            const double beat = song_.BeatSeconds();
            for (size_t i = 0; i < n; ++i) {
                const double t = Seconds(i) - kLeadIn;
                // Position within the beat, from 0 to 1, taken from the tempo and not from the
                // drum bus. The bass falls to 0.4 on the beat and is back at 0.96 halfway through;
                // before the first beat it is almost untouched.
                const double since = t < 0 ? 1.0 : std::fmod(t, beat) / beat;
                const double duck = 1.0 - 0.6 * std::exp(-since / 0.18);
                bass_.left[i] *= duck;
                bass_.right[i] *= duck;
            }
            // Three quarters of a beat, so the repeats fall between the beats and answer the notes
            // instead of covering them.
            PingPong(lead_.left, lead_.right, 0.75 * beat, 0.35, 0.45);
            PingPong(arp_.left, arp_.right, 0.75 * beat, 0.4, 0.5);
        }
        // The kit driven a little: fuller, with its sharpest peaks rounded off; the strummed
        // strings' pick noise taken down.
        for (Signal* c : {&drums_.left, &drums_.right}) Saturate(*c, 1.5);
        if (song_.style == 0) {
            for (Signal* c : {&chords_.left, &chords_.right}) {
                Filter(*c, Biquad::LowPass(3500.0, 0.7));
                Saturate(*c, 1.0);
            }
        }
        // Each part at its level in the mix (dB, as it plays), whatever its notes added up to.
        struct Level {
            Mix* bus;
            double db[3];  // by style
        };
        for (const Level& level : {Level{&drums_, {-20, -20, -22}}, Level{&bass_, {-23, -22, -22}},
                                   Level{&chords_, {-23, -24, -22}}, Level{&lead_, {-20, -21, -21}},
                                   Level{&arp_, {-27, -27, -27}}}) {
            // Dividing by the measured level cancels it, leaving the table's value. The test skips
            // empty buses, such as the arpeggio outside style 1, and avoids a division by zero.
            const double rms = ActiveRms(*level.bus);
            if (rms > 0) master_.AddMix(*level.bus, DbToGain(level.db[song_.style]) / rms);
        }
        Signal wetL, wetR;
        // Runs on the summed sends after levelling, so parts share one room, a stronger setting
        // for the synth style. The bass has no send and stays dry.
        Reverb(master_.sendLeft, master_.sendRight, wetL, wetR, song_.style == 1 ? 0.85 : 0.6, 0.4);
        Add(master_.left, wetL, 0.6);
        Add(master_.right, wetR, 0.6);
        Signal& l = master_.left;
        Signal& r = master_.right;
        if (song_.style == 2) {
            // An old record: darker, with crackle and a faint hiss.
            Signal crackle(n);
            // About six clicks a second on average, each of random sign and widely varying
            // strength.
            for (size_t i = 0; i < n; ++i) {
                if (rng_.Uniform() < 6.0 / kRate)
                    crackle[i] = rng_.Uniform(-1.0, 1.0) * std::exp(rng_.Gauss());
            }
            Filter(crackle, Biquad::BandPass(2500.0, 0.8));
            Signal hiss = PinkNoise(n, rng_);
            Filter(hiss, Biquad::HighPass(3000.0, 0.7));
            // Both channels get the same crackle and hiss, which puts them in the centre. The
            // low-pass comes last so that it darkens the noise along with the music.
            for (Signal* c : {&l, &r}) {
                Add(*c, crackle, 0.02);
                Add(*c, hiss, 0.004);
                Filter(*c, Biquad::LowPass(6500.0, 0.7));
            }
        }
        for (Signal* c : {&l, &r}) {
            Filter(*c, Biquad::HighPass(30.0, 0.7));
            FadeEdges(*c, 0.01, 1.5);
        }
        NormalizeRms({&l, &r}, -16.0, 0.0);
        // A soft limit on the few peaks above the rest, then a safe ceiling.
        for (Signal* c : {&l, &r}) {
            for (double& x : *c) {
                // Up to 0.7 a sample is unchanged; above that the curve bends smoothly and cannot
                // pass 1. A peak of 1.0 comes out near 0.93, with its sign kept.
                const double a = std::fabs(x), knee = 0.7;
                if (a > knee)
                    x = std::copysign(knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee)), x);
            }
        }
        NormalizePeak({&l, &r}, -1.5);
    }

    const Song& song_;
    Rng& rng_;
    DrumKit kit_;
    size_t n_;
    // Members are initialised in the order they are declared, so `n_` has to stay above the buses
    // it sizes.
    Mix drums_{n_}, bass_{n_}, chords_{n_}, lead_{n_}, arp_{n_}, master_{n_};
    // The last chord as played, carried from bar to bar; empty until the first one, and unused by
    // the strummed style.
    std::vector<int> voicing_;
};

}  // namespace

// Negative styles are treated as 0. The generator made from the name serves both planning and
// playing, and it and the song live until Render() returns.
Sound MusicTrack(const std::string& name, int style) {
    Rng rng = Rng::ForName(name);
    const Song song = Plan(std::max(0, style), rng);
    return Arranger(song, rng).Render(name);
}

void AddMenuMusic(std::vector<Sound>& out) {
    // Two of the stereo's styles, so the settings sound apart from the menu.
    for (const auto& [name, style] : {std::pair{"music_menu_1", 1}, std::pair{"music_menu_2", 2}}) {
        Sound track = MusicTrack(name, style);
        // Looping and compression are set here and not in MusicTrack, which leaves them to its
        // caller.
        track.loop = true;
        track.encoding = Encoding::Vorbis;
        out.push_back(std::move(track));
    }
}

}  // namespace soundgen
