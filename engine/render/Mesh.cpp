/*
 * Stores a mesh's arrays and keeps its triangle indices within its vertices. The vertex and
 * triangle setters check their input first and leave the mesh as it was when they refuse it, so
 * vertices have to be set before the triangles that use them. Changes are announced through
 * MarkChanged, and bounds are written through SetBoundsValue so that edits to bounds already read
 * are counted. A plain look stands in for the mesh only while the revision it was recorded at is
 * current.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {
    // There is at least one sub-mesh from the start, which mutableTriangles relies on when it
    // takes element 0.
    subMeshes_.resize(1);
}

// The GpuResource base starts afresh instead of being copied. The readable flag and the
// bounds-tracking flags also return to their defaults.
Mesh::Mesh(const Mesh& source)
    : Object(source.name()),
      GpuResource(),
      vertices_(source.vertices_),
      normals_(source.normals_),
      uv_(source.uv_),
      uv2_(source.uv2_),
      colors_(source.colors_),
      subMeshes_(source.subMeshes_),
      bounds_(source.bounds_),
      dynamic_(source.dynamic_) {
    // Only a plain look that is still current is passed on, and it is recorded again against the
    // copy's own revision.
    if (&source.drawn() != &source) SetPlainLook(source.plain_);
}

void Mesh::SetPlainLook(std::shared_ptr<const Mesh> plain) {
    // Holding a shared pointer to itself would keep the mesh alive for good, so that case is
    // stored as null.
    plain_ = plain.get() == this ? nullptr : std::move(plain);
    // Call this after the arrays are filled: the look is tied to the revision at this moment.
    plainRevision_ = revision();
}

Mesh::~Mesh() = default;

// The count is a parameter because SetVertices tests the old triangles against an array not yet
// stored. With 4 vertices, indices 0 to 3 pass.
bool Mesh::CheckIndices(const std::vector<int>& triangles, int vertexCount, const char* what) const {
    if (triangles.size() % 3 != 0) {
        Log::Errorf("[Mesh] '{}': {} has {} indices, not a multiple of 3", name(), what, triangles.size());
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount) {
            Log::Errorf("[Mesh] '{}': {} refers to vertex {} but the mesh has {} vertices", name(), what,
                        index, vertexCount);
            return false;
        }
    }
    return true;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    for (auto& sub : subMeshes_) {
        // All the sub-meshes are checked before anything is replaced. To shrink a mesh, first set
        // triangles that fit the smaller array, or call Clear. Bounds are not recomputed here.
        if (!CheckIndices(sub, static_cast<int>(vertices.size()), "an existing triangle list")) return;
    }
    vertices_ = std::move(vertices);
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    Replace(normals_, std::move(normals));
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    Replace(uv_, std::move(uv));
}

void Mesh::SetUV2(std::vector<Vector2> uv) {
    Replace(uv2_, std::move(uv));
}

void Mesh::SetColors(std::vector<Color> colors) {
    Replace(colors_, std::move(colors));
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking drops the triangles of the last sub-meshes; growing adds empty ones. A count of 0
    // or less leaves one.
    subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
    MarkChanged();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    all.reserve(static_cast<size_t>(indexCount()));
    for (auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!CheckIndices(triangles, vertexCount(), "the triangle list")) return;
    subMeshes_.assign(1, std::move(triangles));
    RecalculateBounds();
    MarkChanged();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Errorf("[Mesh] '{}': sub-mesh {} does not exist ({} sub-meshes)", name(), subMesh,
                    subMeshCount());
        return false;
    }
    if (!CheckIndices(triangles, vertexCount(), "the triangle list")) return false;
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    // Pass false when filling several sub-meshes in a row, then recompute once: the bounds cover
    // all vertices, whichever sub-mesh uses them.
    if (calculateBounds) RecalculateBounds();
    MarkChanged();
    return true;
}

int Mesh::indexCount() const {
    size_t n = 0;
    for (auto& sub : subMeshes_) n += sub.size();
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    for (auto& sub : subMeshes_) {
        // An incomplete last triangle, possible through mutableTriangles, is passed over. Index
        // ranges are not tested again here.
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            const int a = sub[i], b = sub[i + 1], c = sub[i + 2];
            // Clockwise front faces: this cross product points out of the face. Its length weights
            // each face by its area.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    // A vertex that no triangle uses, or whose face normals cancel out, has no direction to
    // normalise and gets up instead.
    for (auto& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        SetBoundsValue(Bounds());
        return;
    }
    // Starts from a real vertex, not from zero: a mesh spanning x 5 to 7 would otherwise get a box
    // from 0 to 7.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    SetBoundsValue(Bounds::MinMax(mn, mx));
    MarkChanged();
}

void Mesh::SetBounds(const Bounds& b) {
    SetBoundsValue(b);
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    SetBoundsValue(Bounds());
    MarkChanged();
}

}  // namespace engine
