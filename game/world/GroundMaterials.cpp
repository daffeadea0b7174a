#include "game/world/GroundMaterials.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "game/world/MapPartMarkers.h"
#include "game/world/SharedPartMeshes.h"
#include "game/world/TextureNoise.h"
#include "game/world/WorldPalette.h"

namespace game {

using engine::Color;
using N = TextureNoise;

namespace {

constexpr int kSize = 256;

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}

Color Scale(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k);
}

// Stretches noise that bunches around 0.5 towards 0..1.
float Contrast(float v, float k) {
    return std::clamp(0.5f + (v - 0.5f) * k, 0.0f, 1.0f);
}

// Grass of a meadow or a dry field: clumps of darker and lighter blades, with here and there the
// other kind of grass and, in the meadow, a few daisies.
Color Grass(int x, int y, int seed, const Color& dark, const Color& light, const Color& other,
            float flowers) {
    const float clumps = Contrast(N::Fbm(x, y, kSize, 4, 3, seed), 1.8f);
    Color c = Mix(dark, light, clumps);
    const float patch = N::Fbm(x, y, kSize, 4, 2, seed + 100);
    c = Mix(c, other, (patch - 0.56f) * 3.0f);
    const float blade = N::At(x, y, kSize, 96, seed + 200) * 0.6f + N::Hash(x, y, seed + 300) * 0.4f;
    c = Scale(c, 0.8f + blade * 0.38f);
    if (flowers > 0 && N::Hash(x / 2, y / 2, seed + 400) > 1.0f - flowers)
        c = N::Hash(x / 2, y / 2, seed + 401) > 0.5f ? Color(0.92f, 0.9f, 0.82f) : Color(0.9f, 0.78f, 0.25f);
    return c;
}

// Bare ground with small stones; `cracks` draws the edges of dried-out clods.
Color Earth(int x, int y, int seed, const Color& dark, const Color& light, const Color& pale, float cracks) {
    Color c = Mix(dark, light, Contrast(N::Fbm(x, y, kSize, 4, 4, seed), 1.6f));
    c = Mix(c, pale, (N::Fbm(x, y, kSize, 8, 2, seed + 50) - 0.58f) * 2.5f);
    if (cracks > 0) {
        const N::Cells clods = N::Cellular(x, y, kSize, 12, seed + 70);
        const float edge = clods.second - clods.nearest;
        if (edge < cracks) c = Scale(c, 0.62f + 0.38f * edge / cracks);
        // Each clod a shade of its own.
        c = Scale(c, 0.94f + N::Hash(clods.id, 0, seed + 71) * 0.1f);
    }
    const N::Cells stones = N::Cellular(x, y, kSize, 48, seed + 90);
    if (stones.nearest < 0.22f && N::Hash(stones.id, 1, seed + 91) > 0.55f) {
        const float k = N::Hash(stones.id, 2, seed + 92);
        c = Scale(Mix(c, pale, 0.5f), 0.8f + k * 0.45f - stones.nearest);
    }
    return Scale(c, 0.94f + N::Hash(x, y, seed + 99) * 0.1f);
}

Color Sand(int x, int y) {
    // Wind ripples: whole waves across the texture, bent by noise that repeats with it.
    const float warp = N::Fbm(x, y, kSize, 4, 2, 21) * 2.5f;
    const float wave = std::sin((float(y) / kSize * 14.0f + warp) * 2.0f * std::numbers::pi_v<float>);
    Color c = Mix(Color(0.64f, 0.56f, 0.42f), Color(0.77f, 0.69f, 0.53f),
                  Contrast(N::Fbm(x, y, kSize, 4, 3, 23), 1.5f));
    c = Scale(c, 0.95f + wave * 0.045f);
    return Scale(c, 0.93f + N::Hash(x, y, 25) * 0.12f);
}

Color Snow(int x, int y) {
    Color c = Mix(Color(0.66f, 0.7f, 0.77f), Color(0.8f, 0.82f, 0.86f),
                  Contrast(N::Fbm(x, y, kSize, 4, 4, 31), 1.4f));
    // A crust of wind-packed patches, and the odd glint.
    const N::Cells crust = N::Cellular(x, y, kSize, 10, 33);
    c = Scale(c, 0.97f + (crust.second - crust.nearest) * 0.06f);
    if (N::Hash(x, y, 35) > 0.996f) c = Color(1, 1, 1);
    return Scale(c, 0.985f + N::Hash(x, y, 36) * 0.03f);
}

Color Gravel(int x, int y) {
    const N::Cells stones = N::Cellular(x, y, kSize, 64, 41);
    const float shade = N::Hash(stones.id, 3, 42);
    Color c = Mix(Color(0.4f, 0.38f, 0.35f), Color(0.56f, 0.53f, 0.48f), shade);
    // Darker in the gaps between the stones.
    c = Scale(c, 0.72f + std::min(stones.second - stones.nearest, 0.35f));
    c = Mix(c, Color(0.5f, 0.44f, 0.34f), (N::Fbm(x, y, kSize, 4, 2, 44) - 0.55f) * 2.0f);
    return Scale(c, 0.95f + N::Hash(x, y, 45) * 0.1f);
}

