#pragma once
// Decimal-aware banker's rounding (round half to even).
//
// The value is taken as the shortest decimal that reads back as the same binary number (so the
// double nearest 2.675 counts as exactly 2.675), and that decimal is rounded half-to-even:
//   RoundHalfEven(2.675, 2) == 2.68, RoundHalfEven(0.125, 2) == 0.12, RoundHalfEven(0.135, 2) == 0.14,
//   RoundHalfEven(2.5, 0) == 2, RoundHalfEven(-1.5, 0) == -2, RoundHalfEven(1250, -2) == 1200.
// The float overload uses the shortest float decimal (RoundHalfEven(2.675f, 2) == 2.68f).
// NaN and infinities are returned unchanged. decimals may be negative (tens, hundreds, ...).
#include <cstdint>
#include <type_traits>

namespace engine {

double RoundHalfEven(double value, int decimals = 0);
float RoundHalfEven(float value, int decimals = 0);
template <class I>
requires std::is_integral_v<I>
double RoundHalfEven(I value, int decimals = 0) {
    return RoundHalfEven(static_cast<double>(value), decimals);
}

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Saturates at the int64 range; NaN -> 0.
int64_t RoundHalfEvenToInt(double value);

}  // namespace engine
