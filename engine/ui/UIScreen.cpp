/*
 * A value set by hand wins while its flag is up; otherwise Screen answers. Reset lowers only the
 * flags, so the old values stay stored but unread.
 */
#include "engine/ui/UIScreen.h"

namespace engine {

ScreenOrientation UIScreen::orientation() {
    if (hasOrientation_) return orientation_;
    // Strictly taller: 1080 by 1920 gives Portrait, while a square window gets Screen's own
    // answer.
    return height() > width() ? ScreenOrientation::Portrait : Screen::orientation();
}

void UIScreen::SetOrientation(ScreenOrientation o) {
    orientation_ = o;
    hasOrientation_ = true;
}

Rect UIScreen::safeArea() {
    return hasSafeArea_ ? safeArea_ : Screen::safeArea();
}

void UIScreen::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

void UIScreen::Reset() {
    hasOrientation_ = false;
    hasSafeArea_ = false;
}

}  // namespace engine
