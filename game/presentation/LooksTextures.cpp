#include "game/presentation/LooksTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace game {

using engine::Color;
using engine::Texture2D;

namespace {

// Small hash noise, 0..1, so the pictures look the same on every run.
float Noise(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Small sprites go without mipmaps: seen from a few metres they stay crisp.
std::shared_ptr<Texture2D> Make(int size, const char* name, engine::TextureWrapMode wrap, bool mips = false) {
    auto t = Texture2D::Create(size, size, engine::TextureFormat::RGBA32, mips, name);
    t->SetWrapMode(wrap);
    t->SetFilterMode(engine::FilterMode::Bilinear);
    return t;
}

// Rows of the 2048-pixel atlas counted from the top, as 0..1 texture heights from the bottom.
float VFromTopRow(float row) {
    return 1.0f - row / 2048.0f;
}

// One tread area drawn at a wear stage: 1 is a new tread, 0 a bald one showing its cords.
void DrawTread(Texture2D& atlas, float u0, float u1, float rowTop, float rowBottom, float depth) {
    const int size = atlas.width();
    const int x0 = static_cast<int>(std::floor(u0 * size)) - 2;
    const int x1 = static_cast<int>(std::ceil(u1 * size)) + 2;
    const int y0 = static_cast<int>(std::floor(VFromTopRow(rowBottom) * size)) - 2;
    const int y1 = static_cast<int>(std::ceil(VFromTopRow(rowTop) * size)) + 2;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float across = engine::Mathf::Clamp01((static_cast<float>(x) - x0) / (x1 - x0));
            const float along = engine::Mathf::Clamp01((static_cast<float>(y) - y0) / (y1 - y0));
            // Three grooves around the tyre and a slanted sipe across each block.
            const float groove =
                std::min({std::fabs(across - 0.26f), std::fabs(across - 0.5f), std::fabs(across - 0.74f)});
            const float sipe = std::fabs(std::fmod(along + across * 0.35f + 1.0f, 0.5f) - 0.25f);
            const bool inGroove = groove < 0.06f;
            const bool inSipe = sipe < 0.06f && !inGroove;
            const float grain = Noise(x, y, 7) * 0.04f;
            // New blocks are matt with deep grooves; worn rubber turns smooth and shiny grey and the
            // grooves get shallow and vanish.
            const float block = 0.17f + (1.0f - depth) * 0.2f + grain;
            float value = block;
            if (inGroove) value = block + (0.0f - block) * depth;
            if (inSipe) value = block + (0.02f - block) * depth * depth;
            Color c(value, value, value * 1.02f, 1.0f);
            if (depth <= 0.0f && (std::fmod(across * 7.0f, 1.0f) < 0.18f || Noise(x, y, 3) > 0.9f)) {
                c = Color(0.55f, 0.36f, 0.22f, 1.0f);  // the steel cords of a bald tyre
            }
            if (x >= 0 && y >= 0 && x < size && y < size) atlas.SetPixel(x, y, c);
        }
    }
}

}  // namespace

const std::shared_ptr<Texture2D>& LooksTextures::SmokePuff() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = Make(64, "SmokePuff", engine::TextureWrapMode::Clamp);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float dx = (x - 31.5f) / 31.5f, dy = (y - 31.5f) / 31.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Soft lumps, so a puff reads as smoke rather than a dot.
                const float lumps =
                    0.8f + 0.15f * std::sin(x * 0.37f + 1.3f) * std::cos(y * 0.29f) + 0.05f * Noise(x, y, 2);
                const float a = engine::Mathf::Clamp01((1.0f - r) * 1.6f) * lumps;
                t->SetPixel(x, y, Color(1, 1, 1, a * a));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

const std::shared_ptr<Texture2D>& LooksTextures::WaterDrop() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = Make(32, "WaterDrop", engine::TextureWrapMode::Clamp);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float dx = (x - 15.5f) / 15.5f, dy = (y - 15.5f) / 15.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r >= 1.0f) {
                    t->SetPixel(x, y, Color(1, 1, 1, 0));
                    continue;
                }
                // A dark rim, a clear middle and a bright glint at the upper left.
                const float rim = engine::Mathf::Clamp01((r - 0.65f) / 0.35f);
                const float glint = engine::Mathf::Clamp01(1.0f - std::hypot(dx + 0.35f, dy - 0.35f) * 4.0f);
                const float v = 0.55f + 0.45f * glint - 0.35f * rim;
                t->SetPixel(x, y, Color(v * 0.9f, v * 0.95f, v, 0.35f + 0.45f * rim + 0.2f * glint));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

const std::shared_ptr<Texture2D>& LooksTextures::GlassStreaks() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = Make(128, "GlassStreaks", engine::TextureWrapMode::Repeat);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Runs of water down the glass: columns of noise, wavering a little.
                const int column = (x + static_cast<int>(3.0f * std::sin(y * 0.11f + x))) / 4;
                const float run = Noise(column, y / 24, 5);
                const float v = engine::Mathf::Clamp01(run * 1.4f - 0.4f) * (0.6f + 0.4f * Noise(x, y, 6));
                t->SetPixel(x, y, Color(v, v, v, 1));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

const std::shared_ptr<Texture2D>& LooksTextures::TyreAtlas() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = Make(1024, "TyreAtlas", engine::TextureWrapMode::Clamp, true);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                const float v = 0.07f + Noise(x, y, 9) * 0.02f;
                t->SetPixel(x, y, Color(v, v, v, 1));
            }
        // The new tread, then its stages at the shifts the wear look uses.
        const std::pair<float, float> stages[] = {
            {0.0f, 1.0f}, {0.375f, 0.75f}, {0.25f, 0.5f}, {0.125f, 0.22f}, {0.5f, 0.0f}};
        for (const auto& [shift, depth] : stages) {
            DrawTread(*t, 62.0f / 2048.0f + shift, 194.0f / 2048.0f + shift, 1629.0f, 1699.0f, depth);
            DrawTread(*t, 41.0f / 2048.0f + shift, 215.0f / 2048.0f + shift, 1875.0f, 1965.0f, depth);
        }
        t->Apply();
        return t;
    }();
    return texture;
}

const std::shared_ptr<engine::Material>& LooksTextures::SmokeMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Particles", "Smoke");
        m->SetMainTexture(SmokePuff());
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& LooksTextures::SparkMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Particles/Additive", "Sparks");
        m->SetMainTexture(Texture2D::defaultParticleTexture());
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& LooksTextures::DropMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Unlit/Transparent", "RainDrops");
        m->SetMainTexture(WaterDrop());
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& LooksTextures::TyreMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::Create("Lit", "Tyre Tread");
        m->SetMainTexture(TyreAtlas());
        m->SetFloat("_Glossiness", 0.12f);
        return m;
    }();
    return material;
}

}  // namespace game
