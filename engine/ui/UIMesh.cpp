/*
 * Collects quads into one vertex list and notes which stretches of it share a texture. Every shape
 * ends up in the AddQuad that takes corners, which keeps vertices, runs and texture slots in step.
 * Bounds are worked out on demand and kept until the geometry changes.
 */
#include "engine/ui/UIMesh.h"

#include <algorithm>

namespace engine {

void UIMesh::Clear() {
    boundsValid_ = false;
    vertices_.clear();
    runs_.clear();
    textures_.clear();
}

// Each texture, null included, gets one slot however many runs use it.
uint32_t UIMesh::TextureSlot(const std::shared_ptr<Texture>& texture) {
    for (size_t i = 0; i < textures_.size(); ++i) {
        if (textures_[i] == texture) return static_cast<uint32_t>(i);
    }
    textures_.push_back(texture);
    return static_cast<uint32_t>(textures_.size() - 1);
}

void UIMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color32& color,
                     const std::shared_ptr<Texture>& texture) {
    boundsValid_ = false;
    const uint32_t slot = TextureSlot(texture);
    const uint32_t quad = static_cast<uint32_t>(vertices_.size() / 4);
    // Only the last run can grow, which keeps the drawing order. Quads with textures A, A, B, A
    // give three runs, starting at quads 0, 2 and 3, but only two texture slots.
    if (runs_.empty() || runs_.back().texture != slot) runs_.push_back({quad, 0, slot});
    ++runs_.back().quadCount;
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
}

void UIMesh::AddQuad(const Rect& rect, const Rect& uv, const Color32& color,
                     const std::shared_ptr<Texture>& texture) {
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMin(), rect.yMax()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMax(), rect.yMin()}};
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    AddQuad(corners, uvs, color, texture);
}

void UIMesh::AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], const Color32& color,
                         const std::shared_ptr<Texture>& texture) {
    // The doubled corner gives the quad's second triangle no area, so all code can count four
    // vertices per quad.
    const Vector2 c[4] = {corners[0], corners[1], corners[2], corners[2]};
    const Vector2 u[4] = {uvs[0], uvs[1], uvs[2], uvs[2]};
    AddQuad(c, u, color, texture);
}

const Rect& UIMesh::Bounds() const {
    if (boundsValid_) return bounds_;
    bounds_ = Rect();
    if (!vertices_.empty()) {
        // Starts from a real vertex, since starting from an empty rectangle would pull the origin
        // into the bounds.
        Vector2 lo = vertices_[0].position, hi = lo;
        for (const UIVertex& v : vertices_) {
            lo = Vector2::Min(lo, v.position);
            hi = Vector2::Max(hi, v.position);
        }
        bounds_ = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    boundsValid_ = true;
    return bounds_;
}

}  // namespace engine
