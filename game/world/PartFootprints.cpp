#include "game/world/PartFootprints.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

int SquareOf(float v) {
    return int(std::floor(v / PartFootprints::kSquare));
}

int64_t Key(int x, int z) {
    return (int64_t(x) << 32) ^ int64_t(uint32_t(z));
}

}  // namespace

void PartFootprints::Add(float x, float z, float radius) {
    squares_[Key(SquareOf(x), SquareOf(z))].push_back({x, z, radius});
    widest_ = std::max(widest_, radius);
}

bool PartFootprints::Meets(float x, float z, float radius) const {
    // A part is filed by its centre's square: look as far as the widest part could reach.
    const float reach = radius + widest_;
    for (int sx = SquareOf(x - reach); sx <= SquareOf(x + reach); ++sx)
        for (int sz = SquareOf(z - reach); sz <= SquareOf(z + reach); ++sz) {
            auto found = squares_.find(Key(sx, sz));
            if (found == squares_.end()) continue;
            for (const Circle& c : found->second)
                if (std::hypot(c.x - x, c.z - z) <= c.radius + radius) return true;
        }
    return false;
}

}  // namespace game
