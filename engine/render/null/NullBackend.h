#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Headless: every component keeps its state and the scene renderer still culls what the game reads
// (visibility, LOD), but nothing is drawn and nothing touches a GPU.
class NullBackend final : public RenderBackend {
  public:
    const char* name() const override { return "Null"; }
    bool isNull() const override { return true; }
    uint32_t generation() const override { return 0; }
    void BeginFrame(int, int, float, int) override {}
    void Render(const RenderView&) override { ++views_; }
    void DrawScreenLists(std::span<DrawList2D* const>, int, int) override {}
    void EndScene() override {}
    void Present() override {}
    bool ReadPixels(const RenderTexture*, int, int, int, int, std::vector<uint8_t>&) override {
        return false;
    }
    void CompileShader(Shader&) override {}
    void ReleaseSlot(uint32_t, uint32_t) override {}
    int maxAntiAliasing() const override { return 8; }
    std::string deviceName() const override { return "Null"; }

    // Views handed over so far (tests check that cameras still "render" headless).
    int viewsRendered() const { return views_; }
    // Headless a camera culls only the renderers whose visibility is read; on, it culls them all
    // as a drawing back end does (for tests of the cull's own records).
    void SetCullEverything(bool on) { cullEverything_ = on; }
    bool cullsEverything() const { return cullEverything_; }

  private:
    int views_ = 0;
    bool cullEverything_ = false;
};

}  // namespace engine
