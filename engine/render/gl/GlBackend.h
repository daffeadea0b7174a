#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

class GlWindow;

// OpenGL 3.3 core through libepoxy, in an SDL window (visible, or hidden for offscreen work).
// Meshes, textures, targets and programs are made on first use and updated when their revision
// changes; draws come sorted by shader and material, and a small state cache skips repeated
// binds. The 3D view is drawn into its own (multisampled, scaled) buffer and copied to the window,
// under the UI.
class GlBackend final : public RenderBackend {
  public:
    static std::unique_ptr<GlBackend> Create(const WindowSettings& settings, std::string& error);
    ~GlBackend() override;

    GlWindow& window();

    // True for the GL_RENDERER strings of Mesa's software rasterisers.
    static bool IsSoftwareRenderer(std::string_view rendererName);

    const char* name() const override { return "OpenGL"; }
    bool isSoftware() const override;
    uint32_t generation() const override;
    void BeginFrame(int width, int height, float renderScale, int msaaSamples) override;
    void Render(const RenderView& view) override;
    void EndScene() override;
    void DrawScreenLists(std::span<DrawList2D* const> lists, int width, int height) override;
    void WarmUpScreenTextures(std::span<const Texture* const> textures) override;
    void Present() override;
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<uint8_t>& rgba) override;
    void CompileShader(Shader& shader) override;
    int programsBuilt() const override;
    // Screen lists that changed only in places and were drawn again there into their layer.
    int screenLayersPatched() const;
    // Frames whose stretched picture took a screen list's layer in the same pass.
    int layersStretchedWith() const;
    // Places of a screen list that kept changing, drawn straight over the stretched picture
    // instead of into the list's layer (one count per place and frame).
    int screenPlacesShownLive() const;
    // Draw items of small meshes drawn joined with others of their material into one draw.
    int itemsJoined() const;
    // Joined runs whose vertices were made and uploaded again: a run whose parts keep their
    // places relative to each other is made once.
    int joinedRunsBuilt() const;
    void ReleaseSlot(uint32_t generation, uint32_t slot) override;
    int maxAntiAliasing() const override;
    std::string deviceName() const override;

  private:
    GlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
