// The check of a custom map's contents: any text read as a map's description, world or jobs gives a
// verdict without crashing, and a world it accepts has parts and no position out of range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/world/MapContentsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    game::MapMetadata meta;
    if (!game::MapContentsCheck::MetadataProblem(input, &meta) && meta.name.empty()) __builtin_trap();

    game::SaveEscenario world;
    if (!game::MapContentsCheck::WorldProblem(input, &world)) {
        if (world.PartCount() == 0) __builtin_trap();
        if (game::MapContentsCheck::PositionsProblem(world)) __builtin_trap();
    }
    game::SaveEscenario jobs;
    if (!game::MapContentsCheck::JobsProblem(input, &jobs) && game::MapContentsCheck::PositionsProblem(jobs))
        __builtin_trap();
    return 0;
}
