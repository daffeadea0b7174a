#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the window system can do for Screen; the GL window implements it.
class ScreenDevice {
  public:
    virtual ~ScreenDevice() = default;
    virtual void SetFullScreenMode(FullScreenMode mode) = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual Resolution CurrentResolution() const = 0;
    virtual float Dpi() const = 0;
};

// The window as the game sees it: its size in pixels, the display's modes, full screen and the
// safe area. Headless, the size is the one given at start-up and nothing else changes.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    static FullScreenMode fullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);
    static void SetResolution(int width, int height, FullScreenMode mode);
    // The part of the screen not covered by notches or rounded corners: all of it on a desktop.
    static Rect safeArea();
    static ScreenOrientation orientation() { return ScreenOrientation::LandscapeLeft; }
    // Seconds without input before the display may sleep; -1 never.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    // For the window loop and the back ends.
    static void SetDevice(ScreenDevice* device);
    static void OnResized(int width, int height);
    static void OnFullScreenChanged(FullScreenMode mode);
};

}  // namespace engine
