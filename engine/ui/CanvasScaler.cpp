/*
 * Turns a screen size and density into one scale factor, by the chosen mode. Settings or sizes
 * that would divide by zero give 1 instead.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen, float screenDpi) const {
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = screenDpi > 0 ? screenDpi : fallbackDpi_;
            return defaultSpriteDpi_ > 0 ? dpi / defaultSpriteDpi_ : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // On a 1600x1200 screen with the 800x600 reference both ratios are 2, so every match mode
    // gives 2.
    const float kx = screen.x / referenceResolution_.x;
    const float ky = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(kx, ky);
        case ScreenMatchMode::Shrink:
            return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending on a log scale keeps a 2x wider and a 2x narrower screen symmetric.
    const float logWeighted = std::lerp(std::log2(kx), std::log2(ky), match_);
    // With kx 2, ky 0.5 and match 0.5, the logs 1 and -1 blend to 0, which gives a factor of 1.
    return std::exp2(logWeighted);
}

}  // namespace engine
