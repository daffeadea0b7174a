// icongen <output folder> <data folder>: draws the picture of every part, fluid and engine piece the
// data assets name into <output folder> as "<key>.png", where the asset catalogue finds it under its
// key. The drawings are made in code, one per kind; the same input always writes the same files, and
// a run whose program and list match the last run's stamp makes nothing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "DataIcons.h"
#include "IconRecipes.h"

using namespace icongen;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStampFile = ".icongen-stamp";
constexpr int kSide = 128;  // pixels; the windows show part pictures at up to 140 canvas units
// Trucks and trailers span the job dialog's 150 units across their picture's width.
constexpr int kVehicleSide = 256;

std::string Fingerprint(const std::vector<IconRequest>& requests) {
    uint64_t h = 1469598103934665603ULL;
    const auto mix = [&h](const char* data, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
    };
    std::ifstream self("/proc/self/exe", std::ios::binary);
    std::vector<char> block(1 << 16);
    while (self.read(block.data(), static_cast<std::streamsize>(block.size())) || self.gcount() > 0)
        mix(block.data(), static_cast<size_t>(self.gcount()));
    for (const IconRequest& r : requests) {
        char look[64];
        std::snprintf(look, sizeof look, " %d %.3f %.3f %.3f", r.look.axles, r.look.paint.r, r.look.paint.g,
                      r.look.paint.b);
        const std::string line = r.key + "=" + r.kind + look + "\n";
        mix(line.data(), line.size());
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen <output folder> <data folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::vector<std::string> unknown;
    const std::vector<IconRequest> requests = ReadDataIcons(argv[2], &unknown);
    for (const std::string& field : unknown)
        std::printf("icongen: no drawing for %s; the game shows its drawn symbol there\n", field.c_str());
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "icongen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    const std::string fingerprint = Fingerprint(requests);
    bool upToDate = ReadText(out / kStampFile) == fingerprint;
    for (const IconRequest& r : requests) upToDate = upToDate && fs::exists(out / (r.key + ".png"));
    if (upToDate) return 0;

    std::set<std::string> made;
    for (const IconRequest& r : requests) {
        const bool vehicle = r.kind.rfind("truck-", 0) == 0 || r.kind.rfind("trailer-", 0) == 0;
        Canvas canvas(vehicle ? kVehicleSide : kSide);
        IconRecipes::Draw(r.kind, canvas, r.look);
        if (canvas.Covered() < 0.05) {
            std::fprintf(stderr, "icongen: the %s drawing for %s is empty\n", r.kind.c_str(), r.key.c_str());
            return 1;
        }
        const fs::path file = out / (r.key + ".png");
        if (!canvas.WritePng(file.string())) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            return 1;
        }
        made.insert(file.filename().string());
    }
    // Pictures no key names any more would still be found by their old keys.
    for (const auto& entry : fs::directory_iterator(out, ec))
        if (entry.path().extension() == ".png" && !made.count(entry.path().filename().string()))
            fs::remove(entry.path(), ec);
    std::ofstream(out / kStampFile) << fingerprint;
    std::printf("icongen: %zu pictures in %s\n", made.size(), out.c_str());
    return 0;
}
