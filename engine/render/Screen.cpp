/*
 * Keeps one process-wide record of the window's size, mode and sleep timeout, and passes requests
 * on to a window device when one is set. With a device, the setters only ask it; the recorded size
 * and mode then change when OnResized and OnFullScreenChanged are called. Without one, the setters
 * write the record themselves.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
    int width = 1280;
    int height = 720;
    FullScreenMode mode = FullScreenMode::Windowed;
    int sleepTimeout = -1;
    // Borrowed and never deleted here: call SetDevice with null before the device is destroyed.
    ScreenDevice* device = nullptr;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}

float Screen::dpi() {
    return S().device ? S().device->Dpi() : 96.0f;
}

Resolution Screen::currentResolution() {
    if (S().device) return S().device->CurrentResolution();
    return {S().width, S().height, 60};
}

std::vector<Resolution> Screen::resolutions() {
    if (S().device) return S().device->Resolutions();
    return {currentResolution()};
}

// Both ExclusiveFullScreen and FullScreenWindow count; a maximized window does not.
bool Screen::fullScreen() {
    return S().mode != FullScreenMode::Windowed && S().mode != FullScreenMode::MaximizedWindow;
}

void Screen::SetFullScreen(bool fullScreen) {
    SetFullScreenMode(fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

FullScreenMode Screen::fullScreenMode() {
    return S().mode;
}

void Screen::SetFullScreenMode(FullScreenMode mode) {
    if (S().device) {
        S().device->SetFullScreenMode(mode);
    } else {
        S().mode = mode;
    }
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    // Clamped ahead of the branch, so the device is never asked for a size below 1 x 1 either.
    width = std::max(1, width);
    height = std::max(1, height);
    if (S().device) {
        S().device->SetWindowSize(width, height);
        S().device->SetFullScreenMode(mode);
    } else {
        OnResized(width, height);
        S().mode = mode;
    }
}

Rect Screen::safeArea() {
    return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}

int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    S().sleepTimeout = seconds;
}

void Screen::SetDevice(ScreenDevice* device) {
    S().device = device;
}

void Screen::OnResized(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::OnFullScreenChanged(FullScreenMode mode) {
    S().mode = mode;
}

}  // namespace engine
