/*
 * Turns a list of points into a flat ribbon mesh, rebuilt for the camera passed to
 * PrepareForCamera. Each point gives a pair of vertices, half the width to either side, and each
 * pair after the first is joined to the one before by two triangles. Setters that can move the
 * ribbon's outline through points or widths mark the bounds dirty; the colour setters do not, as
 * localBounds never reads colours.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

LineRenderer::LineRenderer() : DynamicMeshRenderer("Line", defaultMaterial()) {}

LineRenderer::~LineRenderer() = default;

const std::shared_ptr<Material>& LineRenderer::defaultMaterial() {
    // One material shared by all lines that use the default, so changing it changes them all.
    static std::shared_ptr<Material> m = Material::Create("Unlit/Transparent", "Default-Line");
    return m;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; points added by growing start at zero.
    positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3::zero());
    MarkBoundsDirty();
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
    MarkBoundsDirty();
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    MarkBoundsDirty();
}

void LineRenderer::SetUseWorldSpace(bool world) {
    // The stored points are not converted: the same numbers are now read in the other space.
    worldSpace_ = world;
    MarkBoundsDirty();
}

void LineRenderer::SetLoop(bool loop) {
    loop_ = loop;
    MarkBoundsDirty();
}

void LineRenderer::SetStartWidth(float w) {
    startWidth_ = std::max(0.0f, w);
    MarkBoundsDirty();
}
void LineRenderer::SetEndWidth(float w) {
    endWidth_ = std::max(0.0f, w);
    MarkBoundsDirty();
}
void LineRenderer::SetWidthMultiplier(float m) {
    widthMultiplier_ = std::max(0.0f, m);
    MarkBoundsDirty();
}
void LineRenderer::SetWidthCurve(AnimationCurve c) {
    widthCurve_ = std::move(c);
    MarkBoundsDirty();
}
void LineRenderer::SetStartColor(const Color& c) {
    startColor_ = c;
}
void LineRenderer::SetEndColor(const Color& c) {
    endColor_ = c;
}
void LineRenderer::SetColorGradient(const Gradient& g) {
    gradient_ = g;
    useGradient_ = true;
}

Vector3 LineRenderer::WorldPoint(int i) const {
    const Vector3& p = positions_[static_cast<size_t>(i)];
    return worldSpace_ ? p : transform()->TransformPoint(p);
}

// Widths 0.1 to 0.3 with multiplier 2 give 0.4 at t = 0.5. The multiplier applies to the curve as
// well.
float LineRenderer::WidthAt(float t) const {
    const float w =
        widthCurve_.length() > 0 ? widthCurve_.Evaluate(t) : startWidth_ + (endWidth_ - startWidth_) * t;
    return w * widthMultiplier_;
}

Color LineRenderer::ColorAt(float t) const {
    return useGradient_ ? gradient_.Evaluate(t) : Color::LerpUnclamped(startColor_, endColor_, t);
}

// Despite the name, the box is in world space, since it is built from WorldPoint. It grows by the
// widest width because the points alone leave out the ribbon's sides. A single point takes its
// width at t = 0, which avoids dividing by zero.
Bounds LineRenderer::localBounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero());
    Vector3 mn = WorldPoint(0), mx = mn;
    float widest = 0;
    for (int i = 0; i < positionCount(); ++i) {
        const Vector3 p = WorldPoint(i);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
        widest = std::max(
            widest, WidthAt(positionCount() > 1 ? static_cast<float>(i) / (positionCount() - 1) : 0.0f));
    }
    Bounds b = Bounds::MinMax(mn, mx);
    b.Expand(widest);
    return b;
}

void LineRenderer::PrepareForCamera(const Camera& camera) {
    Geometry g = BeginGeometry();
    const int n = positionCount();
    if (n < 2) {
        EndGeometry(localBounds());
        return;
    }
    // A loop visits its first point again at the end, so 4 points give 5 pairs and 4 quads, and
    // the last pair has its own t = 1.
    const int points = loop_ ? n + 1 : n;
    const Vector3 camPos = camera.transform()->position();
    const Vector3 facing = transform()->forward();
    for (int k = 0; k < points; ++k) {
        const int i = k % n;
        const Vector3 p = WorldPoint(i);
        // The tangent averages the two neighbouring segments, so corners get mitred.
        const int prev = k == 0 ? (loop_ ? n - 1 : 0) : (k - 1) % n;
        // In a loop of 4, k = 0 and k = 4 both use points 3 and 1, so the seam has one tangent. An
        // open end uses itself as the missing neighbour, which leaves the direction of its only
        // segment.
        const int next = k == points - 1 ? (loop_ ? 1 % n : n - 1) : (k + 1) % n;
        Vector3 tangent = WorldPoint(next) - WorldPoint(prev);
        // Neighbours that coincide, as in a loop of two points, give no direction, so a fixed one
        // stands in.
        if (tangent.sqrMagnitude() < 1e-12f) tangent = Vector3::forward();
        const Vector3 normal = alignment_ == LineAlignment::View ? (camPos - p) : -facing;
        Vector3 side = Vector3::Cross(tangent, normal).normalized();
        // A unit vector has squared length 1, so less than 0.5 means the cross product vanished:
        // the line runs along the normal, for instance straight at the camera.
        if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
        const float t = static_cast<float>(k) / static_cast<float>(points - 1);
        const Vector3 half = side * (WidthAt(t) * 0.5f);
        g.vertices.insert(g.vertices.end(), {p - half, p + half});
        g.uv.insert(g.uv.end(), {{t, 0}, {t, 1}});
        g.colors.insert(g.colors.end(), 2, ColorAt(t));
        if (k > 0) {
            // For k = 1 the vertices are 0 to 3 and the triangles 0, 1, 3 and 0, 3, 2.
            const int b = (k - 1) * 2;
            for (int idx : {b, b + 1, b + 3, b, b + 3, b + 2}) g.triangles.push_back(idx);
        }
    }
    EndGeometry(localBounds());
}

}  // namespace engine
