#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/world/WorldPalette.h"

namespace engine {
class GameObject;
}

namespace game {

// Collects a map part's geometry surface by surface and makes one mesh of it with a sub-mesh per
// surface used: a part is one renderer and a handful of draw calls however many pieces it has.
// Positions are in the part's local space; `yaw` turns a piece about Y in degrees.
class PartMeshBuilder {
  public:
    void Box(WorldSurface surface, const engine::Vector3& centre, const engine::Vector3& size, float yaw,
             const engine::Color& color, float metresPerTexture = 4.0f);
    // A flat ribbon along `path` at the path's heights plus `lift`.
    void Strip(WorldSurface surface, const std::vector<engine::Vector3>& path, float width, float lift,
               const engine::Color& color, float metresPerTexture = 8.0f, bool closed = false,
               float offset = 0);
    // Dashes of a ribbon: `dash` m painted then `gap` m not.
    void Dashes(const std::vector<engine::Vector3>& path, float width, float offset, float dash, float gap,
                const engine::Color& color);
    // A prism or cone about Y standing on `base`.
    void Prism(WorldSurface surface, const engine::Vector3& base, float radius, float height, int sides,
               const engine::Color& color, float topRadius = -1);
    // A square grid of `cells` per side, heights from `height(x, z)`.
    void Grid(WorldSurface surface, float sizeX, float sizeZ, int cells,
              const std::function<float(float, float)>& height, const engine::Color& color,
              float metresPerTexture = 12.0f);

    int surfaceCount() const;
    int vertexCount() const;
    // Adds a MeshFilter and MeshRenderer to `target` with the merged mesh.
    void Finish(engine::GameObject* target, const char* meshName) const;

  private:
    struct Bucket {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector3> normals;
        std::vector<engine::Vector2> uv;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
    };
    void Quad(Bucket& b, const engine::Vector3 (&corners)[4], const engine::Vector3& normal,
              const engine::Vector2 (&uv)[4], const engine::Color& color);
    std::array<Bucket, size_t(WorldSurface::Count)> buckets_;
};

}  // namespace game
