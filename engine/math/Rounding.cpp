#include "engine/math/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Text of a rounded value, in a buffer of its own: the engine rounds in every physics step, and
// strings would take from the heap each time.
struct DecimalText {
    char text[64];
    size_t size = 0;  // 0: the value needs no change

    void Append(char c) { text[size++] = c; }
    void Append(const char* from, size_t n) {
        for (size_t i = 0; i < n; ++i) text[size++] = from[i];
    }
};

// Rounds the decimal text of a finite non-zero value (shortest round-trip form, scientific) and
// returns the result as text "<digits>e<exp>" (sign included), or no text when the value needs no
// change.
template <class F>
DecimalText RoundDecimalText(F value, int decimals) {
    DecimalText out;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf) - 1, value, std::chars_format::scientific);
    *res.ptr = '\0';
    const bool negative = buf[0] == '-';
    const char* e = std::strchr(buf, 'e');
    char digits[40];
    size_t count = 0;
    for (const char* p = buf + (negative ? 1 : 0); p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    const int exp10 = std::atoi(e + 1);  // weight of digits[0] is 10^exp10
    // Digits with weight >= 10^-decimals are kept.
    const long long keep = static_cast<long long>(exp10) + decimals + 1;
    if (keep >= static_cast<long long>(count)) return out;
    if (negative) out.Append('-');
    if (keep < 0) {
        out.Append('0');
        return out;
    }
    // The kept digits, with room in front for a carry out of the first one.
    char kept[42];
    size_t first = 1;
    size_t keptCount = static_cast<size_t>(keep);
    std::memcpy(kept + first, digits, keptCount);
    const char* rest = digits + keptCount;
    const size_t restCount = count - keptCount;
    bool up;
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] < '5') {
        up = false;
    } else if (std::any_of(rest + 1, rest + restCount, [](char c) { return c != '0'; })) {
        up = true;
    } else {
        up = keptCount > 0 && ((kept[first + keptCount - 1] - '0') % 2 == 1);  // exactly half: to even
    }
    if (keptCount == 0) kept[first + keptCount++] = '0';
    if (up) {
        long long i = static_cast<long long>(keptCount) - 1;
        while (i >= 0 && kept[first + static_cast<size_t>(i)] == '9')
            kept[first + static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            kept[--first] = '1';
            ++keptCount;
        } else {
            kept[first + static_cast<size_t>(i)]++;
        }
    }
    out.Append(kept + first, keptCount);
    out.Append('e');
    char exponent[16];
    auto written = std::to_chars(exponent, exponent + sizeof(exponent), -decimals);
    out.Append(exponent, static_cast<size_t>(written.ptr - exponent));
    return out;
}

template <class F>
F RoundImpl(F value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    const DecimalText text = RoundDecimalText(value, decimals);
    if (text.size == 0) return value;
    F out{};
    auto r = std::from_chars(text.text, text.text + text.size, out);
    if (r.ec == std::errc::result_out_of_range) {
        bool negative = text.text[0] == '-';
        // Overflow only happens for huge magnitudes; underflow gives zero.
        bool tiny = decimals > 0;
        out = tiny ? F(0) : std::numeric_limits<F>::infinity();
        if (negative) out = -out;
    }
    if (out == 0 && std::signbit(value)) out = -F(0);
    return out;
}

}  // namespace

double RoundHalfEven(double value, int decimals) {
    return RoundImpl(value, decimals);
}
float RoundHalfEven(float value, int decimals) {
    return RoundImpl(value, decimals);
}

int64_t RoundHalfEvenToInt(double value) {
    if (std::isnan(value)) return 0;
    double r = RoundHalfEven(value, 0);
    if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

}  // namespace engine
