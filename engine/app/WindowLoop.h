#pragma once

#include <functional>

#include "engine/app/AppOptions.h"

union SDL_Event;

namespace engine {

// Runs the game in a window ("Haulvane 2"): SDL events (quit, resize, focus, F11 for full
// screen), one PlayerLoop frame per displayed frame on the wall clock, then the picture shown.
// Frames are paced by vertical sync, or by QualitySettings::targetFrameRate when sync is off.
// SIGTERM and SIGINT end the run at the next frame like the close button (exit code 0), logged as
// "[Engine] SIGTERM received: quitting".
// With --screenshot FILE the picture after --frames N (or --screenshot-frame N) frames is
// written as a PNG and the loop ends.
class WindowLoop {
  public:
    static int Run(const AppOptions& options);

    // Every SDL event the loop polls, before the loop handles it itself (the input module's SDL
    // back end listens here). Returns an id for RemoveEventListener.
    using EventListener = std::function<void(const SDL_Event&)>;
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);

    // The frame the screenshot is taken after (-1: none), from the options.
    static int ScreenshotFrame(const AppOptions& options);
};

}  // namespace engine
