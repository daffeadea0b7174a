/*
 * Opens an SDL window with its GL context and keeps Screen informed of the mode and pixel size it
 * ends up with. Create sets up video, window and context in that order and hands out an object
 * only when all of them work, so the drawing and sizing methods use window_ without testing it. A
 * change of mode or size goes to SDL first; the drawable size is then read back and reported.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include <fmt/format.h>

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Create(const WindowSettings& settings, std::string& error) {
    // Owned from the start, so an early return below runs the destructor, which releases just what
    // had been made by then.
    std::unique_ptr<GlWindow> w(new GlWindow());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("SDL could not start its video system: {}", SDL_GetError());
            return nullptr;
        }
        w->ownsVideo_ = true;
    }
    // SDL reads the attributes when it makes the window and context, so they come before both. The
    // reset drops values left by an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D view has its own buffers; the window only receives the finished picture and the UI.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!w->window_) {
        // The driver name is null when no video driver runs, and a null C string cannot be
        // formatted.
        error =
            fmt::format("SDL could not open a window on the '{}' video driver: {}",
                        SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = fmt::format("no OpenGL 3.3 core context on the '{}' video driver: {}",
                            SDL_GetCurrentVideoDriver(), SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy asks the current context, so this follows SDL_GL_MakeCurrent. The version is ten times
    // the major number plus the minor: 3.2 gives 32, fails the test and is shown as 32 / 10 and 32
    // % 10.
    if (epoxy_gl_version() < 33) {
        error = fmt::format("the driver gives OpenGL {}.{}, 3.3 is needed", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and both before the video system. ownsVideo_ is set only
    // when Create started that system, so one started elsewhere is left running.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::SetSwapInterval(int interval) {
    // swapInterval_ starts at -2, so a first call with 0 or 1 gets past this test and reaches SDL.
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0);
}

void GlWindow::SetFullScreenMode(FullScreenMode mode) {
    // Modes other than the two full-screen ones keep 0, which takes the window out of full screen;
    // maximizing must wait until that is done.
    Uint32 flag = 0;
    if (mode == FullScreenMode::ExclusiveFullScreen) flag = SDL_WINDOW_FULLSCREEN;
    if (mode == FullScreenMode::FullScreenWindow) flag = SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, flag);
    if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(window_);
    Screen::OnFullScreenChanged(mode);
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::OnResized(w, h);
}

void GlWindow::SetWindowSize(int width, int height) {
    // The arguments are in window units while Screen gets pixels: at a scale of 2, 800 x 600 is
    // reported as 1600 x 1200.
    SDL_SetWindowSize(window_, width, height);
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::OnResized(w, h);
}

std::vector<Resolution> GlWindow::Resolutions() const {
    std::vector<Resolution> out;
    // SDL answers a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Resolution r{m.w, m.h, m.refresh_rate};
        // SDL lists a size and rate once per pixel format, so equal entries are dropped.
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // Smallest first, like a settings menu lists them.
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width     ? a.width < b.width
               : a.height != b.height ? a.height < b.height
                                      : a.refreshRate < b.refreshRate;
    });
    // A failed count is negative and skips the loop, so the caller still gets one entry.
    if (out.empty()) out.push_back(CurrentResolution());
    return out;
}

Resolution GlWindow::CurrentResolution() const {
    SDL_DisplayMode m;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // SDL gives a refresh rate of 0 when it does not know it; 60 is reported instead.
    if (SDL_GetCurrentDisplayMode(display, &m) == 0)
        return {m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
    int w = 0, h = 0;
    DrawableSize(w, h);
    return {w, h, 60};
}

float GlWindow::Dpi() const {
    float ddpi = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 96.0f;
}

}  // namespace engine
