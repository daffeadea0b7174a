#include "game/core/StandIn.h"

#include <set>
#include <string>
#include <tuple>

#include "engine/core/Log.h"

namespace game {

namespace {

struct LoggedLine {
    std::string who;
    std::string what;
};

using LineKey = std::tuple<std::string_view, std::string_view>;

// Compares stored lines with the caller's views, so that a line already said costs no allocation:
// stand-ins say theirs from inside the frame.
struct ByText {
    using is_transparent = void;
    static LineKey Key(const LoggedLine& line) { return {line.who, line.what}; }
    static LineKey Key(const LineKey& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Key(a) < Key(b);
    }
};

std::set<LoggedLine, ByText>& LoggedLines() {
    static std::set<LoggedLine, ByText> lines;
    return lines;
}

}  // namespace

void StandIn::NotBuiltYet(std::string_view who, std::string_view what) {
    auto& lines = LoggedLines();
    if (lines.find(LineKey{who, what}) != lines.end()) return;
    lines.insert(LoggedLine{std::string(who), std::string(what)});
    engine::Log::Info("[" + std::string(who) + "] not built yet: " + std::string(what));
}

void StandIn::ForgetLoggedLines() {
    LoggedLines().clear();
}

}  // namespace game
