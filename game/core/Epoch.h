#pragma once

#include <cstdint>
#include <string>

namespace game {

// Unix time in whole seconds (UTC), in 64 bits so that it goes on past 2038.
class Epoch {
  public:
    static int64_t Current();
    static int64_t SecondsElapsed(int64_t t1);
    static int64_t SecondsElapsed(int64_t t1, int64_t t2);
    // "01:02:05", or "02:05" under an hour, or "05" under a minute.
    static std::string ToStringHours(int64_t seconds);
};

}  // namespace game
