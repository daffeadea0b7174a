#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// UTF-8 helpers for text that comes from outside the game.
class Utf8 {
  public:
    // Appends the code point's UTF-8 bytes (surrogate code points as 3-byte sequences).
    static void Append(std::string& out, uint32_t codePoint);
    // The bytes as well-formed UTF-8: each ill-formed sequence (its longest valid start) becomes
    // U+FFFD.
    static std::string Decode(std::string_view bytes);
};

}  // namespace game
