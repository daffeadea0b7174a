#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

// How a clip is stored: short clips as PCM, long music compressed.
enum class Encoding { Pcm16, Vorbis };

// One generated clip: one channel (sources placed in the world) or two (ambience and music heard in
// stereo).
struct Sound {
    std::string name;
    std::vector<Signal> channels;
    bool loop = false;
    double rpm = 0;  // engine layers: the engine speed at which the clip plays at its own pitch
    Encoding encoding = Encoding::Pcm16;

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double length() const { return Seconds(frames()); }
    // The file name: the sound's name where that is a safe file name, else a cleaned, hashed one.
    std::string file() const;
};

Sound Mono(std::string name, Signal s, bool loop = false);
Sound Stereo(std::string name, Signal left, Signal right, bool loop = false);
// A mono one-shot faded in and out (so that neither end clicks), then brought to `rmsDb` loudness
// with its peaks kept under `peakDb`.
Sound OneShot(std::string name, Signal s, double fadeInSeconds, double fadeOutSeconds, double rmsDb,
              double peakDb = -1.0);
// A mono loop at `rmsDb` loudness, peaks under `peakDb`.
Sound Loop(std::string name, Signal s, double rmsDb, double peakDb = -1.0);

// The built-in sounds of each family, each family in its own file.
void AddEngineSounds(std::vector<Sound>& out);
void AddAirSounds(std::vector<Sound>& out);
void AddCabSounds(std::vector<Sound>& out);
void AddImpactSounds(std::vector<Sound>& out);
void AddWeatherSounds(std::vector<Sound>& out);
void AddSignalSounds(std::vector<Sound>& out);
void AddVoiceSounds(std::vector<Sound>& out);  // the weigh station operator's spoken requests
// The main menu's two tracks: its screens' and its settings'.
void AddMenuMusic(std::vector<Sound>& out);

}  // namespace soundgen
