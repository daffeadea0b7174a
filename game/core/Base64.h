#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Base64 in the standard alphabet with padding, over OpenSSL.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // False, with the reason in `error`, for text that is not Base64 (bad characters, padding in the
    // middle, a length that does not end on a whole group). Line breaks and spaces are skipped.
    static bool Decode(std::string_view text, std::string& bytes, std::string& error);
};

}  // namespace game
