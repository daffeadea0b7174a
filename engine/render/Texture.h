#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class TextureDimension : uint8_t { Tex2D, Tex2DArray, RenderTarget };

// What every texture has: a size, sampling settings and a mipmap count.
class Texture : public Object, public GpuResource {
  public:
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureDimension dimension() const { return dimension_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level);
    int mipmapCount() const { return mipmapCount_; }
    // Sampling settings change separately from pixels, so a filter change does not re-upload them.
    uint64_t samplerRevision() const { return samplerRevision_; }

    // The number of levels of a full chain for this size.
    static int FullMipCount(int width, int height);

  protected:
    Texture(TextureDimension dimension, std::string name);
    void SetSize(int width, int height, bool mipChain);

  private:
    int width_ = 0;
    int height_ = 0;
    int mipmapCount_ = 1;
    TextureDimension dimension_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    uint64_t samplerRevision_ = 1;
};

}  // namespace engine
