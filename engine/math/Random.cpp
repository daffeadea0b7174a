/*
 * Four 32-bit words of state are stepped by NextUInt, and the other draws are built on it: floats
 * in [0, 1], ranges, points, rotations and colours. Each draw moves the shared state on, so
 * adding, dropping or reordering calls changes what later calls return for the same seed. The unit
 * sphere and circle methods retry until a point fits, so they use a varying number of draws.
 * Random's statics reach one such generator through generator().
 */
#include "engine/math/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

// A negative seed wraps modulo 2^32, so -1 becomes 4294967295. Seed 0 gives s0 = 0, s1 = 1 and s2
// = 1812433254.
void RandomGenerator::InitState(int seed) {
    uint32_t s = static_cast<uint32_t>(seed);
    state_.s0 = s;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1u;  // never all-zero
}

uint32_t RandomGenerator::NextUInt() {
    // Must be computed before the shift below overwrites s0.
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float min, float max) {
    float t = value();
    // Exactly min at t == 0 and exactly max at t == 1.
    float r = (1.0f - t) * min + t * max;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without drawing, so the state does not advance.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed an int, as from -2147483648 to 2147483647.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // 64 random bits reduce the modulo bias to below 2^-32.
    uint64_t bits = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        Vector3 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        Vector2 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        Vector3 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
        float sq = p.sqrMagnitude();
        // The lower bound rejects points near the centre, where dividing by the length would be
        // ill-conditioned or divide by zero.
        if (sq <= 1.0f && sq > 1e-8f) return p / std::sqrt(sq);
    }
}

Quaternion RandomGenerator::rotation() {
    // Shoemake's uniform random unit quaternion.
    float u1 = value(), u2 = value(), u3 = value();
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
    Quaternion q(a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3));
    return q.normalized();
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order as hue, saturation, value, alpha; a draw is spent
    // even when a range has equal ends.
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

RandomGenerator& Random::generator() {
    // Built and seeded on the first call, then kept for the rest of the process.
    static RandomGenerator g([] {
        std::random_device rd;
        auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return static_cast<int>(rd() ^ static_cast<uint32_t>(now) ^ static_cast<uint32_t>(now >> 32));
    }());
    return g;
}

}  // namespace engine
