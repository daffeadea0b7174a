// The assets folder's manifests: any text as a folder's top manifest, a sub-folder's manifest and
// the sounds manifest is scanned without crashing, and every location it gives lies inside the
// folder (a manifest never names a file outside it).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetFolderScanner.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        const char* base = std::getenv("TMPDIR");
        fs::path dir = fs::path(base ? base : "/tmp") / ("hv-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sounds");
        fs::create_directories(dir / "data" / "misc");
        std::ofstream(dir / "data" / "misc" / "a.json") << "{}";
        std::ofstream(dir / "sounds" / "horn.wav") << "RIFF";
        return dir;
    }();
    return root;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Root(), error);
        });
        return true;
    }();
    (void)quiet;
    const fs::path& root = Root();
    Write(root / "catalog.json", data, size);
    Write(root / "data" / "catalog.json", data, size);
    Write(root / "sounds" / "sounds.json", data, size);
    const engine::ResourceLocator found = engine::AssetFolderScanner::Scan(root.string());
    const fs::path canonicalRoot = fs::weakly_canonical(root);
    for (const engine::AssetLocation& location : found.locations()) {
        if (location.path.empty()) continue;  // a template names no file
        std::error_code error;
        const fs::path file = fs::weakly_canonical(fs::path(location.path), error);
        if (error) continue;
        const fs::path relative = file.lexically_relative(canonicalRoot);
        if (relative.empty() || *relative.begin() == "..") __builtin_trap();
    }
    return 0;
}
