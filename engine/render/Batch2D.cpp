/*
 * Collects each canvas's triangles into draw commands and hands out the registered lists in
 * drawing order. Both AddQuad forms end in AddTriangles, where CommandFor decides whether the
 * triangles join the last command or open a new one. The registry holds plain pointers and owns
 * nothing, so a list's destructor takes the list out. The sorted views are filled afresh on each
 * request and live in shared vectors.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>

#include "engine/core/StableSort.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Lists {
    std::vector<DrawList2D*> all;
    std::vector<DrawList2D*> screen;
    std::vector<DrawList2D*> world;
};

// Never destroyed: lists still alive at exit remove themselves from it.
Lists& L() {
    static Lists* lists = new Lists();
    return *lists;
}

// Rectangles that do not meet give an empty one, not a negative size: for x spans 0 to 10 and 20
// to 30, x0 is 20 and the right edge is raised from 10 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

DrawList2D::~DrawList2D() {
    Batch2D::Remove(*this);
}

uint64_t DrawList2D::NextId() {
    static uint64_t next = 0;
    return ++next;
}

// The vectors keep their capacity, so refilling a canvas of similar size needs few allocations.
// Id, sorting order and space stay as they are.
void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    scissors_.clear();
    ++revision_;
}

void DrawList2D::SetWorldSpace(const Matrix4x4& localToWorld, int layer) {
    worldSpace_ = true;
    localToWorld_ = localToWorld;
    layer_ = layer;
}

void DrawList2D::PushScissor(const Rect& rect) {
    scissors_.push_back(scissors_.empty() ? rect : Intersect(scissors_.back(), rect));
}

void DrawList2D::PopScissor() {
    if (!scissors_.empty()) scissors_.pop_back();
}

// Only the last command can be joined: reaching back to an earlier one would break painter's
// order. A new command starts at the current end of indices_, so call this before appending any.
DrawCommand2D& DrawList2D::CommandFor(const std::shared_ptr<Texture>& texture) {
    ++revision_;
    const bool hasScissor = !scissors_.empty();
    const Rect scissor = hasScissor ? scissors_.back() : Rect();
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.hasScissor == hasScissor &&
            (!hasScissor || last.scissor == scissor)) {
            return last;
        }
    }
    DrawCommand2D& c = commands_.emplace_back();
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.hasScissor = hasScissor;
    c.scissor = scissor;
    return c;
}

void DrawList2D::AddQuad(const Rect& rect, const Rect& uv, const Color32& color,
                         std::shared_ptr<Texture> texture) {
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMin(), rect.yMax()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMax(), rect.yMin()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    const Color32 colors[4] = {color, color, color, color};
    AddQuad(corners, uvs, colors, std::move(texture));
}

void DrawList2D::AddQuad(std::span<const Vector2, 4> corners, std::span<const Vector2, 4> uvs,
                         std::span<const Color32, 4> colors, std::shared_ptr<Texture> texture) {
    const UIVertex v[4] = {{corners[0], uvs[0], colors[0]},
                           {corners[1], uvs[1], colors[1]},
                           {corners[2], uvs[2], colors[2]},
                           {corners[3], uvs[3], colors[3]}};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round
    // the rim in order.
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, kQuad, std::move(texture));
}

void DrawList2D::AddTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                              std::shared_ptr<Texture> texture) {
    if (vertices.empty() || indices.empty()) return;
    DrawCommand2D& c = CommandFor(texture);
    // Incoming indices count from the caller's first vertex, so they are shifted: with 8 vertices
    // already held, index 2 becomes 10.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) {
        // An index past the given vertices would read another widget's vertex: clamp it.
        indices_.push_back(base + std::min<uint32_t>(i, static_cast<uint32_t>(vertices.size() - 1)));
    }
    c.indexCount += static_cast<uint32_t>(indices.size());
}

void Batch2D::Add(DrawList2D& list) {
    auto& all = L().all;
    if (std::find(all.begin(), all.end(), &list) == all.end()) all.push_back(&list);
}

void Batch2D::Remove(DrawList2D& list) {
    std::erase(L().all, &list);
}

namespace {
// The view holds until the next call for the same space, which refills the same vector. Filtering
// here, not in Add, lets a list switch space after it was added.
std::span<DrawList2D* const> Sorted(bool world) {
    Lists& l = L();
    auto& out = world ? l.world : l.screen;
    out.clear();
    for (DrawList2D* d : l.all) {
        if (d->isWorldSpace() == world) out.push_back(d);
    }
    StableSort(out.begin(), out.end(), [](const DrawList2D* a, const DrawList2D* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}
}  // namespace

std::span<DrawList2D* const> Batch2D::ScreenLists() {
    return Sorted(false);
}
std::span<DrawList2D* const> Batch2D::WorldLists() {
    return Sorted(true);
}

}  // namespace engine
