#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

// One generated clip: one channel (sources placed in the world) or two (ambience heard in stereo).
struct Sound {
    std::string name;
    std::vector<Signal> channels;
    bool loop = false;
    double rpm = 0;  // engine layers: the engine speed at which the clip plays at its own pitch

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double length() const { return Seconds(frames()); }
};

Sound Mono(std::string name, Signal s, bool loop = false);
Sound Stereo(std::string name, Signal left, Signal right, bool loop = false);
// A mono one-shot faded in and out (so that neither end clicks), then brought to `rmsDb` loudness
// with its peaks kept under `peakDb`.
Sound OneShot(std::string name, Signal s, double fadeInSeconds, double fadeOutSeconds, double rmsDb,
              double peakDb = -1.0);
// A mono loop at `rmsDb` loudness, peaks under `peakDb`.
Sound Loop(std::string name, Signal s, double rmsDb, double peakDb = -1.0);

// The families of sounds, each in its own file.
void AddEngineSounds(std::vector<Sound>& out);
void AddAirSounds(std::vector<Sound>& out);
void AddCabSounds(std::vector<Sound>& out);
void AddImpactSounds(std::vector<Sound>& out);
void AddWeatherSounds(std::vector<Sound>& out);
void AddSignalSounds(std::vector<Sound>& out);

}  // namespace soundgen
