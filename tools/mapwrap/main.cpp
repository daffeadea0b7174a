// mapwrap IN OUT       wraps the plain map JSON of IN into the custom-map format, written to OUT
// mapwrap --check FILE checks a wrapped map file as the game does
//
// Exit status: 0 done, 1 refused or failed (the reason on stderr), 2 wrong usage.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Files.h"
#include "game/core/VelkorSecurity.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: mapwrap IN OUT        wrap the plain map JSON of IN into the custom-map format\n"
                 "       mapwrap --check FILE  check a wrapped map file as the game does\n");
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "mapwrap: %s\n", message.c_str());
    return 1;
}

int Check(const std::string& path) {
    std::string plain;
    if (!game::VelkorSecurity::TryDecryptAndVerifyFile(path, plain))
        return Fail(path + " does not pass the check");
    std::printf("%s: ok (%zu bytes of map JSON)\n", path.c_str(), plain.size());
    return 0;
}

int Wrap(const std::string& in, const std::string& out) {
    const std::optional<std::string> plain = engine::Files::ReadAllText(in);
    if (!plain) return Fail("cannot read " + in);
    // The game hashes the text as UTF-8 and its readers expect JSON: refuse anything else here
    // rather than make a file that can never be loaded.
    if (!engine::Json::accept(*plain)) return Fail(in + " is not JSON in UTF-8");
    const std::string wrapped = game::VelkorSecurity::Wrap(*plain);
    if (wrapped.size() > game::VelkorSecurity::kMaxFileBytes) {
        return Fail(in + " is too large: the wrapped file would pass the game's limit of " +
                    std::to_string(game::VelkorSecurity::kMaxFileBytes / (1024 * 1024)) + " MiB");
    }
    std::string check;
    if (!game::VelkorSecurity::TryDecryptAndVerify(wrapped, check) || check != *plain)
        return Fail("the wrapped text does not read back; nothing written");
    if (!engine::Files::WriteAllText(out, wrapped)) return Fail("cannot write " + out);
    std::printf("%s -> %s (%zu bytes)\n", in.c_str(), out.c_str(), wrapped.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    if (argc == 3 && std::string_view(argv[1]) == "--check") return Check(argv[2]);
    if (argc == 3 && argv[1][0] != '-') return Wrap(argv[1], argv[2]);
    return Usage();
}
