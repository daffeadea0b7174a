/*
 * Checks that ScreenCover::Rects turns a triangle list into disjoint rectangles of whole tiles,
 * cut at the window, that cover what the triangles touch. Quads builds the vertex and index lists,
 * and the helpers measure the result by area, by point and by overlap. Exact cases come first,
 * then random quads, then an index with no vertex.
 */
#include "engine/render/ScreenCover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

struct Quads {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    void Add(float x0, float y0, float x1, float y1) {
        // Read before the corners are pushed, so it is the index of the first one. A second quad
        // gets 4 and its triangles are 4, 5, 6 and 4, 6, 7.
        const uint32_t b = static_cast<uint32_t>(vertices.size());
        for (const Vector2& p : {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)})
            vertices.push_back({p, {}, Color32(255, 255, 255, 255)});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    std::vector<Rect> Cover() const { return ScreenCover::Rects(vertices, indices, kW, kH); }
};

// A plain sum: it equals the covered area only if no two rectangles overlap, so the cases check
// that as well.
float Area(const std::vector<Rect>& rects) {
    float a = 0;
    for (const Rect& r : rects) a += r.width * r.height;
    return a;
}

bool Covered(const std::vector<Rect>& rects, const Vector2& p) {
    // Half open, so a point on the edge shared by two neighbours belongs to one of them.
    for (const Rect& r : rects)
        if (p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax()) return true;
    return false;
}

// No pixel is shown twice: the layer is blended once over each.
void ExpectDisjointInsideTheWindow(const std::vector<Rect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_GE(rects[i].xMin(), 0.0f);
        EXPECT_GE(rects[i].yMin(), 0.0f);
        EXPECT_LE(rects[i].xMax(), float(kW));
        EXPECT_LE(rects[i].yMax(), float(kH));
        // Rectangles that only share an edge must not count as overlapping: the two that make up
        // the L below do touch.
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Overlaps(rects[j])) << i << " and " << j;
    }
}

}  // namespace

TEST(ScreenCoverTest, TheTilesAListTouchesAndNoOthers) {
    struct Case {
        std::string name;
        std::vector<Rect> quads;  // min-max boxes
        float area;               // px², of the cover
        size_t rects;
    };
    const float t = float(ScreenCover::kTile);
    // The expected areas fit a tile of 32 pixels. The quad from -50 to 40 is cut to 0 to 40 and
    // touches two tiles each way, hence 4 tiles. The L has arms of three tiles that share the
    // corner, hence 5. The window's height is 22.5 tiles, so the last row has to be cut for the
    // area to match.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0},
        {"one small quad", {Rect::MinMaxRect(10, 10, 20, 20)}, t * t, 1},
        {"a quad on a tile's edge stays in it", {Rect::MinMaxRect(32, 32, 64, 64)}, t * t, 1},
        {"the whole window", {Rect::MinMaxRect(0, 0, kW, kH)}, float(kW * kH), 1},
        {"off the window's edge", {Rect::MinMaxRect(-50, -50, 40, 40)}, 4 * t * t, 1},
        {"wholly outside", {Rect::MinMaxRect(-90, 10, -10, 20), Rect::MinMaxRect(kW + 1, 0, kW + 9, 9)}, 0, 0},
        {"two panels apart", {Rect::MinMaxRect(0, 0, 64, 64), Rect::MinMaxRect(640, 320, 704, 384)}, 8 * t * t, 2},
        {"an L", {Rect::MinMaxRect(0, 0, 32, 96), Rect::MinMaxRect(0, 0, 96, 32)}, 5 * t * t, 2},
        {"overlapping quads count once", {Rect::MinMaxRect(0, 0, 64, 64), Rect::MinMaxRect(0, 0, 64, 64)},
         4 * t * t, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quads q;
        for (const Rect& r : c.quads) q.Add(r.xMin(), r.yMin(), r.xMax(), r.yMax());
        const std::vector<Rect> cover = q.Cover();
        EXPECT_FLOAT_EQ(Area(cover), c.area);
        EXPECT_EQ(cover.size(), c.rects);
        ExpectDisjointInsideTheWindow(cover);
    }
}

TEST(ScreenCoverTest, EveryPixelOfEveryTriangleIsCoveredOnce) {
    std::mt19937 random(7);
    // Starts reach 100 pixels past each side, so some quads are cut by the window and some may
    // miss it.
    std::uniform_real_distribution<float> x(-100, kW + 100), y(-100, kH + 100), size(1, 300);
    for (int round = 0; round < 20; ++round) {
        Quads q;
        for (int i = 0; i < 12; ++i) {
            const float x0 = x(random), y0 = y(random);
            q.Add(x0, y0, x0 + size(random), y0 + size(random));
        }
        const std::vector<Rect> cover = q.Cover();
        ExpectDisjointInsideTheWindow(cover);
        for (size_t v = 0; v < q.vertices.size(); v += 4) {
            // Add pushes the minimum corner first and the maximum corner third.
            const Vector2 lo = q.vertices[v].position, hi = q.vertices[v + 2].position;
            // Starts at the pixel holding the quad's edge, as a partly touched pixel needs cover
            // too. A step of 7 shares no factor with 32, so the samples drift across the tiles.
            for (float py = std::max(0.0f, std::floor(lo.y)); py < std::min(float(kH), hi.y); py += 7) {
                for (float px = std::max(0.0f, std::floor(lo.x)); px < std::min(float(kW), hi.x); px += 7)
                    ASSERT_TRUE(Covered(cover, {px + 0.5f, py + 0.5f})) << px << ", " << py;
            }
        }
    }
}

TEST(ScreenCoverTest, IndicesPastTheVerticesAreLeftOut) {
    Quads q;
    q.Add(0, 0, 10, 10);
    // The quad made vertices 0 to 3, so 99 names none. The cover must stay the quad's single tile.
    q.indices.insert(q.indices.end(), {2, 3, 99});
    const std::vector<Rect> cover = q.Cover();
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_FLOAT_EQ(Area(cover), float(ScreenCover::kTile * ScreenCover::kTile));
}
