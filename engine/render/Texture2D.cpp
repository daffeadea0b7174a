/*
 * Keeps a picture as tightly packed bytes in ordinary memory and fills it by decoding a file,
 * writing pixels, reading back a rendered image or computing a pattern. The format decides the
 * bytes per pixel, so size, format and buffer have to change together, which Reinitialize and
 * LoadImage see to. The pixel setters touch memory alone and leave the change mark to Apply, which
 * follows a batch of writes. The shared built-in textures are made on first use out of these same
 * calls.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// Limits decoded pictures only; Reinitialize has its own fixed limit.
int maxSide = 8192;

// Applied wherever a caller's format is taken in, so format_ never holds DXT1 and each pixel has a
// whole number of bytes to index.
TextureFormat Storage(TextureFormat f) {
    return f == TextureFormat::DXT1 ? TextureFormat::RGB24 : f;
}

int ChannelsOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::Alpha8:
            return 1;
        default:
            return 3;
    }
}

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture(TextureDimension::Tex2D, std::move(name)), format_(Storage(format)), mipChain_(mipChain) {
    Reinitialize(width, height, format_, mipChain_);
}

Texture2D::~Texture2D() = default;

int Texture2D::bytesPerPixel() const {
    return ChannelsOf(format_);
}

int Texture2D::maxImageSide() {
    return maxSide;
}
// Affects later LoadImage calls; textures already loaded keep their size.
void Texture2D::SetMaxImageSide(int pixels) {
    maxSide = std::max(1, pixels);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Checked before any member changes, so a refusal leaves the old picture whole. At the upper
    // limit an RGBA32 buffer takes 16384 x 16384 x 4 = 1,073,741,824 bytes, which the int index
    // arithmetic in GetPixel and SetPixel can still hold.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Errorf("[Texture2D] '{}': a texture of {} x {} pixels is not possible", name(), width, height);
        return false;
    }
    // Set before the buffer is sized, because bytesPerPixel() reads format_.
    format_ = Storage(format);
    mipChain_ = mipChain;
    SetSize(width, height, mipChain);
    pixels_.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel()), 0);
    placeholder_ = false;
    return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
    std::string error;
    auto image = ImageCodec::Decode(bytes, maxSide, error);
    if (!image) {
        Log::Errorf("[Texture2D] '{}': LoadImage failed: {}; showing a placeholder", name(), error);
        MakePlaceholder();
        return false;
    }
    // The format follows the decoded channel count, not the one asked for at construction, so that
    // bytesPerPixel() matches the buffer moved in below.
    format_ = image->channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    SetSize(image->width, image->height, mipChain_);
    pixels_ = std::move(image->pixels);
    placeholder_ = false;
    readable_ = !markNonReadable;
    return true;
}

void Texture2D::MakePlaceholder() {
    // A magenta and grey checker: plainly wrong on screen, but not a crash or a black hole.
    Reinitialize(8, 8, TextureFormat::RGBA32, false);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Cells are 2 x 2 pixels: (2, 0) gives 1 + 0, odd and magenta, while (2, 2) gives 1 +
            // 1, even and grey.
            const bool odd = ((x / 2) + (y / 2)) % 2 != 0;
            uint8_t* p = &pixels_[static_cast<size_t>((y * 8 + x) * 4)];
            p[0] = odd ? 255 : 64;
            p[1] = odd ? 0 : 64;
            p[2] = odd ? 255 : 64;
            p[3] = 255;
        }
    }
    // Has to come after Reinitialize, which clears this flag.
    placeholder_ = true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(pixels_.data(), width(), height(), bytesPerPixel());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpg(pixels_.data(), width(), height(), bytesPerPixel(),
                                 std::clamp(quality, 1, 100));
}

// Coordinates outside the picture read the nearest edge pixel. Channels the format lacks are
// filled in: Alpha8 reads as white with its alpha, RGB24 as opaque.
Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    const int bpp = bytesPerPixel();
    const uint8_t* p = &pixels_[static_cast<size_t>((y * width() + x) * bpp)];
    switch (format_) {
        case TextureFormat::Alpha8:
            return {1, 1, 1, p[0] / 255.0f};
        case TextureFormat::RGBA32:
            return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        default:
            return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
}

// Unlike GetPixel, a position outside is ignored rather than clamped, so shapes may run over the
// edge without smearing along it. Alpha8 keeps just the colour's alpha, and RGB24 drops it.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const int bpp = bytesPerPixel();
    uint8_t* p = &pixels_[static_cast<size_t>((y * width() + x) * bpp)];
    if (format_ == TextureFormat::Alpha8) {
        p[0] = ToByte(c.a);
        return;
    }
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (bpp == 4) p[3] = ToByte(c.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps, hence the 0.5. With a width of 4, u = 0.125 gives fx = 0,
    // exactly pixel 0; u = 0 gives -0.5, halfway between pixel 3 and pixel 0 after wrapping.
    const float fx = u * width() - 0.5f, fy = v * height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: for n = 4, -1 becomes 3. GetPixel's own clamp therefore never acts here.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    auto at = [&](int x, int y) { return GetPixel(wrap(x, width()), wrap(y, height())); };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width() * height()));
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x)
            out[static_cast<size_t>(y * width() + x)] = Color32::FromColor(GetPixel(x, y));
    }
    return out;
}

// The count is checked first because the loop below steps through pixels_ once per colour with no
// bounds test of its own.
bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != static_cast<size_t>(width() * height())) {
        Log::Errorf("[Texture2D] '{}': SetPixels32 got {} colours for {} x {} pixels", name(), colors.size(),
                    width(), height());
        return false;
    }
    // Bytes straight in: a byte through a float channel and back comes out the same.
    const int bpp = bytesPerPixel();
    uint8_t* p = pixels_.data();
    for (const Color32& c : colors) {
        if (format_ == TextureFormat::Alpha8) {
            p[0] = c.a;
        } else {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (bpp == 4) p[3] = c.a;
        }
        p += bpp;
    }
    return true;
}

// Goes through SetPixel, so the colour is reduced to whatever channels the format holds.
void Texture2D::Fill(const Color32& color) {
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) SetPixel(x, y, color);
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;  // the back end rebuilds the chain whenever the pixels change
    readable_ = !makeNoLongerReadable;
    MarkChanged();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps) {
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    // Crops the copy at the right and top edges: 10 columns to destX = 60 in a texture 64 wide
    // leave w = 4. A negative destination is not cropped but refused below.
    const int w = std::min(static_cast<int>(source.width), width() - destX);
    const int h = std::min(static_cast<int>(source.height), height() - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) return;
    std::vector<uint8_t> rgba;
    if (!Graphics::backend().ReadPixels(RenderTexture::active().get(), sx, sy, w, h, rgba)) return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The read-back has four bytes a pixel whatever this texture's format, in rows of w
            // pixels without padding, so it is indexed by w and not by width(). SetPixel then
            // converts.
            const uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            SetPixel(destX + x, destY + y, Color32(p[0], p[1], p[2], p[3]));
        }
    }
    // Without this the copied pixels stay in memory until Apply is called.
    if (recalculateMipMaps) MarkChanged();
}

namespace {
// Needs no Apply: the GL back end uploads any texture that has no GL object yet.
std::shared_ptr<Texture2D> Solid(const char* name, Color32 c) {
    auto t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, name);
    t->Fill(c);
    return t;
}
}  // namespace

// Built on the first call and shared by all callers, so writing to its pixels would change it for
// everyone. The GL back end also falls back on it where a texture is missing.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static auto t = Solid("White", {255, 255, 255, 255});
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static auto t = Solid("Black", {0, 0, 0, 255});
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::defaultParticleTexture() {
    static std::shared_ptr<Texture2D> t = [] {
        const int n = 64;
        auto tex = Texture2D::Create(n, n, TextureFormat::RGBA32, true, "Default-Particle");
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives -0.984375 and x = 63 gives 0.984375, so
                // the dot is symmetric.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                // Smooths the linear fall-off at both the centre and the rim: a = 0.5 stays 0.5, a
                // = 0.25 drops to 0.15625. Only alpha fades; the colour stays white to the edge.
                tex->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        }
        // Repeating would start another dot beyond 0..1; clamping carries on the transparent rim.
        tex->SetWrapMode(TextureWrapMode::Clamp);
        return tex;
    }();
    return t;
}

namespace {
// Value noise on a lattice of `period` cells across the texture, so it tiles.
float LatticeNoise(float x, float y, int period, uint32_t seed) {
    // Lattice indices wrap to 0..period-1 before hashing, so with a period of 4 column 4 equals
    // column 0 and the edges meet. The products overflow on purpose in unsigned arithmetic, where
    // wrapping is defined.
    auto hash = [period, seed](int i, int j) {
        uint32_t h = static_cast<uint32_t>((i % period + period) % period) * 374761393u +
                     static_cast<uint32_t>((j % period + period) % period) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    // floor rather than a plain cast, so that the fractions stay in 0..1 for negative coordinates
    // too.
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const float fx = x - i, fy = y - j;
    // Eases the blend so its slope is zero at lattice points; straight fractions would show
    // creases along the cell borders.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * sx;
    const float b = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * sx;
    return a + (b - a) * sy;
}
}  // namespace

// The cloud cover's noise with its finer layer baked in: three parts of five octaves of value
// noise and, at three times that scale, one part of them again. The sky reads it once a pixel
// where it read the two layers apart, and on a software rasteriser each read is a large share of
// the sky's cost.
const std::shared_ptr<Texture2D>& Texture2D::cloudNoiseTexture() {
    // The first call pays for 512 x 512 pixels of ten LatticeNoise reads each, about 2.6 million.
    static std::shared_ptr<Texture2D> t = [] {
        const int n = 512;
        const auto octaves = [](float u, float v) {
            float value = 0, amplitude = 0.5f;
            // Coordinates scale with the period, so every octave tiles over 0..1. The amplitudes
            // 0.5, 0.25 down to 0.03125 add up to 0.96875, which keeps the sum below 1.
            for (int octave = 0, period = 4; octave < 5; ++octave, period *= 2) {
                value += LatticeNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                                      static_cast<uint32_t>(octave)) *
                         amplitude;
                amplitude *= 0.5f;
            }
            return value;
        };
        auto tex = Texture2D::Create(n, n, TextureFormat::RGB24, true, "Default-CloudNoise");
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(n),
                            v = static_cast<float>(y) / static_cast<float>(n);
                // The finer layer's scale has to be a whole number, or its pattern would not meet
                // itself at the texture's edges; the added offsets only shift it. The weights add
                // up to 1, so the mix stays in range.
                const float value = octaves(u, v) * 0.7f + octaves(u * 3.0f + 0.37f, v * 3.0f + 0.11f) * 0.3f;
                tex->SetPixel(x, y, Color(value, value, value));
            }
        }
        tex->SetFilterMode(FilterMode::Trilinear);
        return tex;
    }();
    return t;
}

namespace {
// Pictures load by address as soon as the program runs.
[[maybe_unused]] const bool kTextureLoadersRegistered = (RegisterTextureAssetLoaders(), true);
}  // namespace

}  // namespace engine
