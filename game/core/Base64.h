#pragma once

#include <string>
#include <string_view>

namespace game {

// Base64 in the standard alphabet with padding.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // False, with the reason in `error`, for text that is not Base64: a character outside the
    // alphabet, padding anywhere but at the end, or a length that does not end on a whole group of
    // four. Spaces and line breaks are skipped.
    static bool Decode(std::string_view text, std::string& bytes, std::string& error);
};

}  // namespace game
