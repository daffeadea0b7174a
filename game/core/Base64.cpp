/*
 * Converts bytes to Base64 text and back, strictly: Decode skips blanks and line breaks but
 * rejects other foreign characters, misplaced padding and an unfinished last group. Both
 * directions work through a 24-bit group, three bytes on one side and four 6-bit characters on the
 * other. Decode builds its result aside, so after a failure bytes is empty and error says why.
 */
#include "game/core/Base64.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

// Written out rather than taken from OpenSSL: its decoder is made for PEM files and stops quietly
// at a '-', so it accepts text that is not Base64.
namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kSkip = -2;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    // '=' is not entered and stays kInvalid, which is why Decode has to test for it before the
    // invalid check.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSkip;
    return table;
}

constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto byte = [&bytes](size_t i) {
        // char may be signed; without the step through unsigned char a byte such as 0xFF would
        // widen to all ones and spoil the group.
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(group >> shift) & 0x3F]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: the single byte M (0x4D) gives TQ==, and the two bytes
        // Ma give TWE=.
        const uint32_t group = (byte(i) << 16) | (rest == 2 ? byte(i + 1) << 8 : 0);
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& bytes, std::string& error) {
    bytes.clear();
    error.clear();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;   // characters of the current group
    int padding = 0;  // '=' seen; only more '=' may follow
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int8_t value = kTable[c];
        if (value == kSkip) continue;
        if (c == '=') {
            // A byte needs at least two characters, so T=== is refused at its first '='. In TQ===
            // the third '=' finds filled back at 0 and fails too.
            if (filled < 2 || padding + filled >= 4) {
                error = fmt::format("padding at character {} is out of place", i);
                return false;
            }
            ++padding;
            if (filled + padding == 4) {
                // Two characters carry one byte, three carry two; the bits left over are dropped.
                if (filled == 2) {
                    // TQ stands for 19 and 16, so group is 1232, and 1232 >> 4 is 77, the byte M.
                    out.push_back(static_cast<char>(group >> 4));
                } else {
                    out.push_back(static_cast<char>(group >> 10));
                    out.push_back(static_cast<char>(group >> 2));
                }
                filled = 0;
                group = 0;
            }
            continue;
        }
        if (value == kInvalid) {
            error =
                fmt::format("character {} (code {}) is not in the Base64 alphabet", i, static_cast<int>(c));
            return false;
        }
        // padding is not reset when a padded group completes, so joined texts such as TQ==TQ==
        // stop here, at character 4.
        if (padding > 0) {
            error = fmt::format("character {} follows the padding", i);
            return false;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++filled == 4) {
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>(group >> 8));
            out.push_back(static_cast<char>(group));
            filled = 0;
            group = 0;
        }
    }
    // Catches TWE and TQ= alike. Empty or all-blank text passes and yields no bytes.
    if (filled != 0) {
        error = "the text does not end on a whole group of four characters";
        return false;
    }
    bytes = std::move(out);
    return true;
}

}  // namespace game
