// The Bullet side of joints: every joint is a 6DofSpring2 constraint between its body and the
// connected one (or the world), configured from the joint's six axes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// The joint frame in world space: origin at the anchor, X along axis, Y along the secondary axis.
btTransform JointFrameWorld(const Transform* t, const Vector3& anchor, const Vector3& axis,
                            const Vector3& secondary) {
    Vector3 x = axis.normalized();
    Vector3 y = secondary - x * Vector3::Dot(x, secondary);
    if (y.sqrMagnitude() < 1e-10f) {
        y = std::fabs(x.y) < 0.99f ? Vector3::up() - x * x.y : Vector3::forward() - x * x.z;
    }
    y = y.normalized();
    const Vector3 z = Vector3::Cross(x, y);
    const btMatrix3x3 local(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btMatrix3x3 world = btMatrix3x3(ToBt(t->rotation())) * local;
    return btTransform(world, ToBt(t->TransformPoint(anchor)));
}

// The middle angle of the rotation order cannot pass 90°: give that place to the tightest axis.
RotateOrder PickRotateOrder(const JointAxes& axes) {
    auto range = [&](int i) {
        switch (axes.motion[i]) {
            case ConfigurableJointMotion::Locked:
                return 0.0f;
            case ConfigurableJointMotion::Limited:
                return axes.upper[i] - axes.lower[i];
            case ConfigurableJointMotion::Free:
                break;
        }
        return 1e9f;
    };
    const float rx = range(3), ry = range(4), rz = range(5);
    if (rz <= rx && rz <= ry) return RO_YZX;
    if (rx <= ry) return RO_ZXY;
    return RO_XYZ;
}

void Configure(btGeneric6DofSpring2Constraint& c, const JointAxes& axes) {
    for (int i = 0; i < 6; ++i) {
        switch (axes.motion[i]) {
            case ConfigurableJointMotion::Locked:
                c.setLimit(i, 0, 0);
                break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(i, axes.lower[i], axes.upper[i]);
                break;
            case ConfigurableJointMotion::Free:
                c.setLimit(i, 1, -1);
                break;
        }
        if (i < 3) {
            // Stiff linear stops: a softer coupling lets a heavy trailer wander.
            c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
            c.setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, i);
        }
        if (axes.driveSpring[i] > 0 || axes.driveDamper[i] > 0) {
            c.enableSpring(i, true);
            // Without limitIfNeeded = false Bullet silently caps the stiffness.
            c.setStiffness(i, axes.driveSpring[i], false);
            c.setDamping(i, axes.driveDamper[i], false);
            c.setEquilibriumPoint(i, axes.target[i]);
        }
        if (axes.motor[i]) {
            c.enableMotor(i, true);
            c.setTargetVelocity(i, axes.targetVelocity[i]);
            c.setMaxMotorForce(i, axes.motorMaxForce[i]);
        }
    }
}

}  // namespace

void PhysicsWorld::BuildJoint(Joint* j) {
    JointData& d = j->data();
    d.dirty = false;
    DestroyJointConstraint(j);
    Rigidbody* a = nullptr;
    for (auto& comp : j->gameObject()->components()) {
        auto* rb = dynamic_cast<Rigidbody*>(comp.get());
        if (rb && !rb->isPendingDestroy()) a = rb;
        if (a) break;
    }
    if (!a || a->data().world != this || !a->data().body) {
        if (!a && !d.loggedNoBody) {
            Log::Errorf("[Joint] '{}' needs a Rigidbody on its own object; the joint does nothing.",
                        j->name());
            d.loggedNoBody = true;
        }
        return;
    }
    Rigidbody* b = j->connectedBody();
    if (b == a) {
        Log::Errorf("[Joint] '{}' is connected to its own body; the joint does nothing.", j->name());
        return;
    }
    // A connected body that is not simulated yet: wait for it.
    if (b && (b->data().world != this || !b->data().body)) return;

    if (!d.frameMeasured || d.measuredWith != b) {
        const btTransform world =
            JointFrameWorld(j->transform(), j->anchor(), j->axis(), j->secondaryAxisForFrame());
        // Measured against the transforms the anchor was read from: a body whose transform the game
        // moved this frame has not followed yet, and its old pose would put the anchor off by the move.
        d.frameInRootA = TransformPose(a->transform()).inverse() * world;
        d.frameInRootB = b ? TransformPose(b->transform()).inverse() * world : world;
        d.frameMeasured = true;
        d.measuredWith = b;
    }
    JointAxes axes;
    j->DescribeAxes(axes);
    const btTransform frameA = a->data().comFrame.inverse() * d.frameInRootA;
    const btTransform frameB = b ? b->data().comFrame.inverse() * d.frameInRootB : d.frameInRootB;
    btRigidBody& bodyB = b ? *b->data().body : btTypedConstraint::getFixedBody();
    d.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->data().body, bodyB, frameA, frameB,
                                                                    PickRotateOrder(axes));
    Configure(*d.constraint, axes);
    d.feedback = btJointFeedback();
    d.constraint->setJointFeedback(&d.feedback);
    d.constraint->enableFeedback(true);
    d.bodyA = a;
    d.bodyB = b;
    a->data().joints.push_back(j);
    if (b) b->data().joints.push_back(j);
    if (a->data().inWorld && (!b || b->data().inWorld)) {
        world_->addConstraint(d.constraint.get(), !j->enableCollision());
        a->data().body->activate(true);
        if (b) b->data().body->activate(true);
    }
}

}  // namespace engine::physics_detail
