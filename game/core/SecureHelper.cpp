#include "game/core/SecureHelper.h"

#include <openssl/evp.h>

#include <array>
#include <vector>

namespace game {

namespace {

// Reads UTF-8 (lone surrogates encoded as 3-byte sequences included) into UTF-16 code units.
// A malformed byte reads as itself, so no input is dropped.
std::vector<uint16_t> ToUtf16Units(std::string_view text) {
    std::vector<uint16_t> units;
    units.reserve(text.size());
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            units.push_back(lead);
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
            units.push_back(static_cast<uint16_t>(((lead & 0x1F) << 6) | (byte(i + 1) & 0x3F)));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            units.push_back(static_cast<uint16_t>(((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) |
                                                  (byte(i + 2) & 0x3F)));
            i += 3;
        } else if ((lead & 0xF8) == 0xF0 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            const uint32_t cp = ((lead & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) |
                                ((byte(i + 2) & 0x3Fu) << 6) | (byte(i + 3) & 0x3Fu);
            const uint32_t v = cp - 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
            i += 4;
        } else {
            units.push_back(lead);
            i += 1;
        }
    }
    return units;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string FromUtf16Units(const std::vector<uint16_t>& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const uint16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(u - 0xD800) << 10) | (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

std::string SecureHelper::Hash(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

std::string SecureHelper::EncryptDecrypt(std::string_view data, int32_t key) {
    const auto mask = static_cast<uint16_t>(static_cast<uint32_t>(key) & 0xFFFF);
    // ASCII with a key below 0x80 stays ASCII: the common case needs no re-encoding.
    bool ascii = mask < 0x80;
    for (size_t i = 0; ascii && i < data.size(); ++i) ascii = static_cast<unsigned char>(data[i]) < 0x80;
    if (ascii) {
        std::string out(data);
        for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
        return out;
    }
    std::vector<uint16_t> units = ToUtf16Units(data);
    for (uint16_t& u : units) u ^= mask;
    return FromUtf16Units(units);
}

}  // namespace game
