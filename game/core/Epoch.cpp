/*
 * Reads the system clock as whole Unix seconds, measures the gap between two such times and
 * formats durations as short clock text.
 */
#include "game/core/Epoch.h"

#include <chrono>

#include <fmt/format.h>

namespace game {

namespace {

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

}  // namespace

int64_t Epoch::Current() {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

int64_t Epoch::SecondsElapsed(int64_t t1) {
    return SecondsElapsed(Current(), t1);
}

int64_t Epoch::SecondsElapsed(int64_t t1, int64_t t2) {
    // The gap has no sign, so argument order does not matter: (10, 25) and (25, 10) both give 15.
    return t1 > t2 ? t1 - t2 : t2 - t1;
}

std::string Epoch::ToStringHours(int64_t seconds) {
    const std::string h = TwoDigits(seconds / 3600);
    const std::string m = TwoDigits(seconds % 3600 / 60);
    const std::string s = TwoDigits(seconds % 60);
    // Minutes stay once there are hours, even when zero: 3605 gives "01:00:05", 65 gives "01:05"
    // and 5 gives "05".
    if (h != "00") return fmt::format("{}:{}:{}", h, m, s);
    if (m == "00") return s;
    return fmt::format("{}:{}", m, s);
}

}  // namespace game
