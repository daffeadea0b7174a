/*
 * Turns a body's weighted shapes into the three things a rigid body needs: a centre of mass,
 * principal axes and the moments about them. ComputeMassProperties splits the mass by ShapeVolume,
 * averages the part positions into a centre, then sums each part's own inertia and its offset term
 * into one tensor, which is diagonalised at the end. Nothing is kept between calls, so the result
 * depends on the arguments alone.
 */
#include "engine/physics/internal/MassProperties.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {
constexpr float kPi = 3.14159265358979f;

// Solid box per kilogram from squared half sizes: a one-metre cube has half sizes 0.5, so each
// axis gives (0.25 + 0.25) / 3 = 1/6.
btVector3 BoxInertiaPerKg(const btVector3& half) {
    const float x = half.x() * half.x(), y = half.y() * half.y(), z = half.z() * half.z();
    return btVector3(y + z, x + z, x + y) / 3.0f;
}

btVector3 InertiaPerKg(const btCollisionShape& shape) {
    // Hulls and non-convex meshes take the inertia of the box around them; Bullet's triangle mesh
    // has no usable local inertia of its own.
    if (shape.isConvex() && shape.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) {
        btVector3 inertia;
        shape.calculateLocalInertia(1.0f, inertia);
        return inertia;
    }
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    return BoxInertiaPerKg((mx - mn) * 0.5f);
}
}  // namespace

float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const float r = c.getRadius();
            // Cylinder between the caps plus one full sphere: r = 0.5 and half height 0.5 give
            // about 0.785 + 0.524 = 1.31.
            return kPi * r * r * 2.0f * c.getHalfHeight() + 4.0f / 3.0f * kPi * r * r * r;
        }
        default: {
            btVector3 mn, mx;
            shape.getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 s = mx - mn;
            return std::max(0.0f, s.x() * s.y() * s.z());
        }
    }
}

// The mass must be above zero, since the weighted centre is divided by it. Overlapping parts are
// each counted in full.
MassResult ComputeMassProperties(const std::vector<MassPart>& parts, float mass, bool customCenter,
                                 const btVector3& center) {
    MassResult result;
    result.frame.setIdentity();
    if (parts.empty()) {
        // No shape: inertia of a one-metre cube of the same mass.
        result.frame.setOrigin(customCenter ? center : btVector3(0, 0, 0));
        result.inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        return result;
    }
    std::vector<float> share(parts.size());
    float totalVolume = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        share[i] = ShapeVolume(*parts[i].shape);
        totalVolume += share[i];
    }
    for (float& s : share)
        s = totalVolume > 0 ? mass * s / totalVolume : mass / static_cast<float>(parts.size());

    btVector3 com(0, 0, 0);
    if (customCenter) {
        com = center;
    } else {
        // A part's pose origin stands for its own centre of mass.
        for (size_t i = 0; i < parts.size(); ++i) com += parts[i].pose.getOrigin() * share[i];
        com /= mass;
    }

    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        const btMatrix3x3& r = parts[i].pose.getBasis();
        const btVector3 local = InertiaPerKg(*parts[i].shape) * share[i];
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the diagonal inertia from the shape's axes into the root's axes, so that
        // differently rotated parts can be added.
        btMatrix3x3 own = r * diag * r.transpose();
        const btVector3 d = parts[i].pose.getOrigin() - com;
        const float d2 = d.length2();
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                // Parallel axis term: a 2 kg part 3 m along X adds 0 about X and 18 about Y and Z.
                const float parallel = share[i] * ((a == b ? d2 : 0.0f) - d[a] * d[b]);
                tensor[a][b] += own[a][b] + parallel;
            }
        }
    }

    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    const float trace = tensor[0][0] + tensor[1][1] + tensor[2][2];
    const float offDiagonal = std::fabs(tensor[0][1]) + std::fabs(tensor[0][2]) + std::fabs(tensor[1][2]);
    // Symmetric bodies stay aligned with their object instead of picking up rounding noise.
    if (offDiagonal > 1e-6f * trace) tensor.diagonalize(axes, 1e-9f, 32);
    // Bullet takes a zero moment as infinite resistance to turning, so flat or degenerate bodies
    // get a small positive one; the mass term covers a zero trace.
    const float floor = 1e-6f * std::max(trace, mass * 1e-3f);
    result.inertia = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor),
                               std::max(tensor[2][2], floor));
    result.frame.setBasis(axes);
    result.frame.setOrigin(com);
    return result;
}

}  // namespace engine::physics_detail
