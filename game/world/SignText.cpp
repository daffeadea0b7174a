/*
 * Turns strings into textured boards for road signs. Create builds the object, fixes colours and
 * picture size, then calls SetText, which finds a material by text, size and colours and has
 * Picture paint the texture when there is none yet. Picture measures with TextWidth, gathers ink
 * coverage in a float buffer through DrawText, and blends the two colours by it. Both caches are
 * shared by the whole program and take no lock.
 */
#include "game/world/SignText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {

// Turns UTF-8 into code points. A byte that cannot start a character, or a sequence cut off by the
// end of the string, gives '?' and moves on a single byte, so the loop always ends.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 following bytes, each of which
        // adds 6. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, the letter é.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(code);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Cache key: whatever changes the pixels has to be here and in operator<, or two different signs
// would share one picture. Alpha is left out, as Picture blends only red, green and blue.
struct Look {
    std::string text;
    int wide, high;
    float ink[3], board[3];
    bool operator<(const Look& o) const {
        return std::tie(text, wide, high, ink[0], ink[1], ink[2], board[0], board[1], board[2]) <
               std::tie(o.text, o.wide, o.high, o.ink[0], o.ink[1], o.ink[2], o.board[0], o.board[1],
                        o.board[2]);
    }
};

Look LookOf(const std::string& text, int wide, int high, const Color& ink, const Color& board) {
    return {text, wide, high, {ink.r, ink.g, ink.b}, {board.r, board.g, board.b}};
}

std::map<Look, std::shared_ptr<engine::Texture2D>>& Pictures() {
    static std::map<Look, std::shared_ptr<engine::Texture2D>> pictures;
    return pictures;
}

std::map<Look, std::shared_ptr<engine::Material>>& Materials() {
    static std::map<Look, std::shared_ptr<engine::Material>> materials;
    return materials;
}

std::shared_ptr<engine::Mesh> Board(float width, float height) {
    auto mesh = engine::Mesh::Create("sign_text");
    const float w = width / 2, h = height / 2;
    // Facing -Z, read from in front: +X to the reader's right.
    mesh->SetVertices({Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(w, h, 0), Vector3(-w, h, 0)});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // For a 2 × 1 board the cross product of edges 0-1 and 0-2 is (0, 0, 2); its dot with the
    // normal is -2, so the reversed order is used and the winding matches the -Z normal.
    const Vector3 cross = Vector3::Cross(Vector3(2 * w, 0, 0), Vector3(2 * w, 2 * h, 0));
    if (Vector3::Dot(cross, Vector3(0, 0, -1)) >= 0)
        mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    else
        mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Texture2D> SignText::Picture(const std::string& text, int wide, int high,
                                                     const Color& ink, const Color& board) {
    const Look look = LookOf(text, wide, high, ink, board);
    // operator[] adds a null slot on a miss; a map reference stays valid as others are added, so
    // the slot can be filled at the end, once the picture is complete.
    auto& slot = Pictures()[look];
    if (slot) return slot;
    auto picture = engine::Texture2D::Create(wide, high, engine::TextureFormat::RGB24, true, "Sign " + text);
    std::vector<float> cover(std::size_t(wide) * std::size_t(high), 0.0f);
    // A border in the ink colour, as road signs have.
    const int border = std::max(2, high / 20);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            if (x < border || y < border || x >= wide - border || y >= high - border)
                cover[std::size_t(y) * std::size_t(wide) + std::size_t(x)] = 1.0f;
    // Text starts at 62% of the height and shrinks in proportion, since its width grows linearly
    // with size. At 256 × 64 the border is 3 and the room 256 - 18 = 238; a text 300 wide at 39.68
    // drops to 31.48, drawn at 31.
    float size = float(high) * 0.62f;
    const float room = float(wide - 6 * border);
    if (const float width = TextWidth(text, size); width > room && width > 0) size *= room / width;
    // Truncating never enlarges the fitted size. The floor of 6 wins over fitting, and also
    // catches a room of zero or less, as at 32 × 128, where 32 - 6 * 6 = -4.
    const int pixelSize = std::max(6, int(size));
    const float line = float(pixelSize);
    const std::shared_ptr<engine::Font> font = engine::Font::Default();
    const float baseline =
        (float(high) - (font->ascent() + font->descent()) * line) / 2 + font->descent() * line;
    DrawText(cover, wide, high, text, pixelSize, (float(wide) - TextWidth(text, line)) / 2, baseline);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const float a = cover[std::size_t(y) * std::size_t(wide) + std::size_t(x)];
            picture->SetPixel(x, y,
                              Color(board.r + (ink.r - board.r) * a, board.g + (ink.g - board.g) * a,
                                    board.b + (ink.b - board.b) * a));
        }
    picture->SetWrapMode(engine::TextureWrapMode::Clamp);
    picture->SetFilterMode(engine::FilterMode::Trilinear);
    picture->SetAnisoLevel(1);
    picture->Apply();
    slot = picture;
    return slot;
}

