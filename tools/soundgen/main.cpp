// soundgen [-j N] [-v] <output folder> [<data folder>]: synthesises the game's sound clips into
// <output folder> with a "sounds.json" list: the built-in sounds, and a clip for every sound key the
// data assets under <data folder> name. The same input always writes the same files: every random
// number is seeded from the sound's name. When neither this program nor the clips the data asks for
// have changed since the last run, nothing is made again.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DataSounds.h"
#include "Recipes.h"
#include "Sound.h"
#include "SoundWriter.h"

using namespace soundgen;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStampFile = ".soundgen-stamp";

void Fnv(uint64_t& h, const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
}

// This program's own bytes and every clip the data asks for: what the output depends on.
std::string Fingerprint(const std::vector<SoundRequest>& requests) {
    uint64_t h = 1469598103934665603ULL;
    std::ifstream self("/proc/self/exe", std::ios::binary);
    std::vector<char> block(1 << 16);
    while (self.read(block.data(), static_cast<std::streamsize>(block.size())) || self.gcount() > 0) {
        Fnv(h, block.data(), static_cast<size_t>(self.gcount()));
    }
    for (const SoundRequest& r : requests) {
        const std::string d = r.Describe() + "\n";
        Fnv(h, d.data(), d.size());
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last run's files are all there and were made from the same input.
bool UpToDate(const fs::path& folder, const std::string& fingerprint, const std::vector<std::string>& files) {
    if (ReadText(folder / kStampFile) != fingerprint || !fs::exists(folder / "sounds.json")) return false;
    return std::all_of(files.begin(), files.end(),
                       [&](const std::string& f) { return fs::exists(folder / f); });
}

// Runs `count` jobs on up to `threads` threads; each job writes only its own slot.
template <class F>
void Parallel(size_t count, unsigned threads, F job) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// A clip fit to ship: numbers everywhere, some sound, no clipping.
bool Check(const Sound& s, std::string& error) {
    double peak = 0;
    for (const Signal& c : s.channels) {
        for (double x : c) {
            if (!std::isfinite(x)) {
                error = s.name + " is not a number somewhere";
                return false;
            }
            peak = std::max(peak, std::fabs(x));
        }
    }
    if (s.frames() == 0 || peak <= 0) error = s.name + " is silent";
    if (peak > 1.0) error = s.name + " clips (peak " + std::to_string(peak) + ")";
    return error.empty();
}

void Report(const Sound& s) {
    double peak = 0, energy = 0;
    for (const Signal& c : s.channels) {
        peak = std::max(peak, Peak(c));
        for (double x : c) energy += x * x;
    }
    const double rms = std::sqrt(energy / static_cast<double>(s.frames() * s.channels.size()));
    std::printf("%-44s %6.2f s %s %s peak %6.1f dBFS  rms %6.1f dBFS\n", s.name.c_str(), s.length(),
                s.channels.size() == 2 ? "stereo" : "mono  ", s.loop ? "loop" : "    ", 20 * std::log10(peak),
                20 * std::log10(std::max(rms, 1e-9)));
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    bool verbose = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-j") == 0 && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (std::strcmp(argv[i], "-v") == 0) {
            verbose = true;
        } else {
            args.emplace_back(argv[i]);
        }
    }
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: soundgen [-j threads] [-v] <output folder> [<data folder>]\n");
        return 2;
    }
    const fs::path folder = args[0];
    std::error_code ec;
    fs::create_directories(folder, ec);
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
    AddVoiceSounds(sounds);
    AddMenuMusic(sounds);

    std::vector<SoundRequest> requests;
    if (args.size() == 2) {
        if (!fs::is_directory(args[1])) {
            std::fprintf(stderr, "soundgen: no data folder %s\n", args[1].c_str());
            return 1;
        }
        const DataSounds data = ReadDataSounds(args[1]);
        std::vector<std::string> notes = data.notes;
        std::vector<SoundRequest> planned = PlanSounds(data, notes);
        std::set<std::string> names;
        for (const Sound& s : sounds) names.insert(s.name);
        for (SoundRequest& r : planned) {
            if (names.count(r.key)) continue;  // a built-in sound already answers to it
            requests.push_back(std::move(r));
        }
        for (const std::string& note : notes) std::printf("soundgen: %s\n", note.c_str());
    }

    // The file names the run will write, known before anything is made.
    std::vector<std::string> files;
    for (const Sound& s : sounds) files.push_back(s.file());
    for (const SoundRequest& r : requests) {
        Sound probe;
        probe.name = r.key;
        probe.encoding = EncodingOf(r.recipe);
        files.push_back(probe.file());
    }
    const std::string fingerprint = Fingerprint(requests);
    if (UpToDate(folder, fingerprint, files)) {
        fs::last_write_time(folder / "sounds.json", fs::file_time_type::clock::now(), ec);
        std::printf("soundgen: %zu sounds in %s are up to date\n", files.size(), folder.c_str());
        return 0;
    }
    fs::remove(folder / kStampFile, ec);

    const size_t builtIn = sounds.size();
    sounds.resize(builtIn + requests.size());
    Parallel(requests.size(), threads, [&](size_t i) { sounds[builtIn + i] = Build(requests[i]); });

    // Each job checks and writes its own file.
    std::vector<std::string> errors(sounds.size());
    Parallel(sounds.size(), threads, [&](size_t i) {
        if (!Check(sounds[i], errors[i])) return;
        WriteSound(sounds[i], folder.string(), errors[i]);
    });
    double seconds = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!errors[i].empty()) {
            std::fprintf(stderr, "soundgen: %s\n", errors[i].c_str());
            return 1;
        }
        if (verbose) Report(sounds[i]);
        seconds += sounds[i].length();
    }
    // Clips of keys the data no longer names would still be found by the catalogue: remove them.
    const std::set<std::string> written(files.begin(), files.end());
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg") &&
            !written.count(entry.path().filename().string())) {
            fs::remove(entry.path(), ec);
        }
    }
    std::string error;
    if (!WriteManifest(sounds, folder.string(), error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    std::ofstream(folder / kStampFile) << fingerprint;
    std::printf("soundgen: %zu sounds (%zu for the data), %.0f s of audio, in %s\n", sounds.size(),
                requests.size(), seconds, folder.c_str());
    return 0;
}
