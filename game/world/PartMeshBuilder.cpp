/*
 * Gathers simple shapes into buckets, one per surface, and turns them into a single mesh with a
 * submesh and a material for each surface in use. A shape is first appended to the full bucket of
 * its surface; Mirror then copies that new tail to the coarse bucket, cuts it from the full one,
 * or does both, as the flags and the shape's size decide. Finish and FinishCoarse come last and
 * build from the full or the coarse buckets, going through SharedPartMeshes when a store is
 * current. They leave the buckets unchanged, so one builder can serve both.
 */
#include "game/world/PartMeshBuilder.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/SharedPartMeshes.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Steeper ground is darker and drier.
Color Dried(const Color& color, const Vector3& normal) {
    // `normal` has to be of unit length. Flat ground (y = 1) keeps its colour; at y = 0.8, dry is
    // 0.2, and red is scaled by 1.12, green by 0.96 and blue by 0.94.
    const float dry = 1.0f - normal.y;
    return Color(color.r * (1 + dry * 0.6f), color.g * (1 - dry * 0.2f), color.b * (1 - dry * 0.3f));
}

}  // namespace

// Appends four vertices of its own for the face and shares none with its neighbours, so that each
// face keeps a flat normal and its own texture coordinates.
void PartMeshBuilder::Quad(Bucket& b, const Vector3 (&corners)[4], const Vector3& normal,
                           const Vector2 (&uv)[4], const Color& color) {
    const int first = static_cast<int>(b.vertices.size());
    for (int i = 0; i < 4; ++i) {
        b.vertices.push_back(corners[i]);
        b.normals.push_back(normal);
        b.uv.push_back(uv[i]);
        b.colors.push_back(color);
    }
    // Wound so that the face looks along `normal` (clockwise seen from outside, as the engine culls).
    const Vector3 cross = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // The sign picks one of two index orders, which lets Box list its corners in the same turn for
    // both sides of an axis.
    if (Vector3::Dot(cross, normal) >= 0) {
        b.triangles.insert(b.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        b.triangles.insert(b.triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
}

void PartMeshBuilder::Box(WorldSurface surface, const Vector3& centre, const Vector3& size, float yaw,
                          const Color& color, float metresPerTexture, float pitch) {
    Bucket& b = buckets_[size_t(surface)];
    // Marks where this shape begins in the bucket. Mirror takes everything from here on as the
    // shape, so nothing else may be added to the bucket in between.
    const std::size_t v0 = b.vertices.size(), t0 = b.triangles.size();
    const engine::Quaternion turn = engine::Quaternion::Euler(pitch, yaw, 0);
    const Vector3 h = size * 0.5f;
    const float k = 1.0f / metresPerTexture;
    // Faces as (normal axis, sign); corners from the two other axes.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            if (axis == 1 && sign < 0 && centre.y - h.y <= 0.001f) continue;  // the underside on the ground
            // The other two axes in cyclic order: for x they are y and z, for y they are z and x,
            // for z they are x and y.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vector3 corners[4];
            Vector2 uv[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                float p[3];
                p[axis] = sign * h[axis];
                p[u] = su[i] * h[u];
                p[v] = sv[i] * h[v];
                corners[i] = centre + turn * Vector3(p[0], p[1], p[2]);
                // Walls take their height as the texture's v, so bricks and windows stand upright.
                const float a = axis == 1 ? p[0] : (u == 1 ? p[v] : p[u]);
                const float c = axis == 1 ? p[2] : (u == 1 ? p[u] : p[v]);
                uv[i] = Vector2(a * k, c * k);
            }
            float n[3] = {0, 0, 0};
            n[axis] = sign;
            Quad(b, corners, turn * Vector3(n[0], n[1], n[2]), uv, color);
        }
    }
    Mirror(surface, v0, t0, std::max({size.x, size.y, size.z}) >= kCoarsePiece);
}

// Lays a flat ribbon along the path, two vertices per point, and does nothing with fewer than two
// points. `offset` shifts it to the right of the direction of travel, or to the left when
// negative.
void PartMeshBuilder::Strip(WorldSurface surface, const std::vector<Vector3>& path, float width, float lift,
                            const Color& color, float metresPerTexture, bool closed, float offset) {
    if (path.size() < 2) return;
    Bucket& b = buckets_[size_t(surface)];
    const std::size_t v0 = b.vertices.size(), t0 = b.triangles.size();
    const std::size_t n = path.size();
    // A closed path gets its first point twice, since the two copies need different texture
    // distances: one at the start, one after the whole lap.
    const std::size_t count = closed ? n + 1 : n;
    float along = 0;
    const int first = static_cast<int>(b.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& p = path[i % n];
        const Vector3 prev = closed || i > 0 ? path[(i + n - 1) % n] : path[0];
        const Vector3 next = closed || i + 1 < n ? path[(i + 1) % n] : path[n - 1];
        // The direction runs from the point before to the point after, so a bend gets one
        // cross-section halfway between its two legs. An open path's ends use their single leg.
        // Height is dropped to keep the ribbon level across.
        Vector3 dir = next - prev;
        dir.y = 0;
        dir = dir.normalized();
        const Vector3 right(dir.z, 0, -dir.x);
        if (i > 0) along += (p - path[(i - 1) % n]).magnitude();
        const Vector3 centre = p + right * offset + Vector3(0, lift, 0);
        for (float side : {-0.5f, 0.5f}) {
            b.vertices.push_back(centre + right * (side * width));
            b.normals.push_back(Vector3::up());
            b.uv.push_back(Vector2(side + 0.5f, along / metresPerTexture));
            b.colors.push_back(color);
        }
        if (i > 0) {
            // The left and right vertices of the previous point are a and a + 1, those of this
            // point a + 2 and a + 3.
            const int a = first + int(i - 1) * 2;
            b.triangles.insert(b.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    Mirror(surface, v0, t0, true);  // a few quads, and the lines that show a road from afar
}

// Walks the path and switches between dash and gap by the distance covered, carrying what is left
// over each corner. With a 3 m dash and a 5 m gap, a 10 m leg is painted at 0 to 3 and 8 to 10,
// and the next leg begins with the missing 1 m.
void PartMeshBuilder::Dashes(const std::vector<Vector3>& path, float width, float offset, float dash,
                             float gap, const Color& color) {
    float carried = 0;
    bool painting = true;
    std::vector<Vector3> piece;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], b = path[i + 1];
        const float length = (b - a).magnitude();
        float t = 0;
        while (t < length) {
            // What remains of the current dash or gap; the step stops there or at the end of the
            // leg, whichever comes first.
            const float left = (painting ? dash : gap) - carried;
            const float step = std::min(left, length - t);
            const Vector3 from = Vector3::LerpUnclamped(a, b, t / length);
            const Vector3 to = Vector3::LerpUnclamped(a, b, (t + step) / length);
            if (painting) {
                // The start is added only to an empty piece. A dash that goes on past a corner
                // already holds that corner as its last point, and a repeated point would give
                // Strip a leg of no length.
                if (piece.empty()) piece.push_back(from);
                piece.push_back(to);
            }
            t += step;
            carried += step;
            // The small tolerance lets a dash end although the summed steps fall short by
            // rounding.
            if (carried >= (painting ? dash : gap) - 1e-4f) {
                if (painting && piece.size() >= 2)
                    Strip(WorldSurface::Paint, piece, width, 0.035f, color, 4, false, offset);
                piece.clear();
                painting = !painting;
                carried = 0;
            }
        }
    }
    // The path may end in the middle of a dash, and the loop draws only finished ones.
    if (painting && piece.size() >= 2)
        Strip(WorldSurface::Paint, piece, width, 0.035f, color, 4, false, offset);
}

// Puts flat sides round a vertical axis from `base` up; there is no underside. The texture goes
// once round and once up, whatever the size.
void PartMeshBuilder::Prism(WorldSurface surface, const Vector3& base, float radius, float height, int sides,
                            const Color& color, float topRadius) {
    Bucket& b = buckets_[size_t(surface)];
    const std::size_t v0 = b.vertices.size(), t0 = b.triangles.size();
    // A negative top radius asks for straight sides; zero makes a cone.
    if (topRadius < 0) topRadius = radius;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * float(std::numbers::pi) * float(i) / float(sides);
        const float a1 = 2 * float(std::numbers::pi) * float(i + 1) / float(sides);
        const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        const Vector3 corners[4] = {base + d0 * radius, base + d1 * radius,
                                    base + d1 * topRadius + Vector3(0, height, 0),
                                    base + d0 * topRadius + Vector3(0, height, 0)};
        const Vector3 mid = (d0 + d1).normalized();
        // Tilts the normal by the taper: from 0.5 m to 0.3 m over a height of 2 m gives 0.1. The
        // lower limit on the height avoids a division by zero.
        const float slope = (radius - topRadius) / std::max(height, 0.01f);
        const Vector3 normal = (mid + Vector3(0, slope, 0)).normalized();
        const Vector2 uv[4] = {{float(i) / float(sides), 0},
                               {float(i + 1) / float(sides), 0},
                               {float(i + 1) / float(sides), 1},
                               {float(i) / float(sides), 1}};
        Quad(b, corners, normal, uv, color);
        if (topRadius > 0.001f) {
            const Vector3 top = base + Vector3(0, height, 0);
            const Vector3 cap[4] = {top, top, top + d1 * topRadius, top + d0 * topRadius};
            const Vector2 cuv[4] = {{0.5f, 0.5f},
                                    {0.5f, 0.5f},
                                    {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f},
                                    {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}};
            Quad(b, cap, Vector3::up(), cuv, color);
        }
    }
    Mirror(surface, v0, t0, std::max(radius * 2, height) >= kCoarsePiece);
}

// Samples `height` on a square count of cells centred on the origin. Ten cells give 11 * 11 = 121
// vertices; `cells` has to be at least 1.
void PartMeshBuilder::Grid(WorldSurface surface, float sizeX, float sizeZ, int cells,
                           const std::function<float(float, float)>& height, const Color& color,
                           float metresPerTexture) {
    Bucket& b = buckets_[size_t(surface)];
    const std::size_t v0 = b.vertices.size(), t0 = b.triangles.size();
    const int first = static_cast<int>(b.vertices.size());
    const float dx = sizeX / float(cells), dz = sizeZ / float(cells);
    auto heightAt = [&](float x, float z) { return height(x, z); };
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = -sizeX / 2 + float(i) * dx, z = -sizeZ / 2 + float(j) * dz;
            const float y = heightAt(x, z);
            // The slope comes from the heights one cell to either side, so `height` is also asked
            // one cell beyond the edge: for 100 m in ten cells, out to 60 m from the middle.
            const Vector3 normal = Vector3(heightAt(x - dx, z) - heightAt(x + dx, z), 2 * dx,
                                           heightAt(x, z - dz) - heightAt(x, z + dz))
                                       .normalized();
            b.vertices.push_back(Vector3(x, y, z));
            b.normals.push_back(normal);
            b.uv.push_back(Vector2(x / metresPerTexture, z / metresPerTexture));
            b.colors.push_back(Dried(color, normal));
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Vertices lie in rows of cells + 1, so c is the vertex one row further along z from
            // a.
            const int a = first + j * (cells + 1) + i;
            const int c = a + cells + 1;
            b.triangles.insert(b.triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    Mirror(surface, v0, t0, true);
}

// Skirts a four-cornered rim with four slopes and four corner pieces that fill the wedges between
// them. Texture coordinates are taken from x and z, as on Grid, so the ground's texture runs at
// the same scale on both.
void PartMeshBuilder::Bank(WorldSurface surface, const Vector3 (&rim)[4], float outward, float drop,
                           const Color& color, float metresPerTexture) {
    Bucket& b = buckets_[size_t(surface)];
    const std::size_t v0 = b.vertices.size(), t0 = b.triangles.size();
    Vector3 foot[8];
    BankFoot(rim, outward, drop, foot);
    auto face = [&](const Vector3 (&corners)[4]) {
        Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
        // The rim may be listed in either turn, so the cross product can point down; the bank is
        // to be seen from above.
        if (normal.y < 0) normal = -normal;
        Vector2 uv[4];
        for (int k = 0; k < 4; ++k) uv[k] = Vector2(corners[k].x / metresPerTexture, corners[k].z / metresPerTexture);
        Quad(b, corners, normal, uv, Dried(color, normal));
    };
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        face({rim[i], rim[j], foot[2 * i + 1], foot[2 * i]});                     // the slope out of edge i
        // The last corner is repeated, so Quad's second triangle has no area and the face is a
        // plain triangle.
        face({rim[j], foot[2 * i + 1], foot[2 * j], foot[2 * j]});                // the corner after it
    }
    Mirror(surface, v0, t0, true);
}

// Gives two feet per edge: foot[2i] below rim[i] and foot[2i + 1] below the rim corner after it.
// For the edge from (5, 0, -5) to (5, 0, 5) of a square round the origin, with 3 out and 2 down,
// they are (8, -2, -5) and (8, -2, 5).
void PartMeshBuilder::BankFoot(const Vector3 (&rim)[4], float outward, float drop, Vector3 (&foot)[8]) {
    const Vector3 centre = (rim[0] + rim[1] + rim[2] + rim[3]) * 0.25f;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // Square out of the edge, so that each slope is one plane however its edge climbs.
        Vector3 along = rim[j] - rim[i];
        along.y = 0;
        Vector3 out(along.z, 0, -along.x);
        out = out.normalized();
        const Vector3 mid = (rim[i] + rim[j]) * 0.5f;
        // Turns the direction away from the middle of the rim, whichever way round the corners are
        // listed.
        if (Vector3::Dot(out, mid - centre) < 0) out = -out;
        foot[2 * i] = rim[i] + out * outward + Vector3(0, -drop, 0);
        foot[2 * i + 1] = rim[j] + out * outward + Vector3(0, -drop, 0);
    }
}

