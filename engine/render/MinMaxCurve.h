/*
 * Holds a particle setting as one value that can be fixed, random between two ends, or changing
 * over time, for numbers and for colours alike. The constructor used decides the mode, and
 * Evaluate reads just the fields of that mode. Nothing here draws random numbers: the caller
 * passes `lerp`, so a caller that keeps its `lerp` keeps its pick. A single constant, curve or
 * gradient lives in the max field; the min field matters in the two-ended modes alone.
 */
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

// A particle value: a constant, a random pick between two constants, or a curve over the
// particle's life (times a multiplier), or a random blend of two curves.
class MinMaxCurve {
  public:
    // Not explicit, so a plain number serves as a curve, as in `MinMaxCurve count = 30.0f`.
    MinMaxCurve(float constant = 0) : constantMax_(constant) {}
    MinMaxCurve(float min, float max)
        : mode_(ParticleSystemCurveMode::TwoConstants), constantMin_(min), constantMax_(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode_(ParticleSystemCurveMode::Curve), multiplier_(multiplier), curveMax_(std::move(curve)) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode_(ParticleSystemCurveMode::TwoCurves),
          multiplier_(multiplier),
          curveMin_(std::move(min)),
          curveMax_(std::move(max)) {}

    ParticleSystemCurveMode mode() const { return mode_; }
    // The same field as constantMax(): a two-constant value returns its second end here, and a
    // value built from curves returns the untouched default, 0.
    float constant() const { return constantMax_; }
    float constantMin() const { return constantMin_; }
    float constantMax() const { return constantMax_; }
    float curveMultiplier() const { return multiplier_; }
    // Scales the two curve modes; the constant modes do not read it.
    void SetCurveMultiplier(float m) { multiplier_ = m; }
    const AnimationCurve& curve() const { return curveMax_; }
    const AnimationCurve& curveMin() const { return curveMin_; }
    const AnimationCurve& curveMax() const { return curveMax_; }

    // `time` 0..1 along the particle's life (or the system's duration); `lerp` 0..1 picks between
    // the two constants or curves.
    float Evaluate(float time, float lerp = 0) const {
        switch (mode_) {
            case ParticleSystemCurveMode::Constant:
                return constantMax_;
            case ParticleSystemCurveMode::TwoConstants:
                // With 2 and 6, a `lerp` of 0.25 gives 3. It is not clamped, so 1.5 would give 8,
                // and the default of 0 gives the min.
                return constantMin_ + (constantMax_ - constantMin_) * lerp;
            case ParticleSystemCurveMode::Curve:
                return curveMax_.Evaluate(time) * multiplier_;
            case ParticleSystemCurveMode::TwoCurves: {
                // Both curves are read at the same `time`, and the multiplier comes after the
                // blend: 0.2 and 0.6 with `lerp` 0.5 and multiplier 10 give 4.
                const float a = curveMin_.Evaluate(time), b = curveMax_.Evaluate(time);
                return (a + (b - a) * lerp) * multiplier_;
            }
        }
        return constantMax_;
    }

  private:
    ParticleSystemCurveMode mode_ = ParticleSystemCurveMode::Constant;
    float constantMin_ = 0;
    float constantMax_ = 0;
    float multiplier_ = 1;
    AnimationCurve curveMin_;
    AnimationCurve curveMax_;
};

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients };

// A particle colour: fixed, a random pick between two, or a gradient over life.
class MinMaxGradient {
  public:
    // White by default, so an unset colour leaves a colour multiplied by it unchanged.
    MinMaxGradient(const Color& color = Color(1, 1, 1, 1)) : colorMax_(color) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode_(ParticleSystemGradientMode::TwoColors), colorMin_(min), colorMax_(max) {}
    MinMaxGradient(Gradient gradient)
        : mode_(ParticleSystemGradientMode::Gradient), gradientMax_(std::move(gradient)) {}
    MinMaxGradient(Gradient min, Gradient max)
        : mode_(ParticleSystemGradientMode::TwoGradients),
          gradientMin_(std::move(min)),
          gradientMax_(std::move(max)) {}

    ParticleSystemGradientMode mode() const { return mode_; }
    const Color& color() const { return colorMax_; }
    const Color& colorMin() const { return colorMin_; }
    const Color& colorMax() const { return colorMax_; }
    const Gradient& gradient() const { return gradientMax_; }
    const Gradient& gradientMin() const { return gradientMin_; }
    const Gradient& gradientMax() const { return gradientMax_; }

    Color Evaluate(float time, float lerp = 0) const {
        switch (mode_) {
            case ParticleSystemGradientMode::Color:
                return colorMax_;
            case ParticleSystemGradientMode::TwoColors:
                return Color::LerpUnclamped(colorMin_, colorMax_, lerp);
            case ParticleSystemGradientMode::Gradient:
                return gradientMax_.Evaluate(time);
            case ParticleSystemGradientMode::TwoGradients:
                // Blends the two colours found at `time`, not the gradients themselves, so the two
                // need not be built alike.
                return Color::LerpUnclamped(gradientMin_.Evaluate(time), gradientMax_.Evaluate(time), lerp);
        }
        return colorMax_;
    }

  private:
    ParticleSystemGradientMode mode_ = ParticleSystemGradientMode::Color;
    Color colorMin_{1, 1, 1, 1};
    Color colorMax_{1, 1, 1, 1};
    Gradient gradientMin_;
    Gradient gradientMax_;
};

}  // namespace engine
