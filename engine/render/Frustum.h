#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

// The six planes of a view-projection matrix (GL clip space), inward-facing, for box culling.
struct Frustum {
    Vector4 planes[6];

    static Frustum FromMatrix(const Matrix4x4& m) {
        Frustum f;
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        return f;
    }

    // Conservative: true when the box may touch the inside.
    bool Intersects(const Bounds& b) const {
        const Vector3& c = b.center;
        const Vector3& e = b.extents;
        for (const Vector4& p : planes) {
            const float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            const float r = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
            if (d + r < 0) return false;
        }
        return true;
    }
};

}  // namespace engine
