#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

namespace engine {

// Triangles with per-vertex positions, normals, two texture coordinate sets and colours, in one
// or more sub-meshes (one material each). Front faces wind clockwise seen from outside. Every
// array can be rewritten at run time; the back end uploads again on the next draw.
class Mesh : public Object, public GpuResource {
  public:
    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& source);
    ~Mesh() override;

    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") {
        return std::make_shared<Mesh>(std::move(name));
    }
    std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Refused (with an error) when a triangle refers past the new vertex count.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Vector2>& uv2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Every sub-mesh's triangles, one after the other.
    std::vector<int> triangles() const;
    // Makes the mesh one sub-mesh.
    void SetTriangles(std::vector<int> triangles);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Refused (with an error) when the count is not a multiple of three or an index is out of range.
    bool SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    int indexCount() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b);

    // Drops every array (the vertex layout goes too).
    void Clear();
    // A hint that the mesh changes often; the back end streams it.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    bool isReadable() const { return readable_; }
    void UploadMeshData(bool markNoLongerReadable) { readable_ = !markNoLongerReadable; }

    // Direct access for geometry rebuilt every frame (particles, lines) without reallocating:
    // fill the arrays, keep the indices in range, then call EndWrite with the new bounds.
    std::vector<Vector3>& mutableVertices() { return vertices_; }
    std::vector<Vector3>& mutableNormals() { return normals_; }
    std::vector<Vector2>& mutableUV() { return uv_; }
    std::vector<Color>& mutableColors() { return colors_; }
    std::vector<int>& mutableTriangles() { return subMeshes_[0]; }
    void EndWrite(const Bounds& bounds) {
        SetBoundsValue(bounds);
        MarkChanged();
    }

    // A mesh of far fewer triangles that looks the same as this one does now (a box gridded so that
    // it can dent, as its twelve triangles): the back end draws it instead until any array of this
    // one changes. A copy made before then draws it too.
    void SetPlainLook(std::shared_ptr<const Mesh> plain);
    const std::shared_ptr<const Mesh>& plainLook() const { return plain_; }
    // What the back end draws for this mesh.
    const Mesh& drawn() const { return plain_ && revision() == plainRevision_ ? *plain_ : *this; }

    // Counts changes of the bounds of meshes whose box a cache of world boxes has read (see
    // MarkBoundsRead), so a mesh built before anyone read it costs those caches nothing. Meshes
    // whose one renderer reads their bounds itself on every draw stay out of it.
    static uint64_t boundsEdits() { return boundsEdits_; }
    void LeaveBoundsEdits() { countsBoundsEdits_ = false; }
    // A cache now holds a world box made from these bounds: later edits must be counted.
    void MarkBoundsRead() const { boundsRead_ = true; }

  private:
    void SetBoundsValue(const Bounds& b) {
        if (boundsRead_ && countsBoundsEdits_ && !(b == bounds_)) ++boundsEdits_;
        bounds_ = b;
    }
    static inline uint64_t boundsEdits_ = 0;

    template <typename T>
    void Replace(std::vector<T>& field, std::vector<T> value) {
        field = std::move(value);
        MarkChanged();
    }
    bool CheckIndices(const std::vector<int>& triangles, int vertexCount, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    std::shared_ptr<const Mesh> plain_;
    uint64_t plainRevision_ = 0;  // the revision the plain look stands for
    bool dynamic_ = false;
    bool readable_ = true;
    bool countsBoundsEdits_ = true;
    mutable bool boundsRead_ = false;
};

}  // namespace engine
