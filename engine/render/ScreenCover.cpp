/*
 * Marks the window tiles touched by each triangle's bounding box in a grid, then merges the marked
 * tiles into rectangles. The first pass fills the grid; the second walks it row by row, turning
 * runs of tiles into rectangles that grow downwards while the same run repeats. Nothing is kept
 * between calls.
 */
#include "engine/render/ScreenCover.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Rect> ScreenCover::Rects(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                                     int width, int height) {
    std::vector<Rect> out;
    if (width <= 0 || height <= 0) return out;
    // Rounded up, so a partial last tile counts: 100 px gives 4 columns, the last 4 px wide.
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    std::vector<uint8_t> covered(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    bool any = false;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = indices[i + k];
            // One bad index drops the whole triangle, not the rest of the list.
            if (index >= vertices.size()) {
                valid = false;
                break;
            }
            const Vector2& p = vertices[index].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // A box outside the window, or just touching its edge, must go here: the clamps below
        // would otherwise pull it onto an edge tile.
        if (!valid || !(x1 > 0.0f) || !(y1 > 0.0f) || !(x0 < float(width)) || !(y0 < float(height))) continue;
        // A pixel is touched when its square overlaps the box: the edge pixels count whole.
        const int c0 = std::clamp(int(std::floor(x0)) / kTile, 0, cols - 1);
        // The last pixel touched is ceil(x1) - 1: x1 = 64 ends in tile 1, x1 = 64.5 in tile 2.
        const int c1 = std::clamp(int(std::ceil(x1) - 1) / kTile, 0, cols - 1);
        const int r0 = std::clamp(int(std::floor(y0)) / kTile, 0, rows - 1);
        const int r1 = std::clamp(int(std::ceil(y1) - 1) / kTile, 0, rows - 1);
        for (int r = r0; r <= r1; ++r)
            std::fill_n(covered.begin() + r * cols + c0, c1 - c0 + 1, uint8_t{1});
        any = true;
    }
    if (!any) return out;
    // Runs of tiles along each row; a run the same as one just above grows that rectangle.
    struct Open {
        int c0, c1, r0, r1;  // tiles, inclusive
    };
    // `open` holds the rectangles that reach the row above, `next` those that reach this one.
    std::vector<Open> open, next;
    auto close = [&](const Open& o) {
        const float x0 = float(o.c0 * kTile), y0 = float(o.r0 * kTile);
        const float x1 = float(std::min((o.c1 + 1) * kTile, width)), y1 = float(std::min((o.r1 + 1) * kTile, height));
        out.push_back(Rect::MinMaxRect(x0, y0, x1, y1));
    };
    for (int r = 0; r < rows; ++r) {
        next.clear();
        for (int c = 0; c < cols;) {
            if (!covered[size_t(r * cols + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && covered[size_t(r * cols + c)]) ++c;
            const auto above = std::find_if(open.begin(), open.end(),
                                            [&](const Open& o) { return o.c0 == start && o.c1 == c - 1; });
            if (above != open.end()) {
                next.push_back({start, c - 1, above->r0, r});
                // Taken out once continued, so what remains in `open` has ended and is closed
                // after the row. Tiles 2..4 in rows 0 and 1, then 2..5 in row 2, give two
                // rectangles.
                open.erase(above);
            } else {
                next.push_back({start, c - 1, r, r});
            }
        }
        for (const Open& o : open) close(o);
        open.swap(next);
    }
    for (const Open& o : open) close(o);
    return out;
}

}  // namespace engine
