#include "game/core/SecureHelper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace game {

namespace {

// Writes one code point at `out` and returns the end.
inline char* AppendUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

inline bool IsSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}
inline bool IsHigh(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLow(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes UTF-16 code units as UTF-8 at the end of a text that grows as needed: a high and a low
// surrogate in a row make one character, any other surrogate is kept on its own as a 3-byte
// sequence.
class Utf8Writer {
  public:
    Utf8Writer(std::string& out, size_t expectedSize) : out_(out) { out_.resize(expectedSize); }
    void Unit(uint32_t unit) {
        // Room for a pending surrogate and this unit.
        char* at = Room(8);
        if (pendingHigh_ != 0) {
            const uint32_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (IsLow(unit)) {
                Advance(at, AppendUtf8(at, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
                return;
            }
            at = Advance(at, AppendUtf8(at, high));
        }
        if (IsHigh(unit)) {
            pendingHigh_ = unit;
        } else {
            Advance(at, AppendUtf8(at, unit));
        }
    }
    // A code unit already known to need no pairing, as prepared bytes.
    bool CanCopy() const { return pendingHigh_ == 0; }
    void Copy(const char (&bytes)[4], uint8_t length) {
        std::memcpy(Room(4), bytes, 4);
        used_ += length;
    }
    // ASCII bytes XORed with a mask below 0x80: ASCII again, one byte each, so whole words at once.
    void XorAscii(const char* in, size_t count, uint8_t mask) {
        char* at = Room(count);
        const uint64_t wordMask = 0x0101010101010101ull * mask;
        size_t k = 0;
        for (; k + 8 <= count; k += 8) {
            uint64_t word;
            std::memcpy(&word, in + k, 8);
            word ^= wordMask;
            std::memcpy(at + k, &word, 8);
        }
        for (; k < count; ++k) at[k] = static_cast<char>(in[k] ^ static_cast<char>(mask));
        used_ += count;
    }
    void Finish() {
        if (pendingHigh_ != 0) {
            char* at = Room(4);
            Advance(at, AppendUtf8(at, pendingHigh_));
        }
        pendingHigh_ = 0;
        out_.resize(used_);
    }

  private:
    char* Room(size_t bytes) {
        if (out_.size() - used_ < bytes) out_.resize(std::max(out_.size() * 2, used_ + bytes));
        return out_.data() + used_;
    }
    char* Advance(char* from, char* to) {
        used_ += static_cast<size_t>(to - from);
        return to;
    }

    std::string& out_;
    size_t used_ = 0;
    uint32_t pendingHigh_ = 0;
};

// Bytes from `i` on that are all ASCII.
size_t AsciiRunEnd(std::string_view data, size_t i) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    for (; i + 8 <= data.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, data.data() + i, 8);
        if (word & kHighBits) break;
    }
    while (i < data.size() && static_cast<unsigned char>(data[i]) < 0x80) ++i;
    return i;
}

// The scrambled form of every ASCII character, ready to copy; unusable when the key turns some
// of them into surrogates, which need pairing.
struct AsciiTable {
    char bytes[128][4] = {};
    uint8_t length[128] = {};
    bool usable = true;

    explicit AsciiTable(uint32_t mask) {
        for (uint32_t c = 0; c < 128; ++c) {
            const uint32_t unit = c ^ mask;
            if (IsSurrogate(unit)) usable = false;
            length[c] = static_cast<uint8_t>(AppendUtf8(bytes[c], unit) - bytes[c]);
        }
    }
};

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
    const uint32_t mask = static_cast<uint32_t>(key) & 0xFFFF;
    // Under a key below 0x80 ASCII stays ASCII, so text mostly keeps its length; otherwise ASCII
    // grows to two or three bytes.
    const bool asciiStaysAscii = mask < 0x80;
    std::string out;
    Utf8Writer writer(out, (asciiStaysAscii ? data.size() : data.size() * 3) + 16);
    const AsciiTable ascii(mask);
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(data[k])); };
    const auto continuation = [&](size_t k) { return k < data.size() && (byte(k) & 0xC0) == 0x80; };
    // Reads UTF-8 (lone surrogates in 3-byte sequences included) as UTF-16 code units; a byte that
    // starts no sequence reads as itself.
    for (size_t i = 0; i < data.size();) {
        const uint32_t lead = byte(i);
        if (lead < 0x80 && asciiStaysAscii && writer.CanCopy()) {
            const size_t end = AsciiRunEnd(data, i);
            writer.XorAscii(data.data() + i, end - i, static_cast<uint8_t>(mask));
            i = end;
        } else if (lead < 0x80 && ascii.usable && writer.CanCopy()) {
            writer.Copy(ascii.bytes[lead], ascii.length[lead]);
            i += 1;
        } else if (lead < 0x80) {
            writer.Unit(lead ^ mask);
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
            writer.Unit((((lead & 0x1F) << 6) | (byte(i + 1) & 0x3F)) ^ mask);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            writer.Unit((((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F)) ^ mask);
            i += 3;
        } else if ((lead & 0xF8) == 0xF0 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            const uint32_t cp = ((lead & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) |
                                ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
            const uint32_t v = cp - 0x10000;
            writer.Unit((0xD800 + (v >> 10)) ^ mask);
            writer.Unit((0xDC00 + (v & 0x3FF)) ^ mask);
            i += 4;
        } else {
            writer.Unit(lead ^ mask);
            i += 1;
        }
    }
    writer.Finish();
    return out;
}

}  // namespace game
