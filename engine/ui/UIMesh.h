#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Batch2D.h"

namespace engine {

class Texture;

// A graphic's geometry in its own rectangle's space: quads (four vertices each, lower left, upper
// left, upper right, lower right) grouped in runs that share a texture. A triangle is a quad with
// its last vertex repeated.
class UIMesh {
  public:
    struct Run {
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        uint32_t texture = 0;  // index into textures()
    };

    void Clear();
    void AddQuad(const Rect& rect, const Rect& uv, const Color32& color,
                 const std::shared_ptr<Texture>& texture);
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color32& color,
                 const std::shared_ptr<Texture>& texture);
    void AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], const Color32& color,
                     const std::shared_ptr<Texture>& texture);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<std::shared_ptr<Texture>>& textures() const { return textures_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }
    // The bounds of every vertex (empty rect when there are none).
    const Rect& Bounds() const;

  private:
    uint32_t TextureSlot(const std::shared_ptr<Texture>& texture);

    std::vector<UIVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<std::shared_ptr<Texture>> textures_;
    mutable Rect bounds_;
    mutable bool boundsValid_ = false;
};

}  // namespace engine
