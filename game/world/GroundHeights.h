#pragma once

#include <vector>

namespace game {

// The shape of one ground tile: its ground's height at the corners of a square grid of kStep
// metres over the tile, in the tile's own frame. Between the corners the ground is two flat
// triangles per square, split from its south-east to its north-west corner, as the tile's mesh
// and its collider are, so that what is drawn, what the wheels touch and what trees stand on agree.
class GroundHeights {
  public:
    static constexpr float kStep = 30.0f;      // m, between the corners
    static constexpr float kHighest = 2000.0f;  // m, above or below its tile: beyond is a broken map

    // Corners per side of a tile `size` metres across (the grid's squares fit it whole).
    static int CornersPerSide(float size);
    // `heights` (m) row by row from the tile's south-west corner, each row west to east; Valid()
    // is false when there are not CornersPerSide(size)² of them or one is not a number within
    // kHighest.
    GroundHeights(std::vector<float> heights, float size);

    bool Valid() const { return valid_; }
    int corners() const { return corners_; }
    float size() const { return size_; }
    // The corner (i east, j north) height, m.
    float Corner(int i, int j) const;
    // The ground height (m) at (x, z) in the tile's frame (the centre at 0); clamped at its edges.
    float At(float x, float z) const;

    // The same interpolation over any grid of corners: `corner(i, j)` at (i, j) × kStep from the
    // grid's origin, sampled at (u, v) in squares from it.
    template <class CornerAt>
    static float Sample(const CornerAt& corner, float u, float v);

  private:
    std::vector<float> heights_;  // m
    float size_ = 0;              // m
    int corners_ = 0;
    bool valid_ = false;
};

template <class CornerAt>
float GroundHeights::Sample(const CornerAt& corner, float u, float v) {
    const int i = int(u), j = int(v);
    const float fu = u - float(i), fv = v - float(j);
    const float h00 = corner(i, j), h10 = corner(i + 1, j), h01 = corner(i, j + 1), h11 = corner(i + 1, j + 1);
    // Split along the (i + 1, j)-(i, j + 1) diagonal.
    if (fu + fv <= 1.0f) return h00 + (h10 - h00) * fu + (h01 - h00) * fv;
    return h11 + (h01 - h11) * (1.0f - fu) + (h10 - h11) * (1.0f - fv);
}

}  // namespace game
