#pragma once

#include "engine/core/Core.h"
#include "engine/physics/WheelCollider.h"

namespace game {

// The axle of a computer-driven or parked vehicle: its two wheels and whether it steers.
struct AxleIA {
    engine::Ref<engine::WheelCollider> rightWheelCollider;
    engine::Ref<engine::WheelCollider> leftWheelCollider;
    bool isFrontAxle = false;
};

}  // namespace game
