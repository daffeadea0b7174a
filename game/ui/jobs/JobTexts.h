#pragma once

#include <string>

namespace game {

// The number formats the jobs screens write: grouped whole numbers, money, per-distance pay and
// distances in the player's unit.
class JobTexts {
  public:
    static bool InMiles();
    // "1,234".
    static std::string Whole(long long value);
    // "$1,234".
    static std::string Money(long long value);
    // "$6.50 / km" (or "x km" for the dialog's overload line), miles in miles.
    static std::string PerDistance(float value, bool overloadLine = false);
    // "27 km" or "17 mi".
    static std::string Distance(long long value);
};

}  // namespace game
