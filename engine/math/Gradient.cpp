/*
 * Keeps a colour key list and an alpha key list and samples both at a given time. The setters copy
 * and sort their input, and Evaluate depends on that order because EvalKeys finds the surrounding
 * keys by binary search. EvalKeys holds the shared clamping, stepping and blending, with a getter
 * choosing the field to read.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white(), 0.0f), GradientColorKey(Color::white(), 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

void Gradient::SetColorKeys(const std::vector<GradientColorKey>& keys) {
    colorKeys_ = keys;
    // Stability matters for a hard edge: with red then blue both at 0.5, between outer keys, t =
    // 0.5 yields red and later times blend from blue.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

void Gradient::SetAlphaKeys(const std::vector<GradientAlphaKey>& keys) {
    alphaKeys_ = keys;
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

void Gradient::SetKeys(const std::vector<GradientColorKey>& colorKeys,
                       const std::vector<GradientAlphaKey>& alphaKeys) {
    SetColorKeys(colorKeys);
    SetAlphaKeys(alphaKeys);
}

namespace {

// Evaluates a sorted key list; V is Color or float. get(key) returns the value, key.time the time.
template <class Key, class V, class Get>
V EvalKeys(const std::vector<Key>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // First key with time >= t.
    auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    if (mode == GradientMode::Fixed || it->time == t) return get(*it);
    const Key& k1 = *it;
    // Stepping back is valid because t is past the first key's time here, so the search cannot
    // land on begin().
    const Key& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    // Keys at 0.2 and 0.6 with t = 0.3 give s = 0.1 / 0.4 = 0.25.
    float s = dt > 0.0f ? (t - k0.time) / dt : 1.0f;
    V a = get(k0), b = get(k1);
    return a + (b - a) * s;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    Color rgb =
        EvalKeys(colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    float alpha = EvalKeys(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
