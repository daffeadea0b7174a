/*
 * Builds the map's ground as one grid of corner heights that roads, sites and towns pin down and
 * noise fills in between. Hold writes the pinned corners and flags them; Shape then reads those
 * flags and overwrites the unflagged corners, so the Hold calls must come before Shape. Meets, At,
 * Tile and SteepestFreeSlope read the finished grid. Heights and flags share one row-by-row index,
 * and world points turn into corners from an origin half a cell south-west of cell (0, 0)'s
 * centre.
 */
#include "HeightField.h"

#include <algorithm>
#include <cmath>

#include "game/world/GroundHeights.h"
#include "game/world/MapPartCatalog.h"

namespace mapgen {

using game::GroundHeights;
using game::MapPartCatalog;

namespace {

constexpr float kStep = GroundHeights::kStep;
// Rounded, because a float quotient a hair under a whole number would otherwise lose a square. A
// tile has one corner more than squares each way, and neighbouring tiles share their border
// corners.
const int kTileSquares = int(std::lround(MapPartCatalog::kTerrainTile / kStep));

// Flat at both ends, so blends leave no crease: 0.25 gives 0.0625 × 2.5 = 0.156, and 0.5 gives
// 0.5.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A number in [0, 1) for a lattice point, the same on every machine.
float Lattice(std::uint32_t seed, int x, int z, int octave) {
    // Coordinates pass through uint32 first, so a negative one wraps to the same bits everywhere;
    // unsigned products may overflow without harm.
    std::uint64_t h = (std::uint64_t(seed) << 32) ^ (std::uint64_t(std::uint32_t(x)) * 0x9E3779B97F4A7C15ull) ^
                      (std::uint64_t(std::uint32_t(z)) * 0xC2B2AE3D27D4EB4Full) ^ std::uint64_t(octave) * 0x165667B19E3779F9ull;
    h ^= h >> 33, h *= 0xFF51AFD7ED558CCDull, h ^= h >> 33, h *= 0xC4CEB9FE1A85EC53ull, h ^= h >> 33;
    // The top 24 bits fit a float exactly, which keeps the largest result below 1.
    return float(h >> 40) / float(1 << 24);
}

// Smooth value noise of a few octaves, in [0, 1].
float Noise(std::uint32_t seed, float x, float z) {
    // The octaves span 480, 240, 120 and 60 m with weights 1, 0.5, 0.25 and 0.125; dividing by
    // their sum, 1.875, keeps the result in [0, 1].
    float sum = 0, weight = 0, amplitude = 1, wave = 480.0f;  // m
    for (int octave = 0; octave < 4; ++octave) {
        const float u = x / wave, v = z / wave;
        // Floor, not truncation: the map begins at negative coordinates, and truncating would fold
        // the squares on both sides of zero into one.
        const int i = int(std::floor(u)), j = int(std::floor(v));
        const float fu = SmoothStep(u - float(i)), fv = SmoothStep(v - float(j));
        const float a = Lattice(seed, i, j, octave), b = Lattice(seed, i + 1, j, octave);
        const float c = Lattice(seed, i, j + 1, octave), d = Lattice(seed, i + 1, j + 1, octave);
        sum += amplitude * ((a + (b - a) * fu) * (1 - fv) + (c + (d - c) * fu) * fv);
        weight += amplitude;
        amplitude *= 0.5f, wave *= 0.5f;
    }
    return sum / weight;
}

// A Gaussian blur of `values` (nx × nz) with `sigma` in corners, each axis in turn.
std::vector<float> Blur(const std::vector<float>& values, int nx, int nz, float sigma) {
    // Cut off at three sigma: a sigma of 12 corners reaches 36 each way. The kernel is not
    // normalised, so a caller has to divide by weights blurred the same way.
    const int reach = int(std::ceil(sigma * 3));
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    for (int o = -reach; o <= reach; ++o) kernel[std::size_t(o + reach)] = std::exp(-float(o * o) / (2 * sigma * sigma));
    std::vector<float> across(values.size(), 0.0f), out(values.size(), 0.0f);
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            float sum = 0;
            // The bounds drop what lies off the grid instead of repeating the edge. Blurred
            // weights lose the same share, so their quotient still holds at the border.
            for (int o = std::max(-reach, -i); o <= std::min(reach, nx - 1 - i); ++o)
                sum += kernel[std::size_t(o + reach)] * values[std::size_t(k) * std::size_t(nx) + std::size_t(i + o)];
            across[std::size_t(k) * std::size_t(nx) + std::size_t(i)] = sum;
        }
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            float sum = 0;
            for (int o = std::max(-reach, -k); o <= std::min(reach, nz - 1 - k); ++o)
                sum += kernel[std::size_t(o + reach)] * across[std::size_t(k + o) * std::size_t(nx) + std::size_t(i)];
            out[std::size_t(k) * std::size_t(nx) + std::size_t(i)] = sum;
        }
    return out;
}

}  // namespace

