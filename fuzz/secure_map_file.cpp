// The custom-map check takes files from outside the game: it must turn any bytes into false and
// one error line, and a file the tools wrap must read back to the very text that was wrapped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/VelkorSecurity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string plain;
    game::VelkorSecurity::TryDecryptAndVerify(input, plain);

    // Wrapping then checking gives the text back exactly when it is UTF-8, and passes only then;
    // an empty text makes an empty payload, which never passes.
    const bool ok = game::VelkorSecurity::TryDecryptAndVerify(game::VelkorSecurity::Wrap(input), plain);
    if (ok != (!input.empty() && plain == input)) __builtin_trap();
    return 0;
}
