#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose of the moment they connect.
class FixedJoint : public Joint {
  protected:
    void DescribeAxes(physics_detail::JointAxes& axes) const override;
};

}  // namespace engine
