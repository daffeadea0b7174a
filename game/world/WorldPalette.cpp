#include "game/world/WorldPalette.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace game {

using engine::Color;
using engine::Texture2D;

namespace {

float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int a, int b) {
        return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed);
    };
    const float top = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float bottom = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float Fractal(int x, int y, int n, int seed) {
    return Noise(float(x) * 4 / float(n), float(y) * 4 / float(n), 4, seed) * 0.5f +
           Noise(float(x) * 16 / float(n), float(y) * 16 / float(n), 16, seed + 1) * 0.3f +
           Hash(x, y, seed) * 0.2f;
}

template <class Shade>
std::shared_ptr<Texture2D> Make(const char* name, int size, Shade shade) {
    auto texture = Texture2D::Create(size, size, engine::TextureFormat::RGB24, true, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, shade(x, y));
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    // No anisotropic filtering: the software renderer pays dearly for it on ground seen edge-on.
    texture->SetAnisoLevel(1);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureOf(WorldSurface surface) {
    constexpr int n = 128;
    switch (surface) {
        case WorldSurface::Asphalt:
            return Make("Asfalto", n, [](int x, int y) {
                const float g = 0.25f + Fractal(x, y, n, 3) * 0.09f + (Hash(x, y, 9) > 0.97f ? 0.08f : 0.0f);
                return Color(g, g, g * 1.03f);
            });
        case WorldSurface::Grass:
            return Make("Pasto", n, [](int x, int y) {
                const float k = 0.78f + Fractal(x, y, n, 5) * 0.4f;
                return Color(0.45f * k, 0.52f * k, 0.27f * k);
            });
        case WorldSurface::Dirt:
            return Make("Tierra", n, [](int x, int y) {
                const float k = 0.75f + Fractal(x, y, n, 7) * 0.45f;
                return Color(0.56f * k, 0.45f * k, 0.32f * k);
            });
        case WorldSurface::Brick:
            return Make("Ladrillo", n, [](int x, int y) {
                // 8 courses of bricks per texture, each course offset by half a brick.
                const int course = y / 16;
                const int bx = (x + (course % 2) * 16) % 32;
                const bool mortar = y % 16 < 2 || bx < 2;
                if (mortar) return Color(0.78f, 0.76f, 0.72f);
                const float k =
                    0.85f + Hash((x + (course % 2) * 16) / 32, course, 11) * 0.25f + Hash(x, y, 12) * 0.06f;
                return Color(0.62f * k, 0.32f * k, 0.24f * k);
            });
        case WorldSurface::Foliage:
            return Make("Follaje", n, [](int x, int y) {
                const float k = 0.6f + Fractal(x, y, n, 13) * 0.6f;
                return Color(0.25f * k, 0.42f * k, 0.2f * k);
            });
        default:
            return Make("Base", n, [](int x, int y) {
                const float k = 0.9f + Fractal(x, y, n, 17) * 0.12f;
                return Color(k, k, k);
            });
    }
}

struct Materials {
    std::array<std::shared_ptr<engine::Material>, size_t(WorldSurface::Count)> bySurface;
    std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> physic;
};

Materials& Shared() {
    static Materials materials;
    return materials;
}

}  // namespace

std::shared_ptr<engine::Material> WorldPalette::Material(WorldSurface surface) {
    auto& slot = Shared().bySurface[size_t(surface)];
    if (slot) return slot;
    static const char* kNames[] = {"Asfalto", "Pintura", "Pasto",   "Tierra", "Ladrillo",
                                   "Base",    "Vidrio",  "Follaje", "Agua",   "Luz"};
    slot = engine::Material::Create("Lit", kNames[size_t(surface)]);
    slot->SetColor(Color::white());
    slot->SetFloat("_Glossiness", 0.08f);
    switch (surface) {
        case WorldSurface::Paint:
            slot->SetFloat("_Glossiness", 0.2f);
            break;
        case WorldSurface::Glass:
            slot->SetColor(Color(0.32f, 0.42f, 0.5f));
            slot->SetFloat("_Glossiness", 0.85f);
            break;
        case WorldSurface::Water:
            slot->SetColor(Color(0.2f, 0.36f, 0.46f));
            slot->SetFloat("_Glossiness", 0.9f);
            break;
        case WorldSurface::Glow:
            slot->EnableKeyword("_EMISSION");
            slot->SetColor("_EmissionColor", Color(0.9f, 0.85f, 0.6f));
            break;
        default:
            slot->SetMainTexture(TextureOf(surface));
            break;
    }
    return slot;
}

std::shared_ptr<engine::PhysicMaterial> WorldPalette::Physic(const char* name) {
    auto& slot = Shared().physic[name];
    if (!slot) slot = std::make_shared<engine::PhysicMaterial>(name);
    return slot;
}

}  // namespace game
