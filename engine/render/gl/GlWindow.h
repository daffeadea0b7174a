#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL 3.3 core context made current on this thread, hidden for offscreen
// work. It also serves Screen (full screen, display modes, dpi).
class GlWindow final : public ScreenDevice {
  public:
    static std::unique_ptr<GlWindow> Create(const WindowSettings& settings, std::string& error);
    ~GlWindow() override;

    SDL_Window* window() const { return window_; }
    // Drawable size in pixels (differs from the window size on high-dpi screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();
    // 0 off, 1 on; adaptive sync when the driver has it and 1 is asked with `adaptive`.
    void SetSwapInterval(int interval);

    void SetFullScreenMode(FullScreenMode mode) override;
    void SetWindowSize(int width, int height) override;
    std::vector<Resolution> Resolutions() const override;
    Resolution CurrentResolution() const override;
    float Dpi() const override;

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int swapInterval_ = -2;
    bool ownsVideo_ = false;
};

}  // namespace engine
