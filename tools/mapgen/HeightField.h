#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mapgen {

// The map's ground: heights (m) at the corners of a 30 m grid over its terrain tiles, the first
// corner at the south-west corner of cell (0, 0). Roads, sites and towns hold the corners under
// them at their own surface; the free ground between them is hills of noise that meet each held
// corner smoothly within a few cells. A pure function of what is held and the seed.
class HeightField {
  public:
    static constexpr float kFalloff = 240.0f;   // m, over which the ground leaves a road's height for its own
    static constexpr float kMaxSlope = 0.5f;    // rise per run the free ground keeps under
    static constexpr float kMeets = 0.05f;      // m, a held corner that far off its part's surface does not meet it
    static constexpr float kUnder = 0.06f;      // m, the ground lies this far under a part's surface

    HeightField(int tilesX, int tilesZ);

    // Holds every corner within the rectangle (world m, edges included) at `surface(x, z)` less
    // kUnder. A corner two parts hold at different heights keeps the lower: the higher part then
    // stands on a bank.
    void Hold(float minX, float minZ, float maxX, float maxZ, const std::function<float(float, float)>& surface);
    // Shapes the free ground, its hills up to `relief(tileX, tileZ)` m high around each tile.
    void Shape(std::uint32_t seed, const std::function<float(int, int)>& relief);

    // Whether the ground meets `surface` at every corner of the rectangle (to kMeets, below kUnder).
    bool Meets(float minX, float minZ, float maxX, float maxZ, const std::function<float(float, float)>& surface) const;
    // The ground's height at a point (m), between corners as the tiles draw it.
    float At(float x, float z) const;
    // The corners of one tile, row by row from its south-west one, less `base` (the tile's height).
    std::vector<float> Tile(int tileX, int tileZ, float base) const;
    // The steepest rise per run between two neighbouring free corners.
    float SteepestFreeSlope() const;

    int cornersX() const { return nx_; }
    int cornersZ() const { return nz_; }
    float Corner(int i, int k) const;
    bool Held(int i, int k) const { return held_[Index(i, k)]; }

  private:
    struct Corners {
        int i0, i1, k0, k1;  // corner indices, inclusive
    };
    // The corners within a rectangle (world m, edges included).
    Corners Within(float minX, float minZ, float maxX, float maxZ) const;
    std::size_t Index(int i, int k) const { return std::size_t(k) * std::size_t(nx_) + std::size_t(i); }
    float X(int i) const;
    float Z(int k) const;

    int tilesX_, tilesZ_, nx_, nz_;
    std::vector<float> height_;  // m
    std::vector<char> held_;
};

}  // namespace mapgen
