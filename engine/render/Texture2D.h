#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture in memory, rows from the bottom up (pixel (0, 0) is the lower left). Pixel writes
// reach the GPU on Apply().
class Texture2D : public Texture {
  public:
    // DXT1 is kept as RGB24: desktop drivers take uncompressed pictures just as well.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              std::string name = "Texture2D");
    ~Texture2D() override;

    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true, std::string name = "Texture2D") {
        return std::make_shared<Texture2D>(width, height, format, mipChain, std::move(name));
    }

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int bytesPerPixel() const;

    // Decodes a PNG or JPG file's bytes into this texture, which takes the picture's size (RGBA32
    // for pictures with alpha, RGB24 otherwise). Not a picture, or larger than maxImageSide() on a
    // side: an error naming the cause, a placeholder checker picture, and false.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);
    bool isPlaceholder() const { return placeholder_; }
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    static int maxImageSide();
    static void SetMaxImageSide(int pixels);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Bilinear read at texture coordinates (0..1 across, repeating).
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const;
    // Refused (with an error) when the count is not width x height.
    bool SetPixels32(const std::vector<Color32>& colors);
    void Fill(const Color32& color);
    const std::vector<uint8_t>& rawData() const { return pixels_; }
    // Sends pixel changes to the GPU (mipmaps rebuilt when asked).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    bool isReadable() const { return readable_; }
    // New size and format; the pixels are cleared.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }
    // Copies from the active render texture (or the screen when none is active), the rectangle's
    // lower left corner going to (destX, destY).
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();
    // A soft round dot: what particles draw without a texture of their own.
    static const std::shared_ptr<Texture2D>& defaultParticleTexture();
    // Tiling cloud noise (grey in every channel) with its finer layer baked in: the sky's clouds
    // in one read a pixel, without noise maths.
    static const std::shared_ptr<Texture2D>& cloudNoiseTexture();

    // Raw access for the back end and the screen read-back.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

  private:
    void MakePlaceholder();

    TextureFormat format_;
    bool mipChain_;
    bool readable_ = true;
    bool placeholder_ = false;
    std::vector<uint8_t> pixels_;
};

// Lets the asset catalogue decode pictures as textures and sprites (done once at start-up).
void RegisterTextureAssetLoaders();

}  // namespace engine