// Counts the full buckets only; it is the number of submeshes Finish makes.
int PartMeshBuilder::surfaceCount() const {
    int count = 0;
    for (const Bucket& b : buckets_) count += b.triangles.empty() ? 0 : 1;
    return count;
}

int PartMeshBuilder::vertexCount() const {
    int count = 0;
    for (const Bucket& b : buckets_) count += static_cast<int>(b.vertices.size());
    return count;
}

int PartMeshBuilder::coarseVertexCount() const {
    int count = 0;
    for (const Bucket& b : coarse_) count += static_cast<int>(b.vertices.size());
    return count;
}

// Ends each shape. The coarse copy is taken if `toCoarse_` is set and the shape is large; with
// `toFull_` off its size no longer matters, as it would otherwise appear nowhere.
void PartMeshBuilder::Mirror(WorldSurface surface, std::size_t firstVertex, std::size_t firstTriangle,
                             bool large) {
    Bucket& from = buckets_[size_t(surface)];
    if ((large || !toFull_) && toCoarse_)
        CopyToCoarse(from, coarse_[size_t(surface)], firstVertex, firstTriangle);
    if (!toFull_) {
        // Cut only after the copy above, which reads this tail. All five arrays go back to the
        // shape's start, so they stay in step.
        from.vertices.resize(firstVertex);
        from.normals.resize(firstVertex);
        from.uv.resize(firstVertex);
        from.colors.resize(firstVertex);
        from.triangles.resize(firstTriangle);
    }
}

