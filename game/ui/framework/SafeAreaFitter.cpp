/*
 * Fits panels to the screen's safe area by turning its pixel edges into anchors between 0 and 1.
 * Enabled fitters register in one shared list, and a single handler on Canvas::willRenderCanvases
 * feeds the screen's values to RenderPass. RenderPass compares them with the last ones it handled
 * and calls ApplyFit on the listed fitters only when something changed. Enabling a fitter, or the
 * application coming back to the front, clears those remembered values so that the next pass fits
 * again.
 */
#include "game/ui/framework/SafeAreaFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Compared with a squared distance, so it stands for a difference of 0.00001 in anchors or
// offsets.
constexpr float kTolerance = 1e-10f;

std::vector<engine::Ref<SafeAreaFitter>>& Instances() {
    static std::vector<engine::Ref<SafeAreaFitter>> instances;
    return instances;
}
bool dispatcherHooked = false;
engine::Rect lastSafe;
int lastWidth = 0, lastHeight = 0;
// -1 matches neither 0 (portrait) nor 1 (landscape), so the first RenderPass with a valid size
// cannot be skipped.
int lastOrientation = -1;

float Sq(const engine::Vector2& a, const engine::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool Differs(const engine::Vector2& a, const engine::Vector2& b) {
    return Sq(a, b) >= kTolerance;
}

}  // namespace

// A fitter is listed once however often it is enabled, and the render handler is added once and
// stays for the run. The refresh is needed because the screen's values may be unchanged, and
// RenderPass would then skip the newcomer.
void SafeAreaFitter::OnEnable() {
    if (!target) target = static_cast<engine::RectTransform*>(transform());
    auto& list = Instances();
    const bool listed =
        std::any_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; });
    if (!listed) list.push_back(this);
    if (!dispatcherHooked) {
        dispatcherHooked = true;
        engine::Canvas::willRenderCanvases += [] { OnWillRender(); };
    }
    ForceRefreshAll();
}

void SafeAreaFitter::OnDisable() {
    auto& list = Instances();
    // Entries whose fitter no longer exists are dropped in the same sweep.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
        list.end());
}

void SafeAreaFitter::OnApplicationFocus(bool focus) {
    if (focus) ForceRefreshAll();
}

void SafeAreaFitter::OnApplicationPause(bool paused) {
    if (!paused) ForceRefreshAll();
}

// Fits nothing itself: it only makes the next RenderPass see a change.
void SafeAreaFitter::ForceRefreshAll() {
    lastSafe = engine::Rect();
    lastWidth = lastHeight = 0;
    lastOrientation = -1;
}

void SafeAreaFitter::OnWillRender() {
    RenderPass(engine::Screen::width(), engine::Screen::height(), engine::Screen::safeArea(),
               engine::Screen::orientation() == engine::ScreenOrientation::LandscapeLeft ||
                   engine::Screen::orientation() == engine::ScreenOrientation::LandscapeRight);
}

void SafeAreaFitter::RenderPass(int width, int height, engine::Rect safe, bool landscape) {
    // Returns before the remembered values are touched, so a screen without a size does not count
    // as handled.
    if (width < 1 || height < 1) return;
    // An empty safe area or a NaN position is replaced by the whole screen.
    if (safe.width <= 0 || safe.height <= 0 || std::isnan(safe.x) || std::isnan(safe.y))
        safe = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    const int orientation = landscape ? 1 : 0;
    if (safe.x == lastSafe.x && safe.y == lastSafe.y && safe.width == lastSafe.width &&
        safe.height == lastSafe.height && width == lastWidth && height == lastHeight &&
        orientation == lastOrientation)
        return;
    // Stored before the fits run: a fitter enabled during a fit resets these values, and storing
    // them afterwards would wipe out that request for another pass.
    lastSafe = safe;
    lastWidth = width;
    lastHeight = height;
    lastOrientation = orientation;
    // A copy: a fit may enable or disable fitters.
    const auto list = Instances();
    for (const auto& fitter : list)
        if (SafeAreaFitter* f = fitter.get()) f->ApplyFit(width, height, safe, landscape);
}

void SafeAreaFitter::ApplyFit(int width, int height, const engine::Rect& safe, bool landscape) {
    engine::RectTransform* rect = target.get();
    if (!rect) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float left = safe.x + extraPadding.x;
    const float bottom = safe.y + extraPadding.y;
    float right = safe.x + safe.width - extraPadding.x;
    const float top = safe.y + safe.height - extraPadding.y;
    // Both sides take the larger inset. On a 2400 px wide screen with a safe area from 120 to
    // 2400, s = max(120, 0) = 120, so the panel runs from 120 to 2280 and its anchors are 0.05 and
    // 0.95.
    if (symmetricLandscapePadding && landscape) {
        const float s = std::max(left, w - right);
        left = s;
        right = left + (w - 2 * s);
    }
    const engine::Vector2 min(std::clamp(left / w, 0.0f, 1.0f), std::clamp(bottom / h, 0.0f, 1.0f));
    const engine::Vector2 max(std::clamp(right / w, 0.0f, 1.0f), std::clamp(top / h, 0.0f, 1.0f));
    if (Differs(rect->anchorMin(), min) || Differs(rect->anchorMax(), max)) {
        rect->SetAnchors(min, max);
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // Offsets are in canvas units while the insets are in pixels, hence the division by the scale.
    engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    for (const auto& exclusion : fullScreenExclusions) {
        engine::RectTransform* ex = exclusion.get();
        if (!ex) continue;
        if (Differs(ex->anchorMin(), {0, 0}) || Differs(ex->anchorMax(), {1, 1}))
            ex->SetAnchors({0, 0}, {1, 1});
        // Pushes the child out by the parent's insets, which assumes it is a direct child of the
        // fitted panel. With insets of 120 px and a scale of 1.5 the offsets are -80 on the left
        // and 80 on the right.
        const engine::Vector2 offMin(-left / scale, -bottom / scale);
        const engine::Vector2 offMax((w - right) / scale, (h - top) / scale);
        if (Differs(ex->offsetMin(), offMin) || Differs(ex->offsetMax(), offMax)) {
            ex->SetOffsetMin(offMin);
            ex->SetOffsetMax(offMax);
        }
    }
}

}  // namespace game
