#include "engine/math/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Rounds the decimal text of a finite non-zero value (shortest round-trip form, scientific) and
// returns the result as text "<digits>e<exp>" (sign included), or an empty string when the value
// needs no change.
template <class F>
std::string RoundDecimalText(F value, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    bool negative = text[0] == '-';
    size_t pos = negative ? 1 : 0;
    size_t e = text.find('e');
    std::string digits;
    for (size_t i = pos; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    int exp10 = std::atoi(text.c_str() + e + 1);  // weight of digits[0] is 10^exp10
    // Digits with weight >= 10^-decimals are kept.
    long long keep = static_cast<long long>(exp10) + decimals + 1;
    if (keep >= static_cast<long long>(digits.size())) return {};
    std::string sign = negative ? "-" : "";
    if (keep < 0) return sign + "0";
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    std::string rest = digits.substr(static_cast<size_t>(keep));
    bool up;
    if (rest[0] > '5')
        up = true;
    else if (rest[0] < '5')
        up = false;
    else if (rest.find_first_not_of('0', 1) != std::string::npos)
        up = true;
    else
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);  // exactly half: to even
    if (kept.empty()) kept = "0";
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            kept[static_cast<size_t>(i)]++;
    }
    return sign + kept + "e" + std::to_string(-decimals);
}

template <class F>
F RoundImpl(F value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    std::string text = RoundDecimalText(value, decimals);
    if (text.empty()) return value;
    F out{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    if (r.ec == std::errc::result_out_of_range) {
        bool negative = text[0] == '-';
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
