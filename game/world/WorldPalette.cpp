/*
 * Paints surface textures from noise and hands out one cached material per surface and one contact
 * material per name. Material looks in the shared cache first, takes grass and verge from
 * GroundMaterials, and builds the rest itself, going through TextureOf and MakeTexture for those
 * that need a picture. The cache lives in a function-local static and nothing here empties it, so
 * a change made to a returned material shows wherever that surface is used.
 */
#include "game/world/WorldPalette.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/world/GroundMaterials.h"
#include "game/world/TextureNoise.h"

namespace game {

using engine::Color;
using engine::Texture2D;

namespace {

using N = TextureNoise;

// The weights 0.5, 0.3 and 0.2 add up to 1, so the result stays within 0..1 as long as the noise
// does. The second layer takes seed + 1 to avoid repeating the first one's pattern.
float Fractal(int x, int y, int n, int seed) {
    return N::At(x, y, n, 4, seed) * 0.5f + N::At(x, y, n, 16, seed + 1) * 0.3f + N::Hash(x, y, seed) * 0.2f;
}

std::shared_ptr<Texture2D> Make(const char* name, int size, const std::function<Color(int, int)>& shade) {
    return WorldPalette::MakeTexture(name, size, shade);
}

std::shared_ptr<Texture2D> TextureOf(WorldSurface surface) {
    constexpr int n = 128;
    switch (surface) {
        case WorldSurface::Asphalt:
            return Make("Asfalto", n, [](int x, int y) {
                // Dark grey with fine variation, plus a lighter speck on pixels whose hash exceeds
                // 0.97. The blue channel is raised slightly for a cooler tone.
                const float g =
                    0.25f + Fractal(x, y, n, 3) * 0.09f + (N::Hash(x, y, 9) > 0.97f ? 0.08f : 0.0f);
                return Color(g, g, g * 1.03f);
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
                // Bricks are 32 pixels wide and odd courses shift by 16. At x = 20, y = 20 the
                // course is 1 and bx is 36 % 32 = 4, past the two mortar pixels, so the pixel is
                // brick.
                const int bx = (x + (course % 2) * 16) % 32;
                const bool mortar = y % 16 < 2 || bx < 2;
                if (mortar) return Color(0.78f, 0.76f, 0.72f);
                // The first hash takes the brick's index and course, giving each brick a single
                // tone; the second adds grain per pixel.
                const float k = 0.85f + N::Hash((x + (course % 2) * 16) / 32, course, 11) * 0.25f +
                                N::Hash(x, y, 12) * 0.06f;
                return Color(0.62f * k, 0.32f * k, 0.24f * k);
            });
        case WorldSurface::Foliage:
            return Make("Follaje", n, [](int x, int y) {
                const float k = 0.6f + Fractal(x, y, n, 13) * 0.6f;
                return Color(0.25f * k, 0.42f * k, 0.2f * k);
            });
        default:
            // Nearly white, so the vertex colour that tints it decides the final look.
            return Make("Base", n, [](int x, int y) {
                const float k = 0.9f + Fractal(x, y, n, 17) * 0.12f;
                return Color(k, k, k);
            });
    }
}

struct Materials {
    // Indexed by the enum's value, so Count has to remain the last enumerator.
    std::array<std::shared_ptr<engine::Material>, size_t(WorldSurface::Count)> bySurface;
    std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> physic;
};

// Built on the first call, which avoids depending on the initialisation order of statics in other
// source files.
Materials& Shared() {
    static Materials materials;
    return materials;
}

}  // namespace

std::shared_ptr<Texture2D> WorldPalette::MakeTexture(const char* name, int size,
                                                     const std::function<Color(int, int)>& shade) {
    auto texture = Texture2D::Create(size, size, engine::TextureFormat::RGB24, true, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, shade(x, y));
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    // No anisotropic filtering: the software renderer pays dearly for it on ground seen edge-on.
    texture->SetAnisoLevel(1);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Material> WorldPalette::Material(WorldSurface surface) {
    // A reference into the cache, so the assignments below store the material as well as return
    // it. Count is not a valid argument: it would index past the end.
    auto& slot = Shared().bySurface[size_t(surface)];
    if (slot) return slot;
    // The grass is the painter's first ground: unpainted ground looks like ground painted with 0.
    if (surface == WorldSurface::Grass) return slot = GroundMaterials::Terrain(GroundKind::Pasto);
    if (surface == WorldSurface::Verge) return slot = GroundMaterials::Banquina();
    // Indexed by enum value, so the order must match WorldSurface. "Pasto" and "Banquina" are not
    // read, since those surfaces returned above, but they keep the other names in place.
    static const char* kNames[] = {"Asfalto", "Pintura", "Pasto", "Tierra", "Ladrillo", "Base",
                                   "Vidrio",  "Follaje", "Agua",  "Luz",    "Flores",   "Banquina"};
    slot = engine::Material::Create("Lit", kNames[size_t(surface)]);
    slot->SetColor(Color::white());
    // Defaults come first; the cases below override them where a surface differs.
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
        case WorldSurface::Flowers:
            // Leaves and petals are vertex colours: no texture to sample.
            slot->SetFloat("_Glossiness", 0.15f);
            break;
        case WorldSurface::Glow:
            slot->EnableKeyword("_EMISSION");
            slot->SetColor("_EmissionColor", Color(0.9f, 0.85f, 0.6f));
            break;
        // Covers asphalt, dirt, brick, base and foliage. A new surface without its own case would
        // land here and get the "Base" texture.
        default:
            slot->SetMainTexture(TextureOf(surface));
            break;
    }
    return slot;
}

std::shared_ptr<engine::PhysicMaterial> WorldPalette::Physic(const char* name) {
    // The lookup inserts an empty slot for a new name, which the next line fills; later calls with
    // that name share the object. The name must not be null, as it becomes a std::string key.
    auto& slot = Shared().physic[name];
    if (!slot) slot = std::make_shared<engine::PhysicMaterial>(name);
    return slot;
}

}  // namespace game