SignText* SignText::Create(engine::Transform* parent, const Vector3& at, float width, float height,
                           const std::string& text, const Color& ink, const Color& board) {
    engine::GameObject* go = engine::GameObject::Create("texto", parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshFilter>(Board(width, height));
    go->AddComponent<engine::MeshRenderer>();
    auto* label = go->AddComponent<SignText>();
    label->ink_ = ink;
    label->board_ = board;
    // About 100 texels a metre: sharp at reading distance, small in memory.
    label->pixelsHigh_ = std::clamp(int(std::pow(2.0f, std::round(std::log2(height * 100)))), 32, 128);
    // Needs pixelsHigh_ already rounded and clamped. A 2 × 0.5 m board gives log2(50) = 5.64, so
    // 64 rows, then 4 * 64 = 256 columns.
    label->pixelsWide_ = std::clamp(
        int(std::pow(2.0f, std::round(std::log2(width / height * float(label->pixelsHigh_))))), 32, 1024);
    // Last, because SetText reads the colours and sizes set above and needs the renderer to be
    // there already.
    label->SetText(text);
    return label;
}

void SignText::SetText(const std::string& text) {
    text_ = text;
    const Look look = LookOf(text, pixelsWide_, pixelsHigh_, ink_, board_);
    auto& material = Materials()[look];
    if (!material) {
        material = engine::Material::Create("Lit", "Sign " + text);
        material->SetColor(Color::white());
        material->SetFloat("_Glossiness", 0.15f);
        material->SetMainTexture(Picture(text, pixelsWide_, pixelsHigh_, ink_, board_));
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
}

float SignText::TextWidth(const std::string& text, float pixelSize) {
    const std::shared_ptr<engine::Font> font = engine::Font::Default();
    const std::u32string chars = Decode(text);
    float width = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        width += font->Advance(chars[i], engine::FontStyle::Bold) * pixelSize;
        if (i + 1 < chars.size())
            width += font->Kerning(chars[i], chars[i + 1], engine::FontStyle::Bold) * pixelSize;
    }
    return width;
}

void SignText::DrawText(std::vector<float>& cover, int wide, int high, const std::string& text, int pixelSize,
                        float pen, float baseline) {
    const std::shared_ptr<engine::Font> font = engine::Font::Default();
    const std::u32string chars = Decode(text);
    const auto style = engine::FontStyle::Bold;
    const float line = float(pixelSize);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const engine::GlyphBitmap glyph = font->Glyph(chars[i], style, pixelSize);
        const auto& atlas = font->atlas();
        if (!glyph.empty && atlas) {
            const int atlasSide = atlas->width();
            const auto& alpha = atlas->rawData();
            // Both axes scale by the atlas width, so the atlas has to be square, with one byte per
            // texel.
            const int ax = int(std::lround(glyph.uv.x * float(atlasSide)));
            const int ay = int(std::lround(glyph.uv.y * float(atlasSide)));
            const int x0 = int(std::lround(pen + glyph.offset.x)),
                      y0 = int(std::lround(baseline + glyph.offset.y));
            for (int gy = 0; gy < int(glyph.size.y); ++gy)
                for (int gx = 0; gx < int(glyph.size.x); ++gx) {
                    const int x = x0 + gx, y = y0 + gy;
                    if (x < 0 || y < 0 || x >= wide || y >= high) continue;
                    const float a = float(alpha[std::size_t((ay + gy) * atlasSide + ax + gx)]) / 255.0f;
                    float& c = cover[std::size_t(y) * std::size_t(wide) + std::size_t(x)];
                    // The higher value wins, so the border and kerned glyphs that overlap are not
                    // wiped by a glyph's transparent corners.
                    c = std::max(c, a);
                }
        }
        // Moves on for empty glyphs too, by the same sums as TextWidth; if the two differed,
        // centring would be off.
        pen += font->Advance(chars[i], style) * line;
        if (i + 1 < chars.size()) pen += font->Kerning(chars[i], chars[i + 1], style) * line;
    }
}

void SignText::ApplyRegionNames(engine::GameObject& sign, const std::vector<int>& regionValue,
                                const std::vector<std::string>& regionNames) {
    if (regionNames.empty()) return;
    const std::vector<SignText*> labels = sign.GetComponentsInChildren<SignText>(false);
    for (std::size_t i = 0; i < regionValue.size() && i < labels.size(); ++i) {
        const int region = regionValue[i];
        // With values {2, 0} and two names, the first label takes the second name and the second
        // keeps its text.
        if (region >= 1 && region <= int(regionNames.size()))
            labels[i]->SetText(regionNames[std::size_t(region - 1)]);
    }
}

}  // namespace game
