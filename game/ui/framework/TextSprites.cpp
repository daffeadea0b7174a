/*
 * Builds a sheet of inline text sprites, one square cell for each entry of a table, and makes it
 * the default for texts. An entry either borrows the shape of a HUD symbol or has a star or coin
 * computed here; in both cases only the alpha comes from the shape and the colour is the entry's
 * tint. Install replaces whatever default sheet is set, and Uninstall clears the default again.
 */
#include "game/ui/framework/TextSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextSpriteAsset.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

namespace {

// The same size as a HUD symbol, so its pixels are copied one to one without scaling.
constexpr int kCell = HudIcons::kSize;  // pixels

struct Picture {
    const char* name;
    HudIcon icon;  // HudIcon::Count: a shape drawn here
    engine::Color32 tint;
};

// Coverage of a five-pointed star of the cell at (x, y), pixels from the cell's corner.
float Star(float x, float y) {
    const float cx = kCell * 0.5f, cy = kCell * 0.5f, outer = kCell * 0.46f, inner = outer * 0.42f;
    const float angle = std::atan2(y - cy, x - cx), r = std::hypot(x - cx, y - cy);
    const float sector = 2.0f * 3.14159265f / 5.0f;
    // The angle is folded into one of five equal sectors, so a single point of the star describes
    // them all.
    float a = std::fmod(angle + 3.14159265f * 1.5f + 10 * sector, sector) / sector;  // 0..1 across a point
    a = std::abs(a - 0.5f) * 2.0f;  // 0 at a tip, 1 between tips
    // The edge radius changes evenly with the angle, from outer at a tip to 0.42 of it between
    // tips; halfway, at a = 0.5, it is 0.71 of outer.
    const float edge = outer + (inner - outer) * a;
    return std::clamp(edge - r + 0.5f, 0.0f, 1.0f);
}

// Serves both "money" and "premium", which differ only in their tint.
float Coin(float x, float y) {
    const float r = std::hypot(x - kCell * 0.5f, y - kCell * 0.5f);
    return std::clamp(kCell * 0.42f - r + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void TextSprites::Install() {
    // An entry's position is its cell in the sheet. One marked HudIcon::Count gets the star if it
    // is named "star" and the coin otherwise, so another drawn shape needs its own branch in the
    // loop below.
    const Picture pictures[] = {
        {"license", HudIcon::Learn, {255, 176, 64, 255}},
        {"fleet", HudIcon::TruckSystems, {255, 255, 255, 255}},
        {"map", HudIcon::Map, {255, 255, 255, 255}},
        {"discount", HudIcon::Discount, {120, 220, 140, 255}},
        {"star", HudIcon::Count, {255, 205, 60, 255}},
        {"money", HudIcon::Count, {80, 200, 120, 255}},
        {"premium", HudIcon::Count, {225, 60, 160, 255}},
    };
    const int count = static_cast<int>(std::size(pictures));
    auto sheet =
        engine::Texture2D::Create(kCell * count, kCell, engine::TextureFormat::RGBA32, true, "TextSprites");
    sheet->SetWrapMode(engine::TextureWrapMode::Clamp);
    std::vector<uint8_t>& out = sheet->mutablePixels();
    const int width = kCell * count;
    auto asset = std::make_shared<engine::TextSpriteAsset>(sheet);
    for (int i = 0; i < count; ++i) {
        const Picture& p = pictures[i];
        std::shared_ptr<engine::Sprite> icon = p.icon == HudIcon::Count ? nullptr : HudIcons::Get(p.icon);
        const engine::Texture2D* source = icon ? icon->texture().get() : nullptr;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                float alpha = 0;
                if (source) {
                    // Read from the corner of the symbol's texture; the symbol's own colour is
                    // dropped.
                    alpha = source->GetPixel(x, y).a;
                } else if (std::string_view(p.name) == "star") {
                    alpha = Star(x + 0.5f, y + 0.5f);
                } else {
                    alpha = Coin(x + 0.5f, y + 0.5f);
                }
                uint8_t* px = &out[static_cast<size_t>((y * width + i * kCell + x) * 4)];
                // The tint is written even where alpha is 0, so that filtering between
                // neighbouring pixels fades the edge without mixing in another colour.
                px[0] = p.tint.r;
                px[1] = p.tint.g;
                px[2] = p.tint.b;
                px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
        }
        asset->Add(p.name, engine::Rect(static_cast<float>(i * kCell), 0, kCell, kCell), 1.1f);
    }
    sheet->Apply(true);
    // Set without looking for an existing default. TextIcons::EnsureDefault does look, and leaves
    // this sheet in place when called later.
    engine::TextSpriteAsset::SetDefault(std::move(asset));
}

void TextSprites::Uninstall() {
    engine::TextSpriteAsset::SetDefault(nullptr);
}

}  // namespace game
