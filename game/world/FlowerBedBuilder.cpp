/*
 * Builds flower beds out of boxes and prisms in the caller's mesh: a kerb, a slab of soil, then a
 * grid of plants with one or two heads each. Ring splits a circle into straight beds and passes
 * each to Bed. The variation comes from hashing grid cell and seed, not from a running generator,
 * so adding a roll does not shift the others.
 */
#include "game/world/FlowerBedBuilder.h"

#include <cmath>
#include <numbers>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "game/world/PartMeshBuilder.h"
#include "game/world/TextureNoise.h"

namespace game {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kSoilTop = 0.14f;  // m
constexpr float kSpacing = 0.5f;   // m between plants
constexpr float kKerb = 0.12f;     // m, width of the kerb stones

const Color kPetals[] = {{0.86f, 0.12f, 0.14f}, {0.96f, 0.8f, 0.16f}, {0.56f, 0.26f, 0.7f},
                         {0.95f, 0.93f, 0.88f}, {0.96f, 0.5f, 0.12f}, {0.93f, 0.45f, 0.62f}};
constexpr int kPetalCount = int(sizeof kPetals / sizeof kPetals[0]);

// Each use takes its own seed offset, so a plant's size does not follow its jitter or colour.
float Roll(int a, int b, uint32_t seed) {
    return TextureNoise::Hash(a, b, int(seed));
}

}  // namespace

void FlowerBedBuilder::Bed(PartMeshBuilder& mesh, const Vector3& centre, float sizeX, float sizeZ, float yaw,
                           uint32_t seed) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    const Color kerb(0.64f, 0.62f, 0.58f), soil(0.27f, 0.19f, 0.13f);
    const auto S = WorldSurface::Flowers;
    for (float side : {-1.0f, 1.0f}) {
        // The side kerbs run the full length; the end kerbs are two kerb widths shorter and fit
        // between them, so the corners do not overlap.
        mesh.Box(S, centre + turn * Vector3(side * (sizeX - kKerb) / 2, 0.09f, 0),
                 Vector3(kKerb, 0.18f, sizeZ), yaw, kerb);
        mesh.Box(S, centre + turn * Vector3(0, 0.09f, side * (sizeZ - kKerb) / 2),
                 Vector3(sizeX - 2 * kKerb, 0.18f, kKerb), yaw, kerb);
    }
    mesh.Box(S, centre + Vector3(0, kSoilTop / 2, 0), Vector3(sizeX - 2 * kKerb, kSoilTop, sizeZ - 2 * kKerb),
             yaw, soil);
    // Two kinds of flower per bed, planted in drifts.
    const Color first = kPetals[int(Roll(1, 2, seed) * kPetalCount) % kPetalCount];
    // The modulo keeps the index in range: a roll of 0.9 gives 5, plus 1 is 6, which wraps to 0.
    const Color second = kPetals[(int(Roll(3, 4, seed) * kPetalCount) + 1) % kPetalCount];
    // Keeps 0.2 m free on each side. A 3 m side leaves 2.6 m, so 5 plants, 0.52 m apart. At least
    // one plant stops the division below from being by zero.
    const int columns = std::max(1, int((sizeX - 0.4f) / kSpacing));
    const int rows = std::max(1, int((sizeZ - 0.4f) / kSpacing));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float jitterX = (Roll(i, j, seed + 10) - 0.5f) * 0.16f;
            const float jitterZ = (Roll(i, j, seed + 11) - 0.5f) * 0.16f;
            const Vector3 local(
                (float(i) + 0.5f) * (sizeX - 0.4f) / float(columns) - (sizeX - 0.4f) / 2 + jitterX, kSoilTop,
                (float(j) + 0.5f) * (sizeZ - 0.4f) / float(rows) - (sizeZ - 0.4f) / 2 + jitterZ);
            const Vector3 at = centre + turn * local;
            const float size = 0.8f + Roll(i, j, seed + 12) * 0.4f;
            const Color leaves(0.16f + 0.08f * Roll(i, j, seed + 13), 0.34f + 0.1f * Roll(i, j, seed + 14),
                               0.12f);
            const float height = 0.42f * size;
            mesh.Prism(S, at, 0.24f * size, height, 5, leaves, 0.12f * size);
            // Waves over the bed's own coordinates group the colours in bands that turn with the
            // bed; the seed shifts them.
            const bool drift = std::sin(local.x * 1.3f + local.z * 0.7f + float(seed % 7)) > 0;
            const Color petals = drift ? first : second;
            const int heads = Roll(i, j, seed + 15) > 0.45f ? 2 : 1;
            for (int h = 0; h < heads; ++h) {
                // i * 3 + h gives each head its own hash cell, since h stays below 3.
                const float a = Roll(i * 3 + h, j, seed + 16) * 2.0f * std::numbers::pi_v<float>;
                const Vector3 head = at + Vector3(std::cos(a) * 0.09f, height + 0.03f, std::sin(a) * 0.09f);
                mesh.Box(S, head, Vector3(0.2f, 0.09f, 0.2f) * size, a * 57.3f, petals);
            }
        }
}

void FlowerBedBuilder::Ring(PartMeshBuilder& mesh, const Vector3& centre, float innerRadius,
                            float outerRadius, uint32_t seed) {
    constexpr int kBeds = 8;
    const float depth = outerRadius - innerRadius;
    const float middle = (innerRadius + outerRadius) / 2;
    // The chord of a 45° sector less a 0.6 m gap: radii 4 and 6 give 10 × sin 22.5° - 0.6, about
    // 3.23 m.
    const float length = 2.0f * middle * std::sin(std::numbers::pi_v<float> / kBeds) - 0.6f;
    for (int i = 0; i < kBeds; ++i) {
        const float a = (float(i) + 0.5f) / kBeds * 2.0f * std::numbers::pi_v<float>;
        const Vector3 at = centre + Vector3(std::sin(a) * middle, 0, std::cos(a) * middle);
        // Steps of 101 exceed the largest offset used in Bed, 16, so beds share no rolls.
        Bed(mesh, at, length, depth, a * 180.0f / std::numbers::pi_v<float>, seed + uint32_t(i) * 101u);
    }
}

}  // namespace game
