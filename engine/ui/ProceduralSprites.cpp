/*
 * Builds UI sprites by measuring a signed distance at each pixel centre and turning it into alpha.
 * The shape methods convert canvas units to whole texture pixels, then hand Paint a key, a size, a
 * nine-slice border and a shading function. Paint runs that function only when the key is new and
 * otherwise returns the cached sprite, so a key has to tell apart the pictures that should differ.
 * The cache keeps its sprites alive until Clear.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Texture pixels per canvas unit.
constexpr float kDensity = 2.0f;

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Signed distance from a point to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // With a 4 x 4 half size and radius 3, the point (4, 0) gives qx = 3 and qy = -1, so outside
    // is 3 and the result is 0, exactly on the edge.
    const float qx = std::abs(px) - (halfW - radius), qy = std::abs(py) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Projects the point onto the line and clamps t to the segment, which gives strokes round ends.
// The two end points must differ, because their squared distance is the divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Draws a w x h picture from a shader-like function of the pixel centre, giving colour and alpha.
std::shared_ptr<Sprite> Paint(const std::string& key, int w, int h, float border,
                              const std::function<Color(float x, float y)>& shade) {
    auto& cache = Cache();
    // A hit ignores the size, border and shade arguments, so whatever changes the picture must be
    // in the key or fixed for its kind.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32, false, "UI " + key);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    auto& px = tex->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = shade(x + 0.5f, y + 0.5f);
            // Stored premultiplied-free: white where only alpha is wanted keeps the tint exact.
            const Color32 c32 = Color32::FromColor(c);
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            p[0] = c32.r;
            p[1] = c32.g;
            p[2] = c32.b;
            p[3] = c32.a;
        }
    }
    tex->Apply(false);
    const Vector4 b(border, border, border, border);
    // Pixels per unit grow with the density, so the extra pixels add detail and not size.
    auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f},
                                 100.0f * kDensity, b, key);
    cache.emplace(key, sprite);
    return sprite;
}

std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string k = kind;
    // Rounds to hundredths to keep keys short and stable: 8 becomes _800, and 8.004 gives the same
    // key.
    for (float v : values) k += "_" + std::to_string(static_cast<int>(std::lround(v * 100)));
    return k;
}

// Two strokes a -> b -> c across a square of `size` units (points in fractions of it).
std::shared_ptr<Sprite> Stroke(const char* kind, float size, float width, Vector2 a, Vector2 b, Vector2 c) {
    const int s = std::max(4, static_cast<int>(std::ceil(size * kDensity)));
    const float w = s * width;
    // The key holds only the kind and size, so a kind must keep the same width and points in every
    // call.
    return Paint(Key(kind, {size}), s, s, 0, [=](float x, float y) {
        // The nearer of the two segments wins, which joins the strokes at b without a seam or
        // doubled alpha.
        const float d = std::min(SegmentDistance(x, y, a.x * s, a.y * s, b.x * s, b.y * s),
                                 SegmentDistance(x, y, b.x * s, b.y * s, c.x * s, c.y * s));
        return Color(1, 1, 1, Coverage(d - w * 0.5f));
    });
}

}  // namespace

std::shared_ptr<Sprite> ProceduralSprites::RoundedRect(float radius) {
    const int r = std::max(1, static_cast<int>(std::ceil(radius * kDensity)));
    // Radius 8 gives r = 16, size 36 and border 17: each side has one clear pixel plus the corner,
    // and two pixels remain in the middle to stretch.
    const int size = 2 * (r + 1) + 2;
    const float half = size * 0.5f;
    return Paint(Key("RoundedRect", {radius}), size, size, static_cast<float>(r + 1), [=](float x, float y) {
        return Color(
            1, 1, 1,
            Coverage(RoundedBoxDistance(x - half, y - half, half - 1, half - 1, static_cast<float>(r))));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::RoundedOutline(float radius, float thickness) {
    const int r = std::max(1, static_cast<int>(std::ceil(radius * kDensity)));
    // Keeps a thin outline at least one texture pixel wide so that it doesn't fade out.
    const float t = std::max(1.0f, thickness * kDensity);
    const int size = 2 * (r + 1) + 2;
    const float half = size * 0.5f;
    return Paint(Key("RoundedOutline", {radius, thickness}), size, size, static_cast<float>(r + 1),
                 [=](float x, float y) {
                     const float d =
                         RoundedBoxDistance(x - half, y - half, half - 1, half - 1, static_cast<float>(r));
                     // Turns the filled shape into a band that lies inside its edge. With t = 2, d
                     // = 0 and d = -2 both give 0, the band's two edges, while d = -1 gives -1,
                     // its middle.
                     return Color(1, 1, 1, Coverage(std::abs(d + t * 0.5f) - t * 0.5f));
                 });
}

std::shared_ptr<Sprite> ProceduralSprites::RoundedGradient(float radius, const Color& top,
                                                           const Color& bottom) {
    const int r = std::max(1, static_cast<int>(std::ceil(radius * kDensity)));
    const int w = 2 * (r + 1) + 2;
    // At least 64 rows, so a small radius still leaves enough steps for the colour to run
    // smoothly.
    const int h = std::max(64, w);
    const float hw = w * 0.5f, hh = h * 0.5f;
    const std::string key =
        Key("RoundedGradient", {radius, top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a});
    return Paint(key, w, h, static_cast<float>(r + 1), [=](float x, float y) {
        // Row 0 takes the bottom colour, as y grows upwards in these pictures. The shape's
        // coverage then multiplies the colour's own alpha, so translucent gradients stay
        // translucent.
        Color c = Color::Lerp(bottom, top, y / h);
        c.a *= Coverage(RoundedBoxDistance(x - hw, y - hh, hw - 1, hh - 1, static_cast<float>(r)));
        return c;
    });
}

std::shared_ptr<Sprite> ProceduralSprites::SoftShadow(float radius, float spread) {
    const int r = std::max(1, static_cast<int>(std::ceil(radius * kDensity)));
    const int s = std::max(1, static_cast<int>(std::ceil(spread * kDensity)));
    // The spread is added on all sides and also to the border, so stretching leaves the blur
    // alone. Radius 8 and spread 10 give r = 16, s = 20, size 76 and border 37.
    const int size = 2 * (r + s + 1) + 2;
    const float half = size * 0.5f;
    return Paint(Key("SoftShadow", {radius, spread}), size, size, static_cast<float>(r + s + 1),
                 [=](float x, float y) {
                     const float d = RoundedBoxDistance(x - half, y - half, half - 1 - s, half - 1 - s,
                                                        static_cast<float>(r));
                     // The fade starts a quarter of the spread inside the edge and ends a full
                     // spread outside. With s = 20, d = -5 gives 1, d = 0 gives 0.8 and d = 20
                     // gives 0; the cubic below then eases both ends.
                     const float k = std::clamp(1.0f - (d + s * 0.25f) / (s * 1.25f), 0.0f, 1.0f);
                     return Color(1, 1, 1, k * k * (3 - 2 * k));
                 });
}

std::shared_ptr<Sprite> ProceduralSprites::Circle(float diameter) {
    // The two extra pixels leave a clear ring around the disc, so its soft edge isn't cut off.
    const int size = std::max(2, static_cast<int>(std::ceil(diameter * kDensity))) + 2;
    const float half = size * 0.5f;
    return Paint(Key("Circle", {diameter}), size, size, 0, [=](float x, float y) {
        return Color(1, 1, 1, Coverage(std::hypot(x - half, y - half) - (half - 1)));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::CheckMark(float size) {
    // Points are fractions with y upwards: a short stroke down to the low middle point, then a
    // long one up.
    return Stroke("CheckMark", size, 0.14f, {0.2f, 0.52f}, {0.42f, 0.28f}, {0.8f, 0.74f});
}

std::shared_ptr<Sprite> ProceduralSprites::Chevron(float size) {
    return Stroke("Chevron", size, 0.12f, {0.22f, 0.64f}, {0.5f, 0.36f}, {0.78f, 0.64f});
}

// Sprites still held elsewhere live on, but the next request for the same shape paints a new one.
void ProceduralSprites::Clear() {
    Cache().clear();
}

}  // namespace engine