// Each initialiser reads members declared before it, so the declaration order in the class
// matters. Corners start free, at the level of ground under a part at 0 m.
HeightField::HeightField(int tilesX, int tilesZ)
    : tilesX_(std::max(tilesX, 1)), tilesZ_(std::max(tilesZ, 1)), nx_(tilesX_ * kTileSquares + 1),
      nz_(tilesZ_ * kTileSquares + 1), height_(std::size_t(nx_) * std::size_t(nz_), -kUnder),
      held_(height_.size(), 0) {}

float HeightField::X(int i) const {
    return -MapPartCatalog::kCell / 2 + float(i) * kStep;
}
float HeightField::Z(int k) const {
    return -MapPartCatalog::kCell / 2 + float(k) * kStep;
}

// Indices off the grid repeat the edge corner instead of reading past the array.
float HeightField::Corner(int i, int k) const {
    return height_[Index(std::clamp(i, 0, nx_ - 1), std::clamp(k, 0, nz_ - 1))];
}

// The hundredth of a step keeps a corner lying on the edge inside despite rounding: edges 2.0 and
// 4.0 steps from the origin give corners 2 to 4. A rectangle beyond the grid gives a first index
// above the last, so loops over it do nothing.
HeightField::Corners HeightField::Within(float minX, float minZ, float maxX, float maxZ) const {
    const float x0 = -MapPartCatalog::kCell / 2;
    return {std::max(0, int(std::ceil((minX - x0) / kStep - 0.01f))),
            std::min(nx_ - 1, int(std::floor((maxX - x0) / kStep + 0.01f))),
            std::max(0, int(std::ceil((minZ - x0) / kStep - 0.01f))),
            std::min(nz_ - 1, int(std::floor((maxZ - x0) / kStep + 0.01f)))};
}

void HeightField::Hold(float minX, float minZ, float maxX, float maxZ,
                       const std::function<float(float, float)>& surface) {
    const auto [i0, i1, k0, k1] = Within(minX, minZ, maxX, maxZ);
    for (int k = k0; k <= k1; ++k)
        for (int i = i0; i <= i1; ++i) {
            const float h = surface(X(i), Z(k)) - kUnder;
            const std::size_t at = Index(i, k);
            // Keeping the minimum makes the result independent of the order in which parts are
            // held.
            height_[at] = held_[at] ? std::min(height_[at], h) : h;
            held_[at] = 1;
        }
}

