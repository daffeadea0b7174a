/*
 * Draws the digits 0 to 9 and a blank as white seven-segment sprites, and shows a number by
 * swapping those sprites in a row of images. Create lays out the images and calls SetValue, which
 * splits the number from the right and asks Digit for each picture. Digit draws a picture at its
 * first request and keeps it in a cache shared by every display, so colour comes from the image
 * and not from the texture.
 */
#include "game/ui/hud/HudDigits.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UICanvas.h"

namespace game {

namespace {

constexpr int kW = 60, kH = 100;

// Segments a..g of each digit, as bits: a top, b top right, c bottom right, d bottom, e bottom left,
// f top left, g middle.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Projects the point on the line from a to b, clamps to its ends and subtracts the half width,
// giving a round-ended bar that is negative inside. The ends must differ, or the division is by
// zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - halfWidth;
}

}  // namespace

std::shared_ptr<engine::Sprite> HudDigits::Digit(int digit) {
    static std::array<std::shared_ptr<engine::Sprite>, 11> cache;
    digit = std::clamp(digit, 0, 10);
    auto& slot = cache[static_cast<size_t>(digit)];
    if (slot) return slot;
    auto texture = engine::Texture2D::Create(kW, kH, engine::TextureFormat::RGBA32, true, "HudDigit");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    auto& pixels = texture->mutablePixels();
    // Bit s lights segs[s], so 1, with 0x06, lights bits 1 and 2, the two right-hand bars. The
    // blank has no bits and stays fully transparent.
    const uint8_t on = digit < 10 ? kSegments[digit] : 0;
    // Corners of the digit in pixels, slanted a little like a dash display.
    const float l = 12, r = 48, b = 10, t = 90, m = 50, w = 5.5f, slant = 0.08f;
    struct Seg {
        float ax, ay, bx, by;
    };
    // The order must stay a to g, as the bits of kSegments index this array.
    const Seg segs[7] = {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b},
                         {l, m, l, b}, {l, t, l, m}, {l, m, r, m}};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Undo the slant: upper rows lean right.
            const float px = x + 0.5f - (y + 0.5f - kH * 0.5f) * slant, py = y + 0.5f;
            float d = 1e9f;
            for (int s = 0; s < 7; ++s) {
                if (!(on & (1 << s))) continue;
                const Seg& g = segs[s];
                // Segments stop short of the corners, so each reads on its own.
                const float ex = g.bx - g.ax, ey = g.by - g.ay, len = std::hypot(ex, ey);
                const float ux = ex / len * 4.0f, uy = ey / len * 4.0f;
                d = std::min(d, SegmentDistance(px, py, g.ax + ux, g.ay + uy, g.bx - ux, g.by - uy, w));
            }
            // The edge is softened over one pixel: a distance of -0.5 or less is opaque, 0 gives
            // half and 0.5 or more is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * kW + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    texture->Apply(true);
    slot = engine::Sprite::Create(texture, engine::Rect(0, 0, kW, kH), {0.5f, 0.5f}, 100.0f, {}, "HudDigit");
    return slot;
}

HudDigits* HudDigits::Create(engine::Transform* parent, int count, float digitWidth, float digitHeight,
                             const engine::Color& color) {
    count = std::clamp(count, 1, kMaxDigits);
    engine::GameObject* go = UICanvas::Node("Digits", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({digitWidth * count, digitHeight});
    auto* digits = go->AddComponent<HudDigits>();
    digits->count_ = count;
    for (int i = 0; i < count; ++i) {
        engine::Image* image = engine::DefaultControls::CreateImage(go->transform(), Digit(10), color);
        image->SetRaycastTarget(false);
        auto* rect = static_cast<engine::RectTransform*>(image->transform());
        // Each image takes an equal share of the width by anchors; with three digits the middle
        // one runs from 1/3 to 2/3.
        const float x0 = static_cast<float>(i) / count, x1 = static_cast<float>(i + 1) / count;
        rect->SetRect({x0, 0}, {x1, 1}, {0, 0}, {0, 0});
        digits->digits_[static_cast<size_t>(i)] = image;
    }
    // value_ starts at -1, so this first call gets past the equality check and draws the 0.
    digits->SetValue(0);
    return digits;
}

void HudDigits::SetValue(int value) {
    // Ten to the power of the digit count: three digits give 1000, so values stop at 999.
    int limit = 1;
    for (int i = 0; i < count_; ++i) limit *= 10;
    value = std::clamp(value, 0, limit - 1);
    if (value == value_) return;
    value_ = value;
    int rest = value;
    for (int i = count_ - 1; i >= 0; --i) {
        // Once nothing is left, the places to the left are blank, but the last place shows its 0.
        // With three digits, 50 gives 0, then 5, then a blank.
        const bool lead = rest == 0 && i != count_ - 1;
        const int digit = lead ? 10 : rest % 10;
        rest /= 10;
        if (engine::Image* image = digits_[static_cast<size_t>(i)].get()) {
            // A sprite that is already shown leaves the picture's mesh as it is.
            if (image->sprite() != Digit(digit)) image->SetSprite(Digit(digit));
        }
    }
}

}  // namespace game
