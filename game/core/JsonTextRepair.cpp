/*
 * Copies a JSON text from left to right in one pass and changes only the values a parser would
 * choke on. Strings are taken whole, so a word such as NaN inside one is left alone. Outside
 * strings, the non-finite words and numbers are tested, and the remaining characters are copied
 * one by one.
 */
#include "game/core/JsonTextRepair.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "game/core/Utf8.h"

namespace game {

namespace {

// The six-character escape, not the character itself, so it can go straight into a JSON string.
constexpr std::string_view kReplacement = "\\ufffd";

// The value of the four hex digits at `at`, or -1.
int HexAt(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 4, value, 16);
    // All four characters must be used up: `12g4` stops at the `g` and gives -1, which neither
    // surrogate test below accepts.
    return ec == std::errc() && end == text.data() + at + 4 ? value : -1;
}

bool IsHigh(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The body of a string (between its quotes) as JSON the parser accepts.
std::string RepairBody(std::string_view body, int& repairs) {
    std::string out;
    out.reserve(body.size());
    size_t plainStart = 0;
    // Decodes the plain bytes gathered since `plainStart`. A run counts as one repair however many
    // bad bytes it holds.
    const auto flushPlain = [&](size_t end) {
        const std::string_view plain = body.substr(plainStart, end - plainStart);
        std::string decoded = Utf8::Decode(plain);
        if (decoded.size() != plain.size() || decoded != plain) ++repairs;
        out += decoded;
    };
    for (size_t i = 0; i < body.size();) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == '\\') {
            flushPlain(i);
            if (i + 1 < body.size() && body[i + 1] == 'u') {
                const int unit = HexAt(body, i + 2);
                const bool pairStarts = i + 7 < body.size() && body[i + 6] == '\\' && body[i + 7] == 'u';
                if (IsHigh(unit) && pairStarts && IsLow(HexAt(body, i + 8))) {
                    out.append(body.substr(i, 12));
                    i += 12;
                } else if (IsHigh(unit) || IsLow(unit)) {
                    out += kReplacement;
                    ++repairs;
                    i += 6;
                } else {
                    // A good escape, or a broken one the parser will refuse.
                    out.append(body.substr(i, 2));
                    i += 2;
                }
            } else {
                // A backslash is never the last character of the body, because Repair's search for
                // the closing quote steps over it together with the next one. `plainStart`
                // therefore cannot pass the end.
                out.append(body.substr(i, 2));
                i += 2;
            }
            plainStart = i;
        } else if (c < 0x20) {
            flushPlain(i);
            out += fmt::format("\\u{:04x}", c);
            ++repairs;
            plainStart = ++i;
        } else {
            ++i;
        }
    }
    flushPlain(body.size());
    return out;
}

// The length of the number token at `at` (0 when there is none).
size_t NumberLength(std::string_view text, size_t at) {
    size_t i = at;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    // A minus sign with no digit after it is no number; Repair then copies it as an ordinary
    // character.
    if (!digits()) return 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        digits();
    }
    return i - at;
}

// False for a number beyond a double; one too small for it is zero, as the parser reads it.
bool Finite(std::string_view number) {
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // This error covers both too large and too small, so the exponent's sign decides: `1e400` is
    // refused and `1e-400` is kept.
    if (ec != std::errc::result_out_of_range) return true;
    const size_t exponent = number.find_first_of("eE");
    return exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
}

}  // namespace

// Adds to `repairs` without resetting it, so the caller sets its starting value.
std::string JsonTextRepair::Repair(std::string_view json, size_t maxTextBytes, int& repairs) {
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            // The closing quote: the first one no backslash escapes.
            size_t end = i + 1;
            while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
            if (end >= json.size()) {
                // With no closing quote the rest is copied untouched and the pass ends.
                out.append(json.substr(i));
                break;
            }
            const std::string_view body = json.substr(i + 1, end - i - 1);
            // Measured in raw bytes between the quotes, escapes included, before any repair; a
            // text of exactly `maxTextBytes` is kept.
            if (body.size() > maxTextBytes) {
                out += "null";
                ++repairs;
            } else {
                out += '"';
                out += RepairBody(body, repairs);
                out += '"';
            }
            i = end + 1;
            continue;
        }
        bool replaced = false;
        // `-Infinity` needs its own entry: otherwise its sign would be copied first and leave
        // `-null`.
        for (const std::string_view word : {"-Infinity", "Infinity", "NaN"}) {
            if (json.substr(i, word.size()) == word) {
                out += "null";
                ++repairs;
                i += word.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            const size_t length = NumberLength(json, i);
            if (length > 0) {
                const std::string_view number = json.substr(i, length);
                if (Finite(number)) {
                    out.append(number);
                } else {
                    out += "null";
                    ++repairs;
                }
                i += length;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace game
