/*
 * Runs the game in an SDL window until the application quits, the window closes, a signal comes or
 * the requested frames are done. Each turn drains the window's events, runs one player loop frame,
 * takes a screenshot if one is due, presents, and waits out the frame time. SDL input gets its raw
 * events through a shared listener list, which is called before the loop's own handling. Without
 * HV_RENDER_GL the entry points are stubs and a run fails at once.
 */
#include "engine/app/WindowLoop.h"

#if HV_RENDER_GL
#include <SDL.h>
#endif

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/app/QuitSignals.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace engine {

#if HV_RENDER_GL
namespace {

using Clock = std::chrono::steady_clock;

struct Listener {
    int id;
    WindowLoop::EventListener call;
};

std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}

// Whether a behaviour is active is checked just before its own turn, so one that an earlier
// callback switched off is passed over.
template <typename F>
void ForEveryBehaviour(F&& f) {
    for (Behaviour* b : FindObjectsOfType<Behaviour>()) {
        if (b->isActiveAndEnabled()) f(*b);
    }
}

void Broadcast(void (Behaviour::*callback)(bool), bool value, const char* name) {
    ForEveryBehaviour([&](Behaviour& b) { SafeInvoke(&b, name, [&] { (b.*callback)(value); }); });
}

// Takes the drawable size, which is in pixels and can be larger than the window size on a high-DPI
// display. Without a window the screen size is left alone.
void UpdateScreenSize() {
    if (auto* window = static_cast<SDL_Window*>(Graphics::nativeWindow())) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        Screen::OnResized(w, h);
    }
}

// Returns false when the window asks to close.
bool PumpEvents() {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A copy: a listener may add or remove listeners.
        const std::vector<Listener> listeners = Listeners();
        for (auto& l : listeners) SafeInvoke(nullptr, "window event listener", [&] { l.call(e); });
        switch (e.type) {
            case SDL_QUIT:
                // Noted rather than returned at once, so the events still queued are handled too.
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Broadcast(&Behaviour::OnApplicationFocus, true, "OnApplicationFocus");
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Broadcast(&Behaviour::OnApplicationFocus, false, "OnApplicationFocus");
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Broadcast(&Behaviour::OnApplicationPause, true, "OnApplicationPause");
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Broadcast(&Behaviour::OnApplicationPause, false, "OnApplicationPause");
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeat is ignored, or holding F11 would flip the mode back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                    Screen::SetFullScreen(!Screen::fullScreen());
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

// Waits out the rest of the frame when the frame rate, not the display, sets the pace.
void Pace(Clock::time_point frameStart) {
    int fps = QualitySettings::targetFrameRate();
    const int vsync = QualitySettings::vSyncCount();
    // From 2 up, the vsync count overrides the target rate: at 60 Hz a count of 2 gives 30 frames
    // a second. The floor of 1 keeps a refresh rate below the count from giving 0, which would
    // turn the wait off.
    if (vsync >= 2) fps = std::max(1, Screen::currentResolution().refreshRate / vsync);
    if (vsync == 1 || fps <= 0) return;
    // Measured from the start of the frame, so the work done counts: at 30 frames a second, 10 ms
    // of work leaves about 23 ms to sleep. A frame that is already late does not sleep.
    const auto next =
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(next);
}

}  // namespace

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
int WindowLoop::AddEventListener(EventListener listener) {
    static int nextId = 0;
    Listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void WindowLoop::RemoveEventListener(int id) {
    std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

// Frames count from 1, so -1 matches none and an explicit 0 becomes 1. With no explicit frame the
// last one is taken: --frames 120 gives 120, while an open-ended run gives 1.
int WindowLoop::ScreenshotFrame(const AppOptions& options) {
    if (options.screenshot.empty()) return -1;
    if (options.screenshotFrame >= 0) return std::max(1, options.screenshotFrame);
    return options.frames > 0 ? options.frames : 1;
}

int WindowLoop::Run(const AppOptions& options) {
    RegisterModules();
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullScreen = options.fullscreen;
    std::string error;
    if (!Graphics::OpenWindow(settings, &error)) {
        Log::Errorf("[Engine] No window could be opened: {}. Run with --headless to play without one.",
                    error);
        return 1;
    }
    PlayerLoop::UseWallClock(true);
    // Keyboard, mouse, touches and controllers come from the window's events.
    std::shared_ptr<SdlInput> input = SdlInput::Install();
    const int inputListener = AddEventListener([input](const SDL_Event& e) { input->HandleEvent(e); });
    const int screenshotFrame = ScreenshotFrame(options);
    Log::Infof(
        "[Engine] Window run: {} x {}{}", Screen::width(), Screen::height(),
        screenshotFrame > 0 ? ", screenshot after frame " + std::to_string(screenshotFrame) : std::string());
    int frame = 0;
    int code = 0;
    auto last = Clock::now();
    QuitSignals signals;
    while (!Application::isQuitting()) {
        const auto frameStart = Clock::now();
        if (signals.Received() || !PumpEvents()) break;
        // The first frame gets a nominal step rather than the time spent starting up.
        const float dt = frame == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        PlayerLoop::RunFrame(dt);
        ++frame;
        // The picture is taken before Present, since the back buffer's contents are undefined
        // after a swap.
        if (frame == screenshotFrame) {
            if (!Graphics::SaveScreenshot(options.screenshot)) code = 1;
            // An open-ended run (frames is -1) ends with its screenshot; one of 300 frames with a
            // screenshot at 100 goes on.
            if (options.frames <= frame) break;
        }
        Graphics::Present();
        if (options.frames >= 0 && frame >= options.frames) break;
        // Checked again so that a signal during the frame ends the run without a wait in Pace.
        if (signals.Received()) break;
        Pace(frameStart);
    }
    // Behaviours hear of the quit before the graphics shut down, so they can still use them.
    BroadcastApplicationQuit();
    RemoveEventListener(inputListener);
    Graphics::Shutdown();
    return code;
}
#else
int WindowLoop::AddEventListener(EventListener) {
    return 0;
}
void WindowLoop::RemoveEventListener(int) {}
int WindowLoop::ScreenshotFrame(const AppOptions& options) {
    return options.screenshot.empty() ? -1 : 1;
}
int WindowLoop::Run(const AppOptions&) {
    Log::Error("[Engine] This build has no window (HV_WINDOW is off); run with --headless.");
    return 1;
}
#endif

}  // namespace engine
