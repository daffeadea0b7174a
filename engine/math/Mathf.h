/*
 * Wraps the standard maths functions for float and adds interpolation, wrapping, smoothing and
 * power-of-two helpers. The struct has no mutable state; SmoothDamp and SmoothDampAngle carry
 * motion between calls through the caller's velocity reference. The trigonometric wrappers use
 * radians, while the functions with Angle in their names use degrees: they reduce a difference
 * with Repeat, fold it to the short way round, and then proceed as on a straight line.
 */
#pragma once
// Mathf: scalar maths helpers (a struct of statics).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive (denormal) float; not a general tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    // Round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the FP rounding mode.
    static float Round(float f) {
        // Infinity has to leave early, since inf - inf below would give NaN.
        if (!std::isfinite(f)) return f;
        float r = std::floor(f);
        float diff = f - r;  // exact for floats
        // Comparing with != 0 also catches negative odd floors, where fmod returns -1: for -2.5, r
        // = -3 and diff = 0.5, so r becomes -2.
        if (diff > 0.5f || (diff == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
        return r;
    }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    // Rounds down, so -1.5 gives -2 where a plain cast gives -1. The rounded value must fit in an
    // int, as for the other ToInt functions.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static double Abs(double v) { return std::fabs(v); }
    // Returns 1 for f >= 0 (including 0), -1 otherwise.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Min/Max over any arithmetic types (mixed int/float gives float), any count of arguments,
    // or an initializer list ({} returns 0 like the usual engine's empty params array).
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using T = std::common_type_t<A, B>;
        // The comparison happens in the common type, so Min(-1, 2u) compares as unsigned and gives
        // 2. A NaN in a yields b, while a NaN in b is returned.
        return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
    }
    template <class A, class B, class C, class... R>
    static constexpr auto Min(A a, B b, C c, R... rest) {
        // Folds from the left until the two-argument overload ends the recursion: Min(3, 1, 2)
        // becomes Min(1, 2).
        return Min(Min(a, b), c, rest...);
    }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using T = std::common_type_t<A, B>;
        return static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
    }
    template <class A, class B, class C, class... R>
    static constexpr auto Max(A a, B b, C c, R... rest) {
        return Max(Max(a, b), c, rest...);
    }
    static constexpr float Min(std::initializer_list<float> l) {
        return l.size() ? *std::min_element(l.begin(), l.end()) : 0.0f;
    }
    static constexpr int Min(std::initializer_list<int> l) {
        return l.size() ? *std::min_element(l.begin(), l.end()) : 0;
    }
    static constexpr float Max(std::initializer_list<float> l) {
        return l.size() ? *std::max_element(l.begin(), l.end()) : 0.0f;
    }
    static constexpr int Max(std::initializer_list<int> l) {
        return l.size() ? *std::max_element(l.begin(), l.end()) : 0;
    }

    // Clamp(value, min, max) for any arithmetic types; Clamp(f, 0, 1) is float.
    template <class V, class A, class B>
    requires std::is_arithmetic_v<V> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<V, A, B> Clamp(V value, A min, B max) {
        using T = std::common_type_t<V, A, B>;
        T v = static_cast<T>(value);
        // The lower bound is tested first. With min 10 and max 0, a value of 5 gives 10 and 12
        // gives 0. NaN fails both tests and passes through.
        if (v < static_cast<T>(min))
            v = static_cast<T>(min);
        else if (v > static_cast<T>(max))
            v = static_cast<T>(max);
        return v;
    }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t) {
        // From 350 to 10, Repeat(-340, 360) gives 20, so t = 0.5 returns 360; the result is not
        // wrapped back.
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    // 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        // A descending range works too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Snapping within one step prevents overshoot. A negative maxDelta skips it and moves away
        // from target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float deltaAngle = DeltaAngle(current, target);
        if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
        // Unwraps the target onto the short side: 350 toward 10 aims at 370, and a maxDelta of 5
        // returns 355.
        target = current + deltaAngle;
        return MoveTowards(current, target, maxDelta);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve is flat at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring (Game Programming Gems 4, 1.10), identical to the usual engine.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates exp(-x) without calling exp; x = 1 gives 1 / 2.715, about 0.368.
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        // Saved because target moves below when the speed limit clamps change, and the overshoot
        // test needs the real goal.
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        // Uses the old velocity, so it must come before the update. From 0 toward 10 with zero
        // velocity, smoothTime 1 and deltaTime 0.5, temp is -10, the velocity becomes about 7.37
        // and output about 2.63.
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * e;
        float output = target + (change + temp) * e;
        // Holds when output has passed the goal as seen from current. It is then pinned to the
        // goal, which makes the velocity zero.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Replaces target with the equivalent angle nearest to current, so the spring takes the
        // short way round.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // Floor rounds down for negatives too: Repeat(-30, 360) is -30 + 360 = 330. Clamp absorbs
        // rounding error; length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes 0 -> length -> 0 as t increases.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // With length 3, t = 4 stays 4 within the period of 6 and gives 3 - 1 = 2.
        return length - std::fabs(t - length);
    }
    // Shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // 10 to 350 gives 340, which folds to -20; exactly 180 stays positive.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static bool Approximately(float a, float b) {
        // The tolerance is relative, about 1 for values near 1e6. The Epsilon term keeps it above
        // zero, so 0 matches 0 under the strict comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // The AND clears the lowest set bit: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass that test,
    // hence value > 0.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value (0 for value <= 0... returns 0 for 0, like the usual engine).
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 0) return 0;
        // Subtracting 1 first leaves exact powers unchanged. The shifts then fill every bit below
        // the highest: 5 becomes 4, then 7, and adding 1 gives 8.
        uint32_t v = static_cast<uint32_t>(value) - 1;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1);
    }
    // Nearest power of two (ties go up).
    static constexpr int ClosestPowerOfTwo(int value) {
        if (value <= 0) return 0;
        int next = NextPowerOfTwo(value);
        int prev = next >> 1;
        if (next == value || prev == 0) return next;
        // 6 lies 2 away from both 4 and 8, and the strict comparison picks 8; 5 picks 4.
        return (value - prev) < (next - value) ? prev : next;
    }
    static float Gamma(float value, float absmax, float gamma) {
        bool negative = value < 0.0f;
        float absval = std::fabs(value);
        // Magnitudes above absmax skip the curve. Others are scaled to 0..1, raised and scaled
        // back with their sign: Gamma(-0.5, 1, 2) is -0.25.
        if (absval > absmax) return negative ? -absval : absval;
        float result = std::pow(absval / absmax, gamma) * absmax;
        return negative ? -result : result;
    }
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
    // 2D improved Perlin noise, result in [0, 1] (0.5 at integer lattice points).
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
