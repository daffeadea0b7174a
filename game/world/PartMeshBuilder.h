#pragma once

#include <array>
#include <cstdint>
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
// Positions are in the part's local space; `yaw` turns a piece about Y in degrees, `pitch` then
// tilts it about its own X (positive: its +Z end down).
// Beside the full mesh it keeps a coarse one for the far level of detail: the same large shapes
// without the small pieces (window frames, posts, markings, lamps) that nobody sees from afar.
class PartMeshBuilder {
  public:
    void Box(WorldSurface surface, const engine::Vector3& centre, const engine::Vector3& size, float yaw,
             const engine::Color& color, float metresPerTexture = 4.0f, float pitch = 0);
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

    // A bank round a rectangle of ground: from each edge of `rim` (its four corners in order) a
    // slope out `outward` m and down `drop` m, closed at the corners.
    void Bank(WorldSurface surface, const engine::Vector3 (&rim)[4], float outward, float drop,
              const engine::Color& color, float metresPerTexture = 12.0f);
    // The bank's foot: for each edge i of `rim` its two far corners, 2 i and 2 i + 1.
    static void BankFoot(const engine::Vector3 (&rim)[4], float outward, float drop, engine::Vector3 (&foot)[8]);

    int surfaceCount() const;
    int vertexCount() const;
    int coarseVertexCount() const;
    // Adds a MeshFilter and MeshRenderer to `target` with the merged mesh (false when empty).
    bool Finish(engine::GameObject* target, const char* meshName) const;
    // The same for the coarse mesh.
    bool FinishCoarse(engine::GameObject* target, const char* meshName) const;

    // Where the next pieces go: both meshes (the default), only the full one (detail the coarse
    // mesh makes in a cheaper way) or only the coarse one (that cheaper way).
    void OnlyFull() { toFull_ = true, toCoarse_ = false; }
    void OnlyCoarse() { toFull_ = false, toCoarse_ = true; }
    void Both() { toFull_ = toCoarse_ = true; }

    // Pieces smaller than this (m, their largest side) stay out of the coarse mesh.
    static constexpr float kCoarsePiece = 2.5f;

  private:
    struct Bucket {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector3> normals;
        std::vector<engine::Vector2> uv;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
    };
    using Buckets = std::array<Bucket, size_t(WorldSurface::Count)>;
    // The mesh of `buckets`, the one already made while a SharedPartMeshes scope is open.
    static bool Build(const Buckets& buckets, engine::GameObject* target, const char* meshName);
    static bool Make(const Buckets& buckets, engine::GameObject* target, const char* meshName);
    static uint64_t ContentHash(const Buckets& buckets);
    // After a piece was added to the full mesh from `firstVertex` / `firstTriangle`: copies it into
    // the coarse one when it is large (or only meant for it), takes it out of the full one when it
    // is only meant for the coarse one.
    void Mirror(WorldSurface surface, std::size_t firstVertex, std::size_t firstTriangle, bool large);
    static void CopyToCoarse(const Bucket& from, Bucket& to, std::size_t firstVertex,
                             std::size_t firstTriangle);
    bool toFull_ = true, toCoarse_ = true;
    void Quad(Bucket& b, const engine::Vector3 (&corners)[4], const engine::Vector3& normal,
              const engine::Vector2 (&uv)[4], const engine::Color& color);
    Buckets buckets_;
    Buckets coarse_;
};

}  // namespace game
