#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Batch2D.h"

namespace engine {

// Where a 2D list's triangles can have left pixels on a window, as a few rectangles of whole
// tiles that do not overlap: a list kept in a layer of its own is shown over these alone, so the
// empty space between panels costs no fill (on a software renderer each shown pixel of a
// full-window layer costs about what a pixel of the scene does).
struct ScreenCover {
    static constexpr int kTile = 32;  // px, the side of a tile

    // The rectangles, in window pixels, clamped to the window of `width` x `height` px; each
    // triangle's bounding box lies wholly inside their union.
    static std::vector<Rect> Rects(std::span<const UIVertex> vertices, std::span<const uint32_t> indices, int width,
                                   int height);
};

}  // namespace engine
