/*
 * Keeps a start time under a name in PlayerPrefs and measures from it. StartTimer takes stored
 * digits as they are, converts an older date text and stores it back, and otherwise falls back to
 * ResetTimer. One of the two has to run first, as the start is 0 until then.
 */
#include "game/ui/widgets/Timer.h"

#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/Epoch.h"

namespace game {

namespace {

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool TryFormat(const std::string& text, const char* format, std::tm& out) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, format);
    if (in.fail()) return false;
    out = tm;
    // Whatever follows may be the AM/PM mark.
    std::string rest;
    in >> rest;
    // On a 12-hour clock 1 PM becomes 13 and 12 PM stays 12, while 12 AM becomes 0.
    if (rest == "PM" || rest == "pm" || rest == "p.m.") {
        if (out.tm_hour < 12) out.tm_hour += 12;
    } else if (rest == "AM" || rest == "am" || rest == "a.m.") {
        if (out.tm_hour == 12) out.tm_hour = 0;
    } else if (!rest.empty()) {
        // Other leftover text rejects the format, such as ":05" after one that stops at minutes.
        return false;
    }
    return true;
}

}  // namespace

int64_t Timer::Now() {
    return now ? now() : Epoch::Current();
}

bool Timer::ParseOldDateText(const std::string& text, int64_t& unixSeconds) {
    // Order decides ambiguous dates: "03/04/2026 10:30:05" is 4 March, as the month-first format
    // is tried before the day-first one.
    static const char* const kFormats[] = {"%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M:%S", "%m/%d/%Y %H:%M:%S",
                                           "%d/%m/%Y %H:%M:%S", "%d.%m.%Y %H:%M:%S", "%m/%d/%Y %H:%M"};
    for (const char* format : kFormats) {
        std::tm tm{};
        if (!TryFormat(text, format, tm)) continue;
        // A month over 12 means the day came first: the next format will read it.
        if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31) continue;
        // With -1, mktime works out daylight saving for the date; the 0 from tm{} would mean
        // standard time.
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) continue;
        unixSeconds = static_cast<int64_t>(t);
        return true;
    }
    return false;
}

void Timer::StartTimer() {
    const std::string stored = engine::PlayerPrefs::GetString(timerName_, "");
    if (stored.empty()) {
        ResetTimer();
        return;
    }
    if (AllDigits(stored)) {
        startTime_ = std::stoll(stored);
        return;
    }
    int64_t parsed = 0;
    if (ParseOldDateText(stored, parsed)) {
        startTime_ = parsed;
        Store();
        engine::Log::Info("[Timer] " + timerName_ + ": the stored date text is kept as Unix seconds.");
        return;
    }
    engine::Log::Warning("[Timer] " + timerName_ + ": the stored start '" + stored +
                         "' cannot be read; the timer starts now.");
    ResetTimer();
}

void Timer::ResetTimer() {
    startTime_ = Now();
    Store();
}

void Timer::Store() {
    engine::PlayerPrefs::SetString(timerName_, std::to_string(startTime_));
}

float Timer::GetElapsedTime() const {
    // Subtracts as integers first, since a float cannot hold current Unix seconds exactly; a clock
    // set back before the start gives a negative result.
    return static_cast<float>(Now() - startTime_);
}

}  // namespace game
