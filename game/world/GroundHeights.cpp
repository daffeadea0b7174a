/*
 * Checks a tile's height grid once on construction and then answers height queries from it by
 * interpolating between corners.
 */
#include "GroundHeights.h"

#include <algorithm>
#include <cmath>

namespace game {

// Rounded rather than cut, so a size a hair under 300 m still gives 11 corners.
int GroundHeights::CornersPerSide(float size) {
    return int(std::lround(size / kStep)) + 1;
}

GroundHeights::GroundHeights(std::vector<float> heights, float size)
    : heights_(std::move(heights)), size_(size), corners_(CornersPerSide(size)) {
    // A NaN height fails the comparison too, so it also makes the grid invalid.
    valid_ = corners_ >= 2 && heights_.size() == std::size_t(corners_) * std::size_t(corners_) &&
             std::all_of(heights_.begin(), heights_.end(), [](float h) { return std::fabs(h) <= kHighest; });
}

float GroundHeights::Corner(int i, int j) const {
    i = std::clamp(i, 0, corners_ - 1), j = std::clamp(j, 0, corners_ - 1);
    return heights_[std::size_t(j) * std::size_t(corners_) + std::size_t(i)];
}

float GroundHeights::At(float x, float z) const {
    if (!valid_) return 0;
    const float last = float(corners_ - 1);
    // Moves the origin from the tile's centre to its south-west corner and counts in squares: on a
    // 300 m tile x = 0 gives u = 5.
    const float u = std::clamp((x + size_ / 2) / kStep, 0.0f, last), v = std::clamp((z + size_ / 2) / kStep, 0.0f, last);
    // The far edge samples the last square.
    const float su = std::min(u, last - 1e-4f), sv = std::min(v, last - 1e-4f);
    return Sample([&](int i, int j) { return Corner(i, j); }, su, sv);
}

}  // namespace game
