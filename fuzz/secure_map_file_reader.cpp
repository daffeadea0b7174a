// The custom-map check's file reader: any bytes written to a file must give the same verdict and
// text as the same bytes checked in memory (the read keeps to its cap and loses nothing below it).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/VelkorSecurity.h"

namespace {

const std::string& TempFile() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base ? base : "/tmp") + "/hv-fuzz-map-" + std::to_string(::getpid()) + ".map";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        std::atexit([] { std::remove(TempFile().c_str()); });
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::FILE* file = std::fopen(TempFile().c_str(), "wb");
    if (!file) __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) __builtin_trap();
    std::fclose(file);

    std::string fromFile;
    std::string fromMemory;
    const bool fileOk = game::VelkorSecurity::TryDecryptAndVerifyFile(TempFile(), fromFile);
    const bool memoryOk = game::VelkorSecurity::TryDecryptAndVerify(input, fromMemory);
    if (fileOk != memoryOk) __builtin_trap();
    if (fileOk && fromFile != fromMemory) __builtin_trap();
    return 0;
}
