/*
 * Builds meshes from formulas. Each shape adds its vertices to a Builder, names its triangles by
 * index with a rough outward direction, and lets Finish turn the arrays into a Mesh. Because
 * Triangle settles the winding and drops collapsed triangles, the shapes need no special cases for
 * poles or cone tips. Corners are duplicated wherever a normal or texture coordinate has to jump,
 * as at box edges and at the seam of a cylinder. Merge works on finished meshes and fills its own
 * arrays.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Collects vertices and triangles; triangles are wound clockwise as seen from the side `outward`
// points to, whatever order the corners come in.
struct Builder {
    // The three vertex arrays grow together through Add, so one index means the same vertex in
    // each.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }

    void Triangle(int a, int b, int c, const Vector3& outward) {
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product's length is twice the triangle's area. Legs of 0.001 at a right angle
        // give a squared length of 1e-12 and are kept; legs of 0.0001 give 1e-16 and are dropped.
        if (n.sqrMagnitude() < 1e-14f) return;  // a pole or a folded corner: nothing to draw
        // Swapping two corners reverses the normal, so the sign of the dot product decides the
        // order. The outward direction need only lie on the right side of the face, not be exact
        // or of unit length.
        if (Vector3::Dot(n, outward) >= 0) {
            triangles.insert(triangles.end(), {a, b, c});
        } else {
            triangles.insert(triangles.end(), {a, c, b});
        }
    }

    // Corners must go round the edge, in either direction, since the split runs from a to c. If
    // two neighbouring corners coincide, one half is dropped and the other is still drawn.
    void Quad(int a, int b, int c, int d, const Vector3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    // Vertices go in before triangles because SetTriangles checks indices against them; it also
    // computes the bounds. The arrays are moved out, so a Builder serves for one mesh.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = Mesh::Create(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A box's six faces: outward normal and the face's up.
struct BoxFace {
    // The two must be perpendicular, so that their cross product gives the face's third axis.
    Vector3 n, up;
};
const BoxFace kBoxFaces[6] = {{Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::forward()},
                              {Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},
                              {Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()}};

}  // namespace

// Each face has its own four corners, 24 vertices in all, so that normals stay flat across the
// edges.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size, std::string name) {
    Builder b;
    const Vector3 e = size * 0.5f;
    for (const BoxFace& f : kBoxFaces) {
        // The viewer's right when looking at the face from outside.
        const Vector3 u = Vector3::Cross(f.up, -f.n);
        const Vector3 center = Vector3::Scale(f.n, e);
        // Picks the half sizes along the face's own axes. For size (2, 4, 6), the right face has
        // its centre at x = 1, eu = 3 along z and ev = 2 along y. The absolute value is needed
        // because u may point along a negative axis.
        const float eu = std::fabs(Vector3::Dot(u, e)), ev = std::fabs(Vector3::Dot(f.up, e));
        const int tl = b.Add(center - u * eu + f.up * ev, f.n, {0, 1});
        const int tr = b.Add(center + u * eu + f.up * ev, f.n, {1, 1});
        const int br = b.Add(center + u * eu - f.up * ev, f.n, {1, 0});
        const int bl = b.Add(center - u * eu - f.up * ev, f.n, {0, 0});
        b.Quad(tl, tr, br, bl, f.n);
    }
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::GridBox(const Vector3& size, float cell, std::string name) {
    Builder b;
    const Vector3 e = size * 0.5f;
    // Keeps the divisions below away from zero and negative cell sizes.
    cell = std::max(cell, 0.01f);
    for (const BoxFace& f : kBoxFaces) {
        const Vector3 u = Vector3::Cross(f.up, -f.n);
        const Vector3 center = Vector3::Scale(f.n, e);
        const float eu = std::fabs(Vector3::Dot(u, e)), ev = std::fabs(Vector3::Dot(f.up, e));
        // Rounding up makes cells no larger than asked until the cap of 200: a side of 1 with cell
        // 0.3 gets 4 cells of 0.25. A side of zero length still gets one column, whose triangles
        // are then dropped.
        const int cols = std::clamp(static_cast<int>(std::ceil(2.0f * eu / cell)), 1, 200);
        const int rows = std::clamp(static_cast<int>(std::ceil(2.0f * ev / cell)), 1, 200);
        // Faces share no vertices, so each grid starts at its own offset. Points along a box edge
        // exist once per face, and code that bends the mesh has to move them together to keep the
        // edge closed.
        const int first = static_cast<int>(b.vertices.size());
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= cols; ++c) {
                const float fu = static_cast<float>(c) / cols, fv = static_cast<float>(r) / rows;
                b.Add(center + u * ((fu * 2.0f - 1.0f) * eu) + f.up * ((fv * 2.0f - 1.0f) * ev), f.n,
                      {fu, fv});
            }
        }
        const int row = cols + 1;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // With 4 columns a row holds 5 vertices, so the cell at r = 1, c = 2 has corners
                // 7, 8, 13 and 12 past the face's first vertex.
                const int i = first + r * row + c;
                b.Quad(i, i + 1, i + row + 1, i + row, f.n);
            }
        }
    }
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::DentableBox(const Vector3& size, float cell, std::string name) {
    // The grid is complete before the plain look is attached, since SetPlainLook ties it to the
    // revision of that moment. The plain box's cell exceeds every side: size (4, 1, 1) gives a
    // cell of 9, so each face rounds up to one cell, 12 triangles in total.
    auto mesh = GridBox(size, cell, name);
    // One cell per face: the same corners, normals and texture coordinates as the grid's.
    mesh->SetPlainLook(GridBox(size, std::max({size.x, size.y, size.z}) * 2.0f + 1.0f, name + " Plain"));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float length, int segmentsX, int segmentsZ,
                                         float uvScale, std::string name) {
    Builder b;
    segmentsX = std::clamp(segmentsX, 1, 1000);
    segmentsZ = std::clamp(segmentsZ, 1, 1000);
    for (int z = 0; z <= segmentsZ; ++z) {
        for (int x = 0; x <= segmentsX; ++x) {
            const float fx = static_cast<float>(x) / segmentsX, fz = static_cast<float>(z) / segmentsZ;
            const Vector3 p((fx - 0.5f) * width, 0, (fz - 0.5f) * length);
            // With a positive scale the texture follows position: width 10 at 0.5 runs u from -2.5
            // to 2.5, which is 5 repeats. Otherwise the texture is stretched once over the whole
            // plane.
            const Vector2 t = uvScale > 0 ? Vector2(p.x * uvScale, p.z * uvScale) : Vector2(fx, fz);
            b.Add(p, Vector3::up(), t);
        }
    }
    const int row = segmentsX + 1;
    for (int z = 0; z < segmentsZ; ++z) {
        for (int x = 0; x < segmentsX; ++x) {
            const int i = z * row + x;
            b.Quad(i, i + row, i + row + 1, i + 1, Vector3::up());
        }
    }
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, float topRadius,
                                            bool caps, std::string name) {
    Builder b;
    segments = std::clamp(segments, 3, 512);
    // Any negative top radius means a straight cylinder, which leaves 0 free for a cone.
    if (topRadius < 0) topRadius = radius;
    const float h = height * 0.5f;
    // The side normal leans out of a cone's slope.
    const float slope = (radius - topRadius) / std::max(height, 1e-6f);
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the final segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / segments * 2 * Mathf::PI;
        const Vector3 dir(std::cos(a), 0, std::sin(a));
        // For radius 1, top 0 and height 2 the slope is 0.5, and the normal (1, 0.5, 0) is at
        // right angles to the side's line (-1, 2, 0).
        const Vector3 n = Vector3(dir.x, slope, dir.z).normalized();
        const float u = static_cast<float>(i) / segments;
        b.Add(dir * radius + Vector3(0, -h, 0), n, {u, 0});
        b.Add(dir * topRadius + Vector3(0, h, 0), n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom vertices are even and top ones odd, so the quad goes bottom, top, next top, next
        // bottom. On a cone the two top corners coincide and only the triangle a, a + 3, a + 2
        // remains.
        const int a = i * 2;
        const float mid = (i + 0.5f) / segments * 2 * Mathf::PI;
        b.Quad(a, a + 1, a + 3, a + 2, Vector3(std::cos(mid), 0, std::sin(mid)));
    }
    if (caps) {
        for (int side = 0; side < 2; ++side) {
            const float y = side == 0 ? -h : h;
            const float r = side == 0 ? radius : topRadius;
            // A cone has no top cap.
            if (r <= 0) continue;
            const Vector3 n = side == 0 ? Vector3::down() : Vector3::up();
            // Caps get vertices of their own, as the side's normals point outwards and cannot be
            // shared with a flat face.
            const int center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
            const int first = static_cast<int>(b.vertices.size());
            for (int i = 0; i <= segments; ++i) {
                const float a = static_cast<float>(i) / segments * 2 * Mathf::PI;
                b.Add({std::cos(a) * r, y, std::sin(a) * r}, n,
                      {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
            }
            for (int i = 0; i < segments; ++i) b.Triangle(center, first + i, first + i + 1, n);
        }
    }
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings, std::string name) {
    Builder b;
    segments = std::clamp(segments, 3, 512);
    // Two rings are the fewest that enclose a volume: one would have only the poles.
    rings = std::clamp(rings, 2, 512);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        // Runs from the bottom pole at v = 0, through the equator at 0.5, to the top pole at 1.
        const float phi = v * Mathf::PI;
        // Each pole is repeated once per column so that every copy can carry its own u, and the
        // last column doubles the first as a seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = u * 2 * Mathf::PI;
            const Vector3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Add(n * radius, n, {u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int i = r * row + s;
            // The sphere is centred on the origin, so the sum of two opposite corners points out
            // through the cell. In the bottom ring i and i + 1 are the same point, so the second
            // triangle of each quad is dropped.
            const Vector3 out = (b.vertices[i] + b.vertices[i + row + 1]).normalized();
            b.Quad(i, i + row, i + row + 1, i + 1, out);
        }
    }
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height, std::string name) {
    Builder b;
    const float w = width * 0.5f, h = height * 0.5f;
    // The normal faces the viewer, who looks along +Z and sees +X on the right, so u grows with x.
    const Vector3 n = Vector3::back();
    const int tl = b.Add({-w, h, 0}, n, {0, 1});
    const int tr = b.Add({w, h, 0}, n, {1, 1});
    const int br = b.Add({w, -h, 0}, n, {1, 0});
    const int bl = b.Add({-w, -h, 0}, n, {0, 0});
    b.Quad(tl, tr, br, bl, n);
    return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshBuilder::Strip(const std::vector<Vector3>& path, float width, float uvPerUnit,
                                         bool closed, std::string name) {
    Builder b;
    if (path.size() < 2) {
        Log::Warningf("[MeshBuilder] Strip '{}' needs at least two points, got {}", name, path.size());
        // Too short a path gives an empty mesh, not null, so the caller can still use the result.
        return b.Finish(std::move(name));
    }
    const int n = static_cast<int>(path.size());
    // A closed strip repeats its first point as a last pair with v at the full length. A 10 x 10
    // square of 4 points gets 5 pairs and 4 quads, and v ends at 40 for a uvPerUnit of 1 instead
    // of falling back to 0.
    const int points = closed ? n + 1 : n;
    float along = 0;
    for (int k = 0; k < points; ++k) {
        const int i = k % n;
        const Vector3& p = path[static_cast<size_t>(i)];
        if (k > 0) along += (p - path[static_cast<size_t>((k - 1) % n)]).magnitude();
        // Each point takes its direction from its two neighbours. An open end uses the end point
        // itself in place of the missing one. On a closed path the repeated point uses the same
        // neighbours as the first, so both pairs of edges meet exactly.
        const Vector3& prev = path[static_cast<size_t>(k == 0 ? (closed ? n - 1 : 0) : (k - 1) % n)];
        const Vector3& next =
            path[static_cast<size_t>(k == points - 1 ? (closed ? 1 % n : n - 1) : (k + 1) % n)];
        // Flattening the direction keeps the ribbon level from side to side on a slope, while
        // `along` still measures the full length, climb included.
        Vector3 forward = Vector3::ProjectOnPlane(next - prev, Vector3::up());
        // Repeated points or a vertical stretch leave no heading to normalise, so +Z is used.
        if (forward.sqrMagnitude() < 1e-12f) forward = Vector3::forward();
        // In this left-handed space Cross(up, forward) points to the right of the path.
        const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized() * (width * 0.5f);
        b.Add(p - right, Vector3::up(), {0, along * uvPerUnit});
        b.Add(p + right, Vector3::up(), {1, along * uvPerUnit});
        if (k > 0) {
            // Pair k sits at indices 2k (left) and 2k + 1 (right): for k = 3 the quad joins 4 and
            // 5 to 6 and 7.
            const int l0 = (k - 1) * 2, r0 = l0 + 1, l1 = k * 2, r1 = l1 + 1;
            b.Quad(l1, r1, r0, l0, Vector3::up());
        }
    }
    return b.Finish(std::move(name));
}

// Source meshes are only read during the call and their data is copied, so they need not outlive
// it. Positions, normals and the first texture coordinates carry over; colours and the second set
// do not.
std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<Placed>& pieces, std::string name) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Placed& p : pieces) {
        if (!p.mesh) continue;
        // Indices shift by the vertices already collected: after a box of 24, index 3 of the next
        // piece becomes 27.
        const int first = static_cast<int>(vertices.size());
        // Normals go through the inverse transpose, so a squashed box keeps square edges lit right.
        const Matrix4x4 normalMatrix = p.place.inverse().transpose();
        const auto& v = p.mesh->vertices();
        const auto& n = p.mesh->normals();
        const auto& t = p.mesh->uv();
        for (size_t i = 0; i < v.size(); ++i) {
            vertices.push_back(p.place.MultiplyPoint3x4(v[i]));
            // Pieces short of normals or texture coordinates are padded, which keeps later pieces'
            // values lined up with their vertices.
            normals.push_back(i < n.size() ? normalMatrix.MultiplyVector(n[i]).normalized() : Vector3::up());
            uv.push_back(i < t.size() ? t[i] : Vector2());
        }
        // Sub-meshes are joined in order into one list, so a piece's division by material is lost.
        for (int s = 0; s < p.mesh->subMeshCount(); ++s)
            for (int index : p.mesh->GetTriangles(s)) triangles.push_back(first + index);
    }
    auto mesh = Mesh::Create(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