std::shared_ptr<engine::Material> Ground(const char* name, float glossiness,
                                         const std::function<Color(int, int)>& shade) {
    auto material = engine::Material::Create("Lit", name);
    material->SetColor(Color::white());
    material->SetFloat("_Glossiness", glossiness);
    material->SetMainTexture(WorldPalette::MakeTexture(name, kSize, shade));
    return material;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Material>>& GroundMaterials::Terrains() {
    static const std::vector<std::shared_ptr<engine::Material>> terrains = [] {
        std::vector<std::shared_ptr<engine::Material>> all(static_cast<std::size_t>(GroundKind::Count));
        all[size_t(GroundKind::Pasto)] = Ground("Pasto", 0.08f, [](int x, int y) {
            return Grass(x, y, 5, Color(0.3f, 0.42f, 0.17f), Color(0.5f, 0.6f, 0.29f),
                         Color(0.56f, 0.55f, 0.28f), 0.004f);
        });
        all[size_t(GroundKind::PastoSeco)] = Ground("PastoSeco", 0.06f, [](int x, int y) {
            return Grass(x, y, 11, Color(0.5f, 0.45f, 0.26f), Color(0.7f, 0.62f, 0.37f),
                         Color(0.42f, 0.46f, 0.24f), 0.0f);
        });
        all[size_t(GroundKind::TierraSeca)] = Ground("TierraSeca", 0.05f, [](int x, int y) {
            return Earth(x, y, 13, Color(0.47f, 0.38f, 0.27f), Color(0.62f, 0.51f, 0.37f),
                         Color(0.7f, 0.62f, 0.5f), 0.07f);
        });
        all[size_t(GroundKind::Arena)] = Ground("Arena", 0.1f, Sand);
        all[size_t(GroundKind::Nieve)] = Ground("Nieve", 0.3f, Snow);
        all[size_t(GroundKind::TierraRoja)] = Ground("TierraRoja", 0.05f, [](int x, int y) {
            return Earth(x, y, 17, Color(0.46f, 0.29f, 0.2f), Color(0.6f, 0.4f, 0.29f),
                         Color(0.68f, 0.55f, 0.43f), 0.0f);
        });
        return all;
    }();
    return terrains;
}

std::shared_ptr<engine::Material> GroundMaterials::Terrain(GroundKind kind) {
    return Terrains()[size_t(kind)];
}

std::shared_ptr<engine::Material> GroundMaterials::Banquina() {
    static const std::shared_ptr<engine::Material> gravel = [] {
        auto material = Ground("Banquina", 0.06f, Gravel);
        // Gravel is finer than the ground's pattern: a repeat every 5 m. A verge that takes the
        // ground's material takes its scale with it.
        material->SetMainTextureScale(engine::Vector2(3, 3));
        return material;
    }();
    return gravel;
}

void GroundMaterials::AlignToMap(const engine::Transform& map, engine::GameObject& part) {
    constexpr float k = 1.0f / kMetresPerTexture;
    // A 1/1024 of a repeat (1.5 cm): finer than any texel, coarse enough that the rounding of far
    // map positions leaves two parts a whole number of repeats apart with the same coordinates.
    constexpr float kSteps = 1024.0f;
    constexpr long long kStepsWhole = 1024;
    SharedPartMeshes* store = SharedPartMeshes::Current();
    for (Pintable* marker : part.GetComponentsInChildren<Pintable>(true)) {
        auto* filter = marker->GetComponent<engine::MeshFilter>();
        const std::shared_ptr<engine::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh) continue;
        const engine::Transform& own = *marker->transform();
        const auto& vertices = mesh->vertices();
        const auto& normals = mesh->normals();
        std::vector<engine::Vector2> uv(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const engine::Vector3 p = map.InverseTransformPoint(own.TransformPoint(vertices[i]));
            const engine::Vector3 n = i < normals.size()
                                          ? map.InverseTransformDirection(own.TransformDirection(normals[i]))
                                          : engine::Vector3::up();
            if (std::fabs(n.y) >= 0.5f)
                uv[i] = engine::Vector2(p.x * k, p.z * k);
            else
                uv[i] = engine::Vector2((std::fabs(n.x) > std::fabs(n.z) ? p.z : p.x) * k, p.y * k);
        }
        if (!store) {
            filter->mesh()->SetUV(std::move(uv));
            continue;
        }
        // The textures repeat: a whole number of repeats off changes nothing drawn, so the terrain
        // tiles of one shape and turn share one aligned mesh. Rounded to steps first, then moved by
        // whole repeats in steps, so every such part comes out the same.
        if (!uv.empty()) {
            auto steps = [&](float c) { return std::llround(double(c) * kSteps); };
            auto repeats = [&](long long q) {
                return (q >= 0 ? q : q - kStepsWhole + 1) / kStepsWhole * kStepsWhole;
            };
            const long long wholeU = repeats(steps(uv[0].x)), wholeV = repeats(steps(uv[0].y));
            for (engine::Vector2& c : uv)
                c = engine::Vector2(float(steps(c.x) - wholeU) / kSteps, float(steps(c.y) - wholeV) / kSteps);
        }
        const std::string_view bytes(reinterpret_cast<const char*>(uv.data()), uv.size() * sizeof(uv[0]));
        const uint64_t hash =
            std::hash<std::string_view>{}(bytes) ^ uint64_t(reinterpret_cast<uintptr_t>(mesh.get()));
        const std::string name = mesh->name() + "@map";
        std::shared_ptr<engine::Mesh> aligned = store->Find(name, hash);
        // A hash alike by chance must not hand out another part's ground.
        if (aligned && aligned->uv() == uv && aligned->vertices() == vertices) {
            ++store->shared;
        } else {
            const bool keep = !aligned;
            aligned = mesh->Clone();
            aligned->SetUV(std::move(uv));
            if (keep) store->Keep(name, hash, aligned);
        }
        filter->SetSharedMesh(aligned);
    }
}

}  // namespace game