// Free corners take a blend of the smoothed road heights and noise hills, then are eased to the
// slope limit. Held corners are read but not changed.
void HeightField::Shape(std::uint32_t seed, const std::function<float(int, int)>& relief) {
    const std::size_t n = height_.size();
    std::vector<float> mass(n), weight(n);
    for (std::size_t at = 0; at < n; ++at) mass[at] = held_[at] ? height_[at] : 0.0f, weight[at] = float(held_[at]);
    // The lie of the land: the roads' heights spread wide, and nearer at hand.
    auto spread = [&](float sigmaMetres, float fallbackShare, const std::vector<float>* fallback) {
        // Blurred heights over blurred weights give the mean of the held corners nearby, free ones
        // counting in neither sum. The prior pulls that mean towards the fallback and keeps the
        // divisor above zero where no road is near.
        const float sigma = sigmaMetres / kStep;
        const std::vector<float> m = Blur(mass, nx_, nz_, sigma), w = Blur(weight, nx_, nz_, sigma);
        const float full = 2 * 3.14159265f * sigma * sigma;  // the weight of a plain of held corners
        std::vector<float> out(n);
        for (std::size_t at = 0; at < n; ++at) {
            const float prior = fallbackShare * full, base = fallback ? (*fallback)[at] : -kUnder;
            out[at] = (m[at] + prior * base) / (w[at] + prior);
        }
        return out;
    };
    // The wide spread falls back to level ground and the close one to the wide one, so the order
    // of these two lines matters.
    const std::vector<float> regional = spread(360.0f, 0.05f, nullptr);
    const std::vector<float> near = spread(60.0f, 0.02f, &regional);
    // How far each corner lies from the nearest held one (m), by two sweeps.
    std::vector<float> distance(n, 1e9f);
    for (std::size_t at = 0; at < n; ++at)
        if (held_[at]) distance[at] = 0;
    const float diagonal = kStep * std::sqrt(2.0f);
    auto relax = [&](int i, int k, int di, int dk, float step) {
        const int a = i + di, b = k + dk;
        if (a < 0 || b < 0 || a >= nx_ || b >= nz_) return;
        distance[Index(i, k)] = std::min(distance[Index(i, k)], distance[Index(a, b)] + step);
    };
    // Each sweep looks at neighbours it has already updated, so distances run across the grid in
    // one go. Three steps east and one north come to 2 × 30 + 42.4 = 102.4 m, against 94.9 m in a
    // straight line.
    for (int k = 0; k < nz_; ++k)
        for (int i = 0; i < nx_; ++i)
            relax(i, k, -1, 0, kStep), relax(i, k, 0, -1, kStep), relax(i, k, -1, -1, diagonal), relax(i, k, 1, -1, diagonal);
    for (int k = nz_ - 1; k >= 0; --k)
        for (int i = nx_ - 1; i >= 0; --i)
            relax(i, k, 1, 0, kStep), relax(i, k, 0, 1, kStep), relax(i, k, 1, 1, diagonal), relax(i, k, -1, 1, diagonal);
    // Hills as high as their tiles allow, blended between tile centres.
    auto reliefAt = [&](float x, float z) {
        // Less half a tile, whole numbers fall on tile centres, where one tile's relief counts
        // alone.
        const float u = (x + MapPartCatalog::kCell / 2) / MapPartCatalog::kTerrainTile - 0.5f,
                    v = (z + MapPartCatalog::kCell / 2) / MapPartCatalog::kTerrainTile - 0.5f;
        const int a = int(std::floor(u)), b = int(std::floor(v));
        const float fu = u - float(a), fv = v - float(b);
        auto tile = [&](int tx, int tz) { return relief(std::clamp(tx, 0, tilesX_ - 1), std::clamp(tz, 0, tilesZ_ - 1)); };
        return (tile(a, b) * (1 - fu) + tile(a + 1, b) * fu) * (1 - fv) + (tile(a, b + 1) * (1 - fu) + tile(a + 1, b + 1) * fu) * fv;
    };
    for (int k = 0; k < nz_; ++k)
        for (int i = 0; i < nx_; ++i) {
            const std::size_t at = Index(i, k);
            if (held_[at]) continue;
            // Noise is not negative, so hills rise from the regional level and do not dig below
            // it.
            const float natural = regional[at] + reliefAt(X(i), Z(k)) * Noise(seed, X(i), Z(k));
            // One 30 m step from a road gives 0.125 and a share of 0.04; 120 m gives half, and
            // from 240 m the natural ground stands alone.
            const float s = SmoothStep(distance[at] / kFalloff);
            height_[at] = near[at] + (natural - near[at]) * s;
        }
    // Where hills crowd a road, or each other, the free ground is eased to the steepest slope:
    // peaks brought down, then pits filled, each by one sweep each way (a city-block distance
    // sweep: exact for neighbours along the grid).
    const float most = kMaxSlope * kStep * 0.98f;
    // With 30 m steps the limit is 14.7 m a step: beside a held corner at 0 m, peaks may stand at
    // 14.7 m, then 29.4 m. Each sweep reads the neighbours just visited, which carries the limit
    // along.
    auto ease = [&](bool peaks) {
        for (const bool back : {false, true})
            for (int kk = 0; kk < nz_; ++kk)
                for (int ii = 0; ii < nx_; ++ii) {
                    const int i = back ? nx_ - 1 - ii : ii, k = back ? nz_ - 1 - kk : kk;
                    const std::size_t at = Index(i, k);
                    if (held_[at]) continue;
                    const int step = back ? 1 : -1;
                    for (auto [a, b] : {std::pair{i + step, k}, std::pair{i, k + step}}) {
                        if (a < 0 || b < 0 || a >= nx_ || b >= nz_) continue;
                        const float other = height_[Index(a, b)];
                        height_[at] = peaks ? std::min(height_[at], other + most) : std::max(height_[at], other - most);
                    }
                }
    };
    ease(true);
    ease(false);
}

