#pragma once
// Deterministic pseudo-random numbers: xorshift128 seeded like the usual engine's InitState
// (s[i+1] = s[i] * 1812433253 + 1). All distribution maths is done here, so the same seed gives
// the same sequence on every platform and standard library.
//
// RandomGenerator: independent streams. Random: statics over one process-wide generator
// (seeded from std::random_device at start-up; call Random::InitState for reproducible runs).
// Neither is thread-safe; give each thread its own RandomGenerator.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RandomState {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

class RandomGenerator {
  public:
    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    const RandomState& state() const { return state_; }
    void SetState(const RandomState& s) { state_ = s; }

    // Raw 32 random bits.
    uint32_t NextUInt();
    // Uniform in [0, 1], both ends inclusive (23 random bits / (2^23 - 1)).
    float value();
    // Uniform in [min, max], both ends inclusive (arguments may be in either order).
    float Range(float min, float max);
    // Uniform integer in [min, max) — max excluded; returns min when max <= min.
    int Range(int min, int max);
    // Uniform inside / on the unit sphere, inside the unit circle; uniform random rotation.
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    Quaternion rotation();
    Quaternion rotationUniform() { return rotation(); }
    // Random colour from HSV ranges (all in [0,1]) and an alpha range.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

  private:
    RandomState state_;
};

struct Random {
    static RandomGenerator& generator();
    static void InitState(int seed) { generator().InitState(seed); }
    static RandomState state() { return generator().state(); }
    static void SetState(const RandomState& s) { generator().SetState(s); }
    static float value() { return generator().value(); }
    static float Range(float min, float max) { return generator().Range(min, max); }
    static int Range(int min, int max) { return generator().Range(min, max); }
    static Vector3 insideUnitSphere() { return generator().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return generator().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return generator().onUnitSphere(); }
    static Quaternion rotation() { return generator().rotation(); }
    static Quaternion rotationUniform() { return generator().rotation(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax,
                                    alphaMin, alphaMax);
    }
};

}  // namespace engine
