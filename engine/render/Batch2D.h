#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// The 2D batch the UI toolkit draws with.
//
// A DrawList2D holds one canvas's drawing as textured, coloured triangles in painter's order.
// Positions are pixels from the lower left of the screen (or, for a world-space list, units of the
// list's own plane placed by its matrix). Each batch of triangles carries a texture (null: plain
// colour) and the scissor rectangle in force when it was added (screen pixels, lower left origin;
// nested rectangles intersect). Consecutive triangles with the same texture and scissor draw in
// one call, so build a list in an order that keeps textures together where it can.
//
// Text: glyph quads from an atlas texture the UI builds itself. An Alpha8 atlas reads as white
// with the glyph's coverage as alpha, so the vertex colour colours the text; an RGBA32 atlas
// (emoji, sprites in text) draws as it is, times the vertex colour.
//
// Lists are drawn when added to Batch2D: screen-space lists after every camera, in sorting order
// (then order of adding); world-space lists inside each camera whose culling mask has their layer,
// with the transparent objects. Rebuild a list only when the canvas changes: it keeps its
// triangles between frames.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

struct DrawCommand2D {
    std::shared_ptr<Texture> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Rect scissor;
    bool hasScissor = false;
};

class DrawList2D {
  public:
    DrawList2D() = default;
    DrawList2D(const DrawList2D&) = delete;
    DrawList2D& operator=(const DrawList2D&) = delete;
    ~DrawList2D();

    void Clear();
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    void SetScreenSpace() { worldSpace_ = false; }
    void SetWorldSpace(const Matrix4x4& localToWorld, int layer);
    bool isWorldSpace() const { return worldSpace_; }
    const Matrix4x4& localToWorld() const { return localToWorld_; }
    int layer() const { return layer_; }

    void PushScissor(const Rect& rect);
    void PopScissor();

    // An axis-aligned rectangle showing `uv` of the texture.
    void AddQuad(const Rect& rect, const Rect& uv, const Color32& color, std::shared_ptr<Texture> texture);
    // Four corners in order lower left, upper left, upper right, lower right.
    void AddQuad(std::span<const Vector2, 4> corners, std::span<const Vector2, 4> uvs,
                 std::span<const Color32, 4> colors, std::shared_ptr<Texture> texture);
    // Any triangles (indices into `vertices`), for nine-slices, fills and meshes of text.
    void AddTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                      std::shared_ptr<Texture> texture);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }
    // Bumped on every change, so the back end uploads only changed lists.
    uint64_t revision() const { return revision_; }
    // Unique for the run: the back end keys its buffers on it.
    uint64_t id() const { return id_; }

  private:
    DrawCommand2D& CommandFor(const std::shared_ptr<Texture>& texture);

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> scissors_;
    int sortingOrder_ = 0;
    bool worldSpace_ = false;
    Matrix4x4 localToWorld_ = Matrix4x4::identity();
    int layer_ = 5;
    uint64_t revision_ = 1;
    uint64_t id_ = NextId();
    static uint64_t NextId();
};

// The lists being drawn.
class Batch2D {
  public:
    static void Add(DrawList2D& list);
    static void Remove(DrawList2D& list);
    // Screen-space lists in drawing order.
    static std::span<DrawList2D* const> ScreenLists();
    static std::span<DrawList2D* const> WorldLists();
};

}  // namespace engine