// A corner another part holds lower makes this false for the higher part. A rectangle holding no
// corner counts as met.
bool HeightField::Meets(float minX, float minZ, float maxX, float maxZ,
                        const std::function<float(float, float)>& surface) const {
    const auto [i0, i1, k0, k1] = Within(minX, minZ, maxX, maxZ);
    for (int k = k0; k <= k1; ++k)
        for (int i = i0; i <= i1; ++i)
            if (std::fabs(height_[Index(i, k)] - (surface(X(i), Z(k)) - kUnder)) > kMeets) return false;
    return true;
}

float HeightField::At(float x, float z) const {
    // Undoes X and Z. Stopping just short of the last corner keeps the point within the last
    // square.
    const float u = std::clamp((x + MapPartCatalog::kCell / 2) / kStep, 0.0f, float(nx_ - 1) - 1e-4f),
                v = std::clamp((z + MapPartCatalog::kCell / 2) / kStep, 0.0f, float(nz_ - 1) - 1e-4f);
    return GroundHeights::Sample([&](int i, int k) { return Corner(i, k); }, u, v);
}

std::vector<float> HeightField::Tile(int tileX, int tileZ, float base) const {
    std::vector<float> out;
    out.reserve(std::size_t((kTileSquares + 1) * (kTileSquares + 1)));
    // Both borders are included, so adjoining tiles repeat the same corners and, with equal bases,
    // meet without a gap.
    for (int k = 0; k <= kTileSquares; ++k)
        for (int i = 0; i <= kTileSquares; ++i)
            out.push_back(std::round((Corner(tileX * kTileSquares + i, tileZ * kTileSquares + k) - base) * 100.0f) / 100.0f);
    return out;
}

float HeightField::SteepestFreeSlope() const {
    float steepest = 0;
    for (int k = 0; k < nz_; ++k)
        for (int i = 0; i < nx_; ++i)
            for (auto [a, b] : {std::pair{i + 1, k}, std::pair{i, k + 1}}) {
                // A pair with one held end still counts; just pairs held at both ends are left
                // out.
                if (a >= nx_ || b >= nz_ || (held_[Index(i, k)] && held_[Index(a, b)])) continue;
                steepest = std::max(steepest, std::fabs(Corner(a, b) - Corner(i, k)) / kStep);
            }
    return steepest;
}

}  // namespace mapgen
