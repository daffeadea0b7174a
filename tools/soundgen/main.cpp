// soundgen <folder>: synthesises the game's sound clips into <folder> with a "sounds.json" list.
// The same build always writes the same files: every random number is seeded from the sound's name.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Sound.h"
#include "SoundWriter.h"

using namespace soundgen;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<Sound> sounds;
    AddEngineSounds(sounds);
    AddAirSounds(sounds);
    AddCabSounds(sounds);
    AddImpactSounds(sounds);
    AddWeatherSounds(sounds);
    AddSignalSounds(sounds);

    std::string error;
    for (const Sound& s : sounds) {
        double peak = 0, energy = 0;
        for (const Signal& c : s.channels) {
            for (double x : c) {
                if (!std::isfinite(x)) {
                    std::fprintf(stderr, "soundgen: %s is not a number somewhere\n", s.name.c_str());
                    return 1;
                }
                peak = std::max(peak, std::fabs(x));
                energy += x * x;
            }
        }
        if (peak > 1.0) {
            std::fprintf(stderr, "soundgen: %s clips (peak %.3f)\n", s.name.c_str(), peak);
            return 1;
        }
        if (!WriteWav(s, folder, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        const double rms = std::sqrt(energy / std::max<double>(1.0, s.frames() * s.channels.size()));
        std::printf("%-20s %5.2f s %s %s peak %6.1f dBFS  rms %6.1f dBFS\n", s.name.c_str(), s.length(),
                    s.channels.size() == 2 ? "stereo" : "mono  ", s.loop ? "loop" : "    ",
                    20 * std::log10(peak), 20 * std::log10(std::max(rms, 1e-9)));
    }
    if (!WriteManifest(sounds, folder, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("soundgen: %zu sounds in %s\n", sounds.size(), folder.c_str());
    return 0;
}
