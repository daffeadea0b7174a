#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The two text operations that guard the stored profile.
class SecureHelper {
  public:
    // SHA-256 of the text's UTF-8 bytes as 64 lowercase hexadecimal digits.
    static std::string Hash(std::string_view data);

    // XORs every UTF-16 code unit of the UTF-8 text with the key's low 16 bits; applying it twice
    // gives the text back. Units that do not pair up into characters (possible with keys of 0x400
    // and above) are kept as lone 3-byte sequences, so nothing is lost either way.
    static std::string EncryptDecrypt(std::string_view data, int32_t key);
};

}  // namespace game