void PartMeshBuilder::CopyToCoarse(const Bucket& from, Bucket& to, std::size_t firstVertex,
                                   std::size_t firstTriangle) {
    // Indices are moved from one bucket's numbering to the other's. If the shape starts at vertex
    // 100 and the coarse bucket holds 40, the shift is -60 and index 100 becomes 40.
    const int shift = static_cast<int>(to.vertices.size()) - static_cast<int>(firstVertex);
    const auto v = static_cast<std::ptrdiff_t>(firstVertex);
    to.vertices.insert(to.vertices.end(), from.vertices.begin() + v, from.vertices.end());
    to.normals.insert(to.normals.end(), from.normals.begin() + v, from.normals.end());
    to.uv.insert(to.uv.end(), from.uv.begin() + v, from.uv.end());
    to.colors.insert(to.colors.end(), from.colors.begin() + v, from.colors.end());
    for (std::size_t i = firstTriangle; i < from.triangles.size(); ++i)
        to.triangles.push_back(from.triangles[i] + shift);
}

// Returns false, and adds no components to `target`, when there are no triangles.
bool PartMeshBuilder::Finish(engine::GameObject* target, const char* meshName) const {
    return Build(buckets_, target, meshName);
}

bool PartMeshBuilder::FinishCoarse(engine::GameObject* target, const char* meshName) const {
    return Build(coarse_, target, meshName);
}

