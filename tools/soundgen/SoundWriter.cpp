#include "SoundWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace soundgen {

bool WriteWav(const Sound& sound, const std::string& folder, std::string& error) {
    const int channels = static_cast<int>(sound.channels.size());
    const size_t frames = sound.frames();
    // Triangular dither, seeded like the sound itself, keeps quiet tails smooth and the files stable.
    Rng rng = Rng::ForName(sound.name + "/dither");
    std::vector<short> pcm(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double x = sound.channels[static_cast<size_t>(c)][f];
            const double dither = x == 0.0 ? 0.0 : rng.Uniform() - rng.Uniform();
            pcm[f * channels + c] =
                static_cast<short>(std::clamp(std::lround(x * 32767.0 + dither), -32767L, 32767L));
        }
    }
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = kRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::string path = folder + "/" + sound.name + ".wav";
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    const sf_count_t written = sf_writef_short(file, pcm.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    if (written != static_cast<sf_count_t>(frames)) {
        error = path + ": short write";
        return false;
    }
    return true;
}

bool WriteManifest(const std::vector<Sound>& sounds, const std::string& folder, std::string& error) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Sound& s : sounds) {
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["file"] = s.name + ".wav";
        e["length"] = std::round(s.length() * 1e4) / 1e4;
        e["loop"] = s.loop;
        e["channels"] = s.channels.size();
        e["frequency"] = kRate;
        if (s.rpm > 0) e["rpm"] = s.rpm;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["sounds"] = std::move(list);
    const std::string path = folder + "/sounds.json";
    std::ofstream out(path);
    out << doc.dump(2) << "\n";
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace soundgen
