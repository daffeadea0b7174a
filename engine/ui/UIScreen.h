#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"

namespace engine {

// The screen as the canvases see it: the window's size and density, and its safe area, which
// tests (and devices with notches) can set.
class UIScreen {
  public:
    static int width() { return Screen::width(); }
    static int height() { return Screen::height(); }
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static float dpi() { return Screen::dpi(); }

    // Landscape unless the screen is taller than wide, or as set.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);

    // The part of the screen free of notches and system bars, in pixels from the lower left: the
    // window's own safe area unless set.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Drops the safe area and orientation set by hand.
    static void Reset();

  private:
    static inline bool hasOrientation_ = false;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    static inline bool hasSafeArea_ = false;
    static inline Rect safeArea_;
};

}  // namespace engine