namespace {

// Hashes the raw bytes, so T must have no padding. The element count is mixed in as well.
template <class T>
void HashInto(uint64_t& h, const std::vector<T>& values) {
    const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    h = (h ^ std::hash<std::string_view>{}(bytes)) * 0x100000001b3ull + values.size();
}

}  // namespace

// The result rests on std::hash, which is only sure to repeat within one run of the program, so it
// is not a value to save.
uint64_t PartMeshBuilder::ContentHash(const Buckets& buckets) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t s = 0; s < buckets.size(); ++s) {
        const Bucket& b = buckets[s];
        if (b.triangles.empty()) continue;
        // The surface index goes in too, so that equal shapes on different surfaces get different
        // hashes.
        h = (h ^ s) * 0x100000001b3ull;
        HashInto(h, b.vertices);
        HashInto(h, b.normals);
        HashInto(h, b.uv);
        HashInto(h, b.colors);
        HashInto(h, b.triangles);
    }
    return h;
}

// With a current store, looks for a mesh by name and content hash before making one; without a
// store it always makes its own.
bool PartMeshBuilder::Build(const Buckets& buckets, engine::GameObject* target, const char* meshName) {
    SharedPartMeshes* shared = SharedPartMeshes::Current();
    if (shared) {
        const uint64_t hash = ContentHash(buckets);
        std::shared_ptr<engine::Mesh> mesh = shared->Find(meshName, hash);
        if (!mesh) {
            if (!Make(buckets, target, meshName)) return false;
            // The store is handed the very mesh the target uses, so that mesh should not be edited
            // afterwards.
            shared->Keep(meshName, hash, target->GetComponent<engine::MeshFilter>()->sharedMesh());
            return true;
        }
        ++shared->shared;
        std::vector<std::shared_ptr<engine::Material>> materials;
        // Materials are not kept with the mesh. They are listed again in surface order without the
        // empty buckets, the order in which Make numbers its submeshes; a mismatch would paint
        // surfaces with each other's material.
        for (std::size_t s = 0; s < buckets.size(); ++s)
            if (!buckets[s].triangles.empty()) materials.push_back(WorldPalette::Material(WorldSurface(s)));
        target->AddComponent<engine::MeshFilter>(std::move(mesh));
        target->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return true;
    }
    return Make(buckets, target, meshName);
}

// Joins the buckets that have triangles into one set of vertex arrays, with a submesh for each in
// surface order.
bool PartMeshBuilder::Make(const Buckets& buckets, engine::GameObject* target, const char* meshName) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (std::size_t s = 0; s < buckets.size(); ++s) {
        const Bucket& b = buckets[s];
        if (b.triangles.empty()) continue;
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        normals.insert(normals.end(), b.normals.begin(), b.normals.end());
        uv.insert(uv.end(), b.uv.begin(), b.uv.end());
        colors.insert(colors.end(), b.colors.begin(), b.colors.end());
        std::vector<int> triangles = b.triangles;
        // Indices count from the bucket's own first vertex, so they are moved up by the vertices
        // already joined: after a bucket of 24, index 0 becomes 24.
        for (int& t : triangles) t += base;
        subMeshes.push_back(std::move(triangles));
        materials.push_back(WorldPalette::Material(WorldSurface(s)));
    }
    if (subMeshes.empty()) return false;
    auto mesh = engine::Mesh::Create(meshName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(std::move(subMeshes[i]), int(i));
    mesh->RecalculateBounds();
    target->AddComponent<engine::MeshFilter>(mesh);
    target->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
    return true;
}

}  // namespace game
