#include "game/core/StandIn.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

std::set<std::string, std::less<>>& LoggedLines() {
    static std::set<std::string, std::less<>> lines;
    return lines;
}

}  // namespace

void StandIn::NotBuiltYet(std::string_view who, std::string_view what) {
    std::string line = "[";
    line.append(who).append("] not built yet: ").append(what);
    if (!LoggedLines().insert(line).second) return;
    engine::Log::Info(line);
}

void StandIn::ForgetLoggedLines() {
    LoggedLines().clear();
}

}  // namespace game
