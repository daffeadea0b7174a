#pragma once
// Gradient: colour keys and alpha keys evaluated over t in [0, 1].
// Blend: linear between the surrounding keys, clamped to the first/last key outside them.
// Fixed: the value of the first key whose time is >= t (the last key after it).
// Colour (rgb) and alpha are evaluated independently from their own key lists. With no colour
// keys rgb is white; with no alpha keys alpha is 1. The default gradient is white -> white, alpha 1.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& c, float t) : color(c), time(t) {}
    constexpr bool operator==(const GradientColorKey& o) const { return color == o.color && time == o.time; }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
  public:
    Gradient();

    // Keys are stored sorted by time (stable for equal times).
    void SetKeys(const std::vector<GradientColorKey>& colorKeys,
                 const std::vector<GradientAlphaKey>& alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetColorKeys(const std::vector<GradientColorKey>& keys);
    void SetAlphaKeys(const std::vector<GradientAlphaKey>& keys);

    GradientMode mode = GradientMode::Blend;

    Color Evaluate(float time) const;

    bool operator==(const Gradient& o) const {
        return mode == o.mode && colorKeys_ == o.colorKeys_ && alphaKeys_ == o.alphaKeys_;
    }

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
