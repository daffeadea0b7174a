#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Slices of one size and format sampled as one texture (sampler2DArray in a custom shader).
class Texture2DArray : public Texture {
  public:
    Texture2DArray(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32,
                   bool mipChain = true, std::string name = "Texture2DArray");
    ~Texture2DArray() override;

    int depth() const { return depth_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    std::vector<Color32> GetPixels32(int slice) const;
    // Refused (with an error) for a slice out of range or a wrong count.
    bool SetPixels32(const std::vector<Color32>& colors, int slice);
    void Apply(bool updateMipmaps = true) {
        (void)updateMipmaps;
        MarkChanged();
    }
    // RGBA, slice after slice, rows from the bottom up.
    const std::vector<Color32>& pixels() const { return pixels_; }

  private:
    int depth_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
