/*
 * Intersects a segment with a sphere or a box by formula, in the shape's local space. Other shape
 * types come back with handled false, while a miss has handled true and hit false. The fraction
 * runs from 0 at the start to 1 at the end.
 */
#include "engine/physics/internal/ExactRay.h"

#include <cmath>

namespace engine::physics_detail {

ExactRayResult ExactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                            const btVector3& to) {
    ExactRayResult r;
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return r;
    r.handled = true;
    // The pose only rotates and moves, so lengths and the hit fraction are the same in local
    // space.
    const btTransform inv = pose.inverse();
    const btVector3 o = inv * from;
    const btVector3 d = inv.getBasis() * (to - from);
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        const float radius = static_cast<const btSphereShape&>(shape).getRadius();
        const float a = d.length2();
        const float b = o.dot(d);
        const float c = o.length2() - radius * radius;
        // A ray that starts inside does not see the shape.
        if (c <= 0 || a <= 0) return r;
        // Solves a·t² + 2b·t + c = 0; the smaller root is the entry. Radius 1 and a segment from z
        // = -3 to 3 give a = 36, b = -18, c = 8, disc = 36 and t = 1/3, which is z = -1.
        const float disc = b * b - a * c;
        if (disc < 0) return r;
        const float t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return r;
        r.hit = true;
        r.fraction = t;
        r.normal = pose.getBasis() * (o + d * t).normalized();
        return r;
    }
    const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    // As with the sphere, a start inside or on the surface is no hit.
    if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z()) return r;
    // The segment is inside the box while it is between the faces of all three axes, so the latest
    // entry and the earliest exit bound the overlap.
    float enter = 0, leave = 1;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these faces: dividing would be unstable, and the segment misses only
        // if it starts outside them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return r;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        float s = -1;
        // Moving towards negative, the segment meets the positive face first, so the ends swap and
        // the normal turns positive.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        if (t1 < leave) leave = t1;
        if (enter > leave) return r;
    }
    if (axis < 0) return r;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    r.hit = true;
    r.fraction = enter;
    r.normal = pose.getBasis() * n;
    return r;
}

ExactRayResult ExactRayTest(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
    return ExactRayTest(*object.getCollisionShape(), object.getWorldTransform(), from, to);
}

}  // namespace engine::physics_detail
