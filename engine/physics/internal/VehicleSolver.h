#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/internal/PhysicsData.h"

namespace engine {
class Collider;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;
struct WheelData;

// The wheel model: per body, the wheels' rays are cast once per step, then the step is split into
// sub-steps in which every wheel's suspension, tyre and spin are computed from the same predicted
// body velocities (gravity, applied forces and last step's joint forces included), and the summed
// impulses are given to the body before the Bullet step.
class VehicleSolver {
  public:
    void Step(PhysicsWorld& world, const std::vector<Rigidbody*>& bodies, float dt);
    void DrawWheels(const std::vector<Rigidbody*>& bodies) const;
    // Sub-steps the body's wheels use at its current speed.
    static int SubstepsFor(const Rigidbody& rb);

    // One wheel during a step.
    struct WheelStep {
        WheelCollider* wc = nullptr;
        WheelData* wd = nullptr;
        bool hit = false;
        btVector3 up{0, 1, 0};        // suspension axis, world, pointing into the body
        btVector3 fwd{0, 0, 1};       // rolling direction along the ground
        btVector3 side{1, 0, 0};      // to the right along the ground
        btVector3 mountRel{0, 0, 0};  // mount point from the centre of mass
        btVector3 rayFrom{0, 0, 0};   // the wheel's ray, world, m: from the mount point
        btVector3 rayTo{0, 0, 0};     // to a wheel's radius below the suspension's full drop
        btVector3 normal{0, 1, 0};
        btVector3 hitPoint{0, 0, 0};
        btVector3 groundVelocity{0, 0, 0};
        btVector3 groundImpulse{0, 0, 0};
        btRigidBody* groundBody = nullptr;  // a moving body under the wheel takes the reaction
        Collider* groundCollider = nullptr;
        float upDotN = 1;
        float planeDistance = 0;  // mount point above the ground plane along the normal, m
        float wFwd = 0;           // inverse effective mass of the body at the contact, 1/kg
        float wSide = 0;
        float loadSum = 0;
        float slipF = 0;
        float slipS = 0;
        float extension = 0;
        int groundedSteps = 0;
    };

  private:
    std::vector<GroundObject> ground_;                // what the body being stepped may stand on
    std::vector<const btCollisionObject*> gathered_;  // scratch of the broadphase query
    btAlignedObjectArray<const btDbvtNode*> stack_;   // the broadphase tree walk's, kept between walks

    void StepBody(PhysicsWorld& world, Rigidbody& rb, float dt);
    // The wheel's ray from its mount point, before any ground is looked for.
    void AimWheel(Rigidbody& rb, WheelStep& ws);
    // What the body's wheel rays may meet: the moving objects whose boxes the rays' box touches, then
    // the static ones, from one broadphase query kept while the rays stay inside its box.
    void GatherGround(PhysicsWorld& world, Rigidbody& rb, float dt);
    void CastWheel(Rigidbody& rb, WheelStep& ws);
    void RestingWheels(Rigidbody& rb, float dt);
    // Each wheel's share of the body mass about the centre of mass.
    void UpdateSprungMasses(Rigidbody& rb);

    std::vector<WheelStep> wheels_;
    std::vector<btVector3> offsets_;  // scratch of UpdateSprungMasses
    std::vector<double> shares_;
};

}  // namespace engine::physics_detail
