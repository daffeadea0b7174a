#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A texture cameras draw into (a mirror, the navigator screen), with an optional depth buffer and
// multisampling. The GPU side is made on Create() or on first use.
class RenderTexture : public Texture {
  public:
    // depthBits 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");
    ~RenderTexture() override;

    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24,
                                                 std::string name = "RenderTexture") {
        return std::make_shared<RenderTexture>(width, height, depthBits, std::move(name));
    }

    int depth() const { return depthBits_; }
    // 1, 2, 4 or 8 samples (other values are rounded down to one of these).
    int antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);
    bool useMipMap() const { return useMipMap_; }
    void SetUseMipMap(bool use);
    // A new size drops the GPU side; it is made again on next use.
    void SetSize(int width, int height);

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Pooled textures for one-off work (a screenshot at another size).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 24);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static void ClearTemporaryPool();

    // What Texture2D::ReadPixels reads from; null means the screen.
    static const std::shared_ptr<RenderTexture>& active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

  private:
    int depthBits_;
    int antiAliasing_ = 1;
    bool useMipMap_ = false;
    bool created_ = false;
};

}  // namespace engine
