#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sets its canvas's scale factor from the screen: a constant factor, a factor that makes a
// reference resolution fill the screen (matching its width, its height or a blend of the two on a
// log scale, or expanding / shrinking to fit), or a physical size from the screen's density.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    // Density the sprites were drawn for and the one assumed when the screen reports none.
    float defaultSpriteDPI() const { return defaultSpriteDpi_; }
    void SetDefaultSpriteDPI(float dpi) { defaultSpriteDpi_ = dpi; }
    float fallbackScreenDPI() const { return fallbackDpi_; }
    void SetFallbackScreenDPI(float dpi) { fallbackDpi_ = dpi; }

    // The factor for a screen of this size and density.
    float ComputeScaleFactor(const Vector2& screenSize, float screenDpi) const;

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    float defaultSpriteDpi_ = 96.0f;
    float fallbackDpi_ = 96.0f;
};

}  // namespace engine
