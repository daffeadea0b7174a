/*
 * Marks all six joint axes locked, so no limits or drives are filled in.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/internal/PhysicsData.h"

namespace engine {

void FixedJoint::DescribeAxes(physics_detail::JointAxes& axes) const {
    for (int i = 0; i < 6; ++i) axes.motion[i] = ConfigurableJointMotion::Locked;
}

}  // namespace engine
