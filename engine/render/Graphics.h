#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class Texture2D;

struct WindowSettings {
    std::string title = "Haulvane 2";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool hidden = false;  // an offscreen context: tests, benchmarks, screenshots
};

// Picks the back end and runs the frame's drawing. Until a window or an offscreen context is
// opened the null back end is in place: components keep their state, cameras still cull (so
// visibility and particles work headless), nothing is drawn.
class Graphics {
  public:
    // A window with an OpenGL 3.3 core context; false (with the reason) and the null back end when
    // the window system or the driver cannot give one.
    static bool OpenWindow(const WindowSettings& settings, std::string* error = nullptr);
    // The same without a visible window (SDL_VIDEODRIVER=offscreen needs no X server).
    static bool OpenOffscreen(int width, int height, std::string* error = nullptr);
    // Back to the null back end, at this screen size.
    static void UseNull(int width = 1280, int height = 720);
    static void Shutdown();

    static RenderBackend& backend();
    static bool hasGpu() { return !backend().isNull(); }
    // The SDL window (SDL_Window*) when there is one, for the window loop.
    static void* nativeWindow();

    // The render phase of each frame: step particles, draw every enabled camera and the 2D lists.
    static void RenderFrame();
    static void Present();
    // The render hook that calls RenderFrame, last in the phase; engine::RegisterModules adds it.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();
    static int framesRendered();

    // The last frame on screen, as a texture (null without a GPU), and as a PNG file.
    static std::shared_ptr<Texture2D> CaptureScreen();
    static bool SaveScreenshot(const std::string& path);
};

// Screenshots as the game asks for them.
struct ScreenCapture {
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture() { return Graphics::CaptureScreen(); }
    static bool CaptureScreenshot(const std::string& path) { return Graphics::SaveScreenshot(path); }
};

}  // namespace engine
