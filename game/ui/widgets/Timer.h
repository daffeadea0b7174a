#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// A start time kept in the stored settings under the timer's name, so it runs across sessions. It
// is stored as Unix seconds, which read the same whatever the device's language; a value stored in
// the older date-text form is read once and stored again as Unix seconds.
class Timer {
  public:
    explicit Timer(std::string timerName) : timerName_(std::move(timerName)) {}

    // Reads the stored start; never stored (or unreadable) starts it now.
    void StartTimer();
    // Starts it now.
    void ResetTimer();
    // Seconds since the start.
    float GetElapsedTime() const;
    const std::string& GetTimerName() const { return timerName_; }
    int64_t startTime() const { return startTime_; }

    // The clock, Unix seconds (tests set it).
    static inline std::function<int64_t()> now;

    // Reads "2026-12-29 10:30:05", "12/29/2026 10:30:05 AM" or "29/12/2026 10:30:05": the forms the
    // old text took; false when none fits. Local time.
    static bool ParseOldDateText(const std::string& text, int64_t& unixSeconds);

  private:
    static int64_t Now();
    void Store();

    std::string timerName_;
    int64_t startTime_ = 0;  // Unix seconds
};

}  // namespace game
