/*
 * Draws five small pictures from distance functions into one texture, a row of square cells, and
 * registers each cell by name as an inline text sprite. Layers describes a picture as shapes
 * stacked back to front, each with its signed distance at a point and a colour. EnsureDefault
 * samples those layers at the centre of every pixel, turns distance into edge coverage, blends the
 * result and publishes the sheet. It does nothing when a default sheet already exists.
 */
#include "game/ui/framework/TextIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextSpriteAsset.h"

namespace game {

namespace {

constexpr int kSize = 64;  // px a side of one picture

struct P {
    float x, y;
};

float Length(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// Signed distance to a closed polygon: negative inside.
float Polygon(const std::vector<P>& v, P p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is covered too.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const P e{v[i].x - v[j].x, v[i].y - v[j].y};
        const P w{p.x - v[j].x, p.y - v[j].y};
        // The nearest point of the edge, held between its two ends. Two equal corners in a row
        // would make this divide by zero.
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        d = std::min(d, Length({w.x - e.x * t, w.y - e.y * t}));
        // Each edge crossed by a ray going right from p flips the state, so an odd number of
        // crossings means inside. The first test also guarantees that the two heights differ
        // before they are divided by.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float Circle(P p, P c, float r) {
    return Length({p.x - c.x, p.y - c.y}) - r;
}

// The half size includes the rounded corners. With half.x 0.12 and round 0.05, a point 0.12 to the
// side at mid-height gives q.x = 0.05 and a distance of 0.05 + 0 - 0.05 = 0, exactly on the edge.
float Box(P p, P c, P half, float round) {
    const P q{std::abs(p.x - c.x) - half.x + round, std::abs(p.y - c.y) - half.y + round};
    return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// Ten corners 36 degrees apart, starting straight up and alternating between tip and notch. A star
// reaches further up than down from its centre, so it is lowered by 0.04 and its top tip ends at
// 0.88.
std::vector<P> Star() {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
        const float r = i % 2 == 0 ? 0.92f : 0.38f;
        v.push_back({r * std::cos(a), r * std::sin(a) - 0.04f});
    }
    return v;
}

// A colour with alpha 0 does not paint: EnsureDefault takes it as a hole cut into the layers
// before it.
struct Layer {
    float distance;
    engine::Color color;
};

// The layers of a picture, back to front, at point p (-1..1, y up).
std::vector<Layer> Layers(int icon, P p) {
    const engine::Color gold{1.0f, 0.80f, 0.18f, 1}, darkGold{0.78f, 0.52f, 0.05f, 1};
    const engine::Color green{0.28f, 0.78f, 0.40f, 1}, darkGreen{0.12f, 0.48f, 0.22f, 1};
    const engine::Color blue{0.30f, 0.62f, 0.95f, 1}, white{1, 1, 1, 1}, pink{0.90f, 0.25f, 0.65f, 1};
    switch (icon) {
        case 0:  // star
            return {{Polygon(Star(), p), gold}};
        case 1:  // money: a coin with a bill's band
            return {{Circle(p, {0, 0}, 0.9f), green},
                    {Circle(p, {0, 0}, 0.62f), darkGreen},
                    {Box(p, {0, 0}, {0.12f, 0.42f}, 0.05f), green}};
        case 2:  // licence: a card with a photo and lines
            return {{Box(p, {0, 0}, {0.92f, 0.62f}, 0.14f), blue},
                    {Circle(p, {-0.45f, 0.08f}, 0.26f), white},
                    {Box(p, {0.35f, 0.18f}, {0.35f, 0.07f}, 0.03f), white},
                    {Box(p, {0.35f, -0.12f}, {0.35f, 0.07f}, 0.03f), white}};
        case 3:  // discount: a tag with its hole
            return {
                {Polygon({{-0.9f, 0.0f}, {-0.35f, 0.6f}, {0.9f, 0.6f}, {0.9f, -0.6f}, {-0.35f, -0.6f}}, p),
                 darkGold},
                {Circle(p, {-0.35f, 0.0f}, 0.14f), engine::Color(0, 0, 0, 0)}};
        default:  // premium: a cut gem
            return {
                {Polygon({{0.0f, -0.9f}, {0.85f, 0.15f}, {0.5f, 0.65f}, {-0.5f, 0.65f}, {-0.85f, 0.15f}}, p),
                 pink},
                {Polygon({{0.0f, -0.55f}, {0.45f, 0.15f}, {-0.45f, 0.15f}}, p), white * 0.85f}};
    }
}

}  // namespace

void TextIcons::EnsureDefault() {
    if (engine::TextSpriteAsset::Default()) return;
    // The order must match the case numbers in Layers, as the index picks both the drawing and the
    // cell.
    static const std::array<const char*, 5> kNames = {"star", "money", "license", "discount", "premium"};
    const int width = kSize * int(kNames.size());
    auto texture = engine::Texture2D::Create(width, kSize, engine::TextureFormat::RGBA32, true, "TextIcons");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    auto& pixels = texture->mutablePixels();
    // One pixel in drawing units: 2 / 64 = 0.03125.
    const float pixel = 2.0f / kSize;
    for (int icon = 0; icon < int(kNames.size()); ++icon)
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres, from -0.984 for x = 0 to 0.984 for x = 63. Row 0 is the bottom of
                // the picture, since y points up.
                const P p{(x + 0.5f) * pixel - 1.0f, (y + 0.5f) * pixel - 1.0f};
                engine::Color out(0, 0, 0, 0);
                for (const Layer& layer : Layers(icon, p)) {
                    // Coverage fades over one pixel around the edge: 0.5 right on it, 1 from half
                    // a pixel inside, 0 from half a pixel outside.
                    const float a = std::clamp(0.5f - layer.distance / pixel, 0.0f, 1.0f);
                    if (layer.color.a == 0) {
                        out.a *= 1.0f - a;  // a hole
                        continue;
                    }
                    // Alpha takes the larger value, so the soft edge of an inner shape changes the
                    // colour but does not thin out the opaque shape under it.
                    out = engine::Color(out.r + (layer.color.r - out.r) * a,
                                        out.g + (layer.color.g - out.g) * a,
                                        out.b + (layer.color.b - out.b) * a, std::max(out.a, a));
                }
                // Rows span the whole sheet of 320 pixels, not one cell: icon 2 at x = 0, y = 1
                // starts at byte (320 + 128) * 4 = 1792.
                uint8_t* px = &pixels[static_cast<size_t>((y * width + icon * kSize + x) * 4)];
                px[0] = uint8_t(std::lround(std::clamp(out.r, 0.0f, 1.0f) * 255));
                px[1] = uint8_t(std::lround(std::clamp(out.g, 0.0f, 1.0f) * 255));
                px[2] = uint8_t(std::lround(std::clamp(out.b, 0.0f, 1.0f) * 255));
                px[3] = uint8_t(std::lround(std::clamp(out.a, 0.0f, 1.0f) * 255));
            }
    texture->Apply(true);
    auto sheet = std::make_shared<engine::TextSpriteAsset>(texture);
    for (int icon = 0; icon < int(kNames.size()); ++icon)
        sheet->Add(kNames[size_t(icon)], engine::Rect(float(icon * kSize), 0, float(kSize), float(kSize)));
    engine::TextSpriteAsset::SetDefault(std::move(sheet));
}

}  // namespace game
