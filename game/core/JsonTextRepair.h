#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Makes a stored JSON text parseable where one bad value would spoil the whole document, so that
// only that value is lost: NaN, infinities and numbers beyond a double become null, a lone UTF-16
// surrogate escape or bytes that are not UTF-8 become U+FFFD, a raw control character is escaped,
// and a text longer than `maxTextBytes` becomes null. Text that is not JSON for other reasons is
// left as it is (and fails to parse).
class JsonTextRepair {
  public:
    // The repaired text; `repairs` counts the values changed.
    static std::string Repair(std::string_view json, size_t maxTextBytes, int& repairs);
};

}  // namespace game
